// The codes the tables and the director are given: letters and digits that cannot be mistaken
// for one another when read off a card or a screen, drawn from the system's random source.
#pragma once

#include <QString>

QString RandomCode(int length);
