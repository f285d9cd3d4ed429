// Precompiled header of the test executables.
#pragma once
#include "platform/QtPch.h"
#include <QtTest>
#include <gtest/gtest.h>
