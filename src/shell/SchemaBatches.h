// The first phase of a score database's upgrade: the column additions, removals, type changes
// and bulk updates that carry an older layout to the current one, batch by batch.
#pragma once

#include "shell/ScoreSchema.h"

// Runs, in order, every batch whose threshold lies above the old version. A column is added with
// the declaration the target layout gives it, so that new rows get the same defaults as in a new
// database; a column the target lacks (one a later batch drops) gets its plain type. A statement
// that fails is logged (two additions that are expected to fail stay silent) and the batch goes
// on; whether the result is right is judged against the target layout afterwards.
void ConvertInit(int oldVersion, const SchemaTables& target);
