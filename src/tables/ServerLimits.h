// How much the table server takes from each address and how many wrong codes it judges: the
// server and its fuzz target hold requests to the same limits.
#pragma once

#include "tables/CodeGuesses.h"

#include <cstddef>

// A phone's page load is a handful of requests; a steady stream beyond this is no phone.
inline constexpr int kRequestBurst = 40;
inline constexpr int kRequestsPerSecond = 10;
inline constexpr std::size_t kMostAddresses = 4096;
// Wrong codes: a table's code or the director's five times, then once every six seconds; all
// codes together thirty times, then twice a second, however many addresses guess.
inline constexpr GuessRate kGuessesPerCode{5, 1.0 / 6};
inline constexpr GuessRate kGuessesInAll{30, 2};
