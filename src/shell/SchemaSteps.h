// The second phase of a score database's upgrade: one step per schema version, each writing the
// next version number and then making that version's data changes.
#pragma once

#include <functional>
#include <vector>

class UpgradeStatements;

// What the steps do to files outside the database. It waits until the database changes have
// been committed, so that an upgrade that is rolled back leaves the club folders as they were.
using DeferredFileWork = std::vector<std::function<void()>>;

// Runs the step from the version to the next one (20 to 55; any other version runs nothing).
// False when one of its statements failed (the statements then say which and why).
bool ConvertDbStep(int version, UpgradeStatements& sql, DeferredFileWork& fileWork);
