// The first phase of a score database's upgrade: the column additions, removals, type changes
// and bulk updates that carry an older layout to the current one, batch by batch, worked out on
// the tables' plans (nothing is written until the tables are rewritten).
#pragma once

#include "shell/SchemaPlan.h"

class UpgradeStatements;

// Works out, in order, every batch whose threshold lies above the old version on the plans of
// the old database's tables. A change that cannot be made (a column added twice, a column that
// is not there) ends the upgrade, named by its batch, unless it is one of the changes the
// batches expect to fail.
void ConvertInit(int oldVersion, TablePlans& plans, UpgradeStatements& sql);
