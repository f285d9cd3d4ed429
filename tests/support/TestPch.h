// Precompiled header of the test executables.
#pragma once
#include "platform/QtPch.h"
#include <gtest/gtest.h>
