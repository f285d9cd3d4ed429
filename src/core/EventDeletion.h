// Deleting an event's rows, and deleting one node of the event tree with its row.
#pragma once

#include <QString>
#include <functional>

// Removes the event's section from the wireless scorer databases; registered at start-up by
// the wireless scoring subsystem. Until then nothing is asked of the scorer databases.
using DeleteWlSectionHook = std::function<void(qint64 eventKey)>;
void SetDeleteWlSectionHook(DeleteWlSectionHook hook);

// Deletes the event's rows in the tables of its kind ("Pairs", "Teams"/"League",
// "TeamsT"/"LeagueT", "SwissT"; any other kind: none) and, when wireless is set, its section
// in the scorer databases. The tblEvent row stays. All or nothing: false when a statement
// failed, and then no row is gone.
bool DeleteEventData(qint64 eventKey, const QString& eventKind, bool wireless);

// Deletes one node: an event ("1") with its data, a multi-section ("2") or a session ("3").
// Members of a deleted multi-section or session are not left pointing at a missing row: they
// move up to the deleted node's own parent. All or nothing, as above.
bool DeleteTreeItem(qint64 nodeKey, const QString& nodeKind, const QString& eventKind);
