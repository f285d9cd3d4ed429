#include "scoring/ScoreEntryHooks.h"

ScoreEntryHooks& GetScoreEntryHooks()
{
    static ScoreEntryHooks hooks;
    return hooks;
}
