/*
 * Gives an event its section in the session's scorer databases and keeps those rows up to date.
 * WriteSection picks one ID, inserts a Section row under it in each enabled family and stores it
 * in the event. WriteWlSettings then fills the section's Settings row: defaults first, then
 * overrides by event type, scoring and menu ticks. The SetWl functions update a row that must
 * already exist, in files that are already open. UpdateWlHandRecordSettings and
 * RunEventWlStatement instead open the event's session themselves, and close it again only if they
 * opened it.
 */
#include "wireless/SectionRows.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "events/EventHandRecordsFile.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SessionFiles.h"
#include "wireless/WirelessWindowHooks.h"

namespace {
// The values for a new Section row, gathered once so that every family is given the same ones.
// Each insert takes just the fields its own table has columns for.
struct SectionValues {
    int tables = 0;
    QString letter;
    QString description;
    bool orientationVaries = false;
    QString eventType;
    int scoringType = 0;
    int winners = 0;
    QString handRecordPath;
};

// The event's scoring number counts from 0 and the scorer files' from 1, and 3 shares a type with
// 1: 0 gives 1, 1 gives 2, 2 gives 3, and 3 would give 4 but is turned into 2.
int scoringTypeOf(int scoring) {
    const int type = scoring + 1;
    return type == 4 ? 2 : type;
}

// The section's letter is derived from sectionId, so the new ID must be settled before this is
// called; everything else is read from the event.
SectionValues sectionValues(qint64 eventKey, int sectionId) {
    SectionValues v;
    const bool teamsT = IsTeamsTEvent(eventKey);
    const QString winners = GetEventWinners(eventKey, 0);
    v.tables = GetWlTableCount(eventKey);
    v.letter = GetSectionLetter(sectionId);
    v.description = GetEventValue(eventKey, QStringLiteral("Description"));
    // Set only for a one-winner event that is not a teams event of this kind, even if such an
    // event has One stored as its winners.
    v.orientationVaries = !teamsT && winners == QLatin1String("One");
    // The tests run in order and the first that holds decides, so an event that is a league gets
    // -1 whatever the later tests would say.
    v.eventType = IsLeagueEvent(eventKey)  ? QStringLiteral("-1")
                  : IsPairsEvent(eventKey) ? QStringLiteral("1")
                  : teamsT                 ? QStringLiteral("2")
                                           : QStringLiteral("0");
    v.scoringType = scoringTypeOf(GetEventValue(eventKey, QStringLiteral("Scoring")).toInt());
    // A teams event has 2 winners whatever is stored; otherwise One gives 1, Two gives 2, and a
    // blank or other value gives 0.
    v.winners = teamsT                            ? 2
                : winners == QLatin1String("One") ? 1
                : winners == QLatin1String("Two") ? 2
                                                  : 0;
    v.handRecordPath = EventHandRecordsFile(eventKey).path;
    return v;
}

// Each family's Section table has its own columns, hence a statement for each. The values are
// bound by position, so a column added to a list needs its placeholder and its value at the same
// place.
void insertSection(int family, int id, const SectionValues& v, bool teamsT) {
    switch (family) {
        case BridgepadDb:
            ExecuteCommand(
                QStringLiteral(
                    "insert into [Section] ([ID],[Letter],[Tables],[Description],MissingPair,"
                    "OrientationVaries) values (?,?,?,?,0,?)"),
                family, true, {id, v.letter, v.tables, v.description, v.orientationVaries});
            return;
        case BridgemateDb:
            ExecuteCommand(
                QStringLiteral(
                    "insert into [Section] ([ID],[Letter],[Tables],[Description],MissingPair,"
                    "EWMoveBeforePlay,ScoringType,Winners) values (?,?,?,?,0,0,?,?)"),
                family, true, {id, v.letter, v.tables, v.description, v.scoringType, v.winners});
            return;
        default: {
            // For teams the smartphone file ignores the type worked out from the event's scoring:
            // it gets 3 when the cross-IMPs menu item is ticked and 2 when it is not.
            // WriteWlSettings reads the same tick for ShowPercentage, so the two belong together.
            const int scoring = teamsT
                                    ? (EventMenuChecked(QStringLiteral("mnuShowCrossImps")) ? 3 : 2)
                                    : v.scoringType;
            ExecuteCommand(
                QStringLiteral(
                    "insert into [Section] ([ID],[Letter],[Tables],[Description],"
                    "OrientationVaries,EventType,ScoringType,Winners,HandRecordFilePath) "
                    "values (?,?,?,?,?,?,?,?,?)"),
                family, true,
                {id, v.letter, v.tables, v.description, v.orientationVaries, v.eventType, scoring,
                 v.winners, v.handRecordPath});
            return;
        }
    }
}

// The columns and the values match by position alone, and only the section and the PIN (the 20th
// of each) are bound. These are starting values: WriteWlSettings overwrites EnterResultsMethod
// straight afterwards and, for some events, the percentage, ranking, results and next seatings
// too.
void insertBridgemateSettings(int sectionId) {
    ExecuteCommand(
        QStringLiteral(
            "insert into [Settings] "
            "([Section],ShowResults,ShowOwnResult,RepeatResults,MaximumResults,"
            "ShowPercentage,GroupSections,ScorePoints,EnterResultsMethod,ShowPairNumbers,"
            "IntermediateResults,"
            "AutopoweroffTime,VerificationTime,ShowContract,LeadCard,MemberNumbers,"
            "MemberNumbersNoBlankEntry,"
            "BoardOrderVerification,AutoShutDownBPC,BM2PINCode,BM2ConfirmNP,BM2RemainingBoards,"
            "BM2NextSeatings,BM2ScoreRecap,BM2ScoreCorrection,BM2AutoBoardNumber,"
            "BM2resultsOverview,"
            "BM2ShowPlayerNames,BM2Ranking,BM2GameSummary,BM2SummaryPoints,BM2PairNumberEntry,"
            "BM2ResetFunctionKey,BM2RecordBidding,BM2RecordPlay,BM2ValidateRecording,BM2ShowHands,"
            "BM2NumberValidation,BM2NameSource) values "
            "(?,1,1,0,0,1,0,0,1,1,0,20,1,1,1,1,0,1,0,?,0,1,1,1,1,1,3,1,2,1,1,1,1,0,0,0,0,0,0)"),
        BridgemateDb, true, {sectionId, WlDevicePin()});
}

// Only the section is bound; the rest are starting values, matched to the columns by position. The
// hand-record columns start at 0 and four of them are then set from the event by
// SetWlHandRecordSettings, which leaves BM2EnterHandRecordWhen as it is here.
void insertSmartphoneSettings(int sectionId) {
    ExecuteCommand(
        QStringLiteral(
            "insert into [Settings] "
            "([Section],ShowResults,ShowOwnResult,RepeatResults,MaximumResults,"
            "ShowPercentage,GroupSections,ScorePoints,EnterResultsMethod,ShowPairNumbers,"
            "IntermediateResults,"
            "VerificationTime,ShowContract,LeadCard,MemberNumbers,BM2ViewHandRecord,"
            "BM2EnterHandRecord,"
            "BM2EnterHandRecordWhen,BM2ValidateLeadCard,BM2NextSeatings,BM2NameSource,BM2Ranking,"
            "BSOLPlayHand) values (?,1,1,0,0,1,0,0,1,1,0,1,1,1,1,0,0,0,0,1,3,-1,0)"),
        SmartphoneDb, true, {sectionId});
}

// The column name is put into the SQL text, since a name cannot be bound, so it must come from a
// literal in the code and never from input. If the section has no Settings row the update changes
// nothing.
void setSetting(const QString& column, const QVariant& value, int sectionId, int family) {
    ExecuteCommand(QStringLiteral("update [Settings] set %1=? where [Section]=?").arg(column),
                   family, true, {value, sectionId});
}

// A blank or non-numeric value converts to 0 and so counts as off.
bool eventFlag(qint64 eventKey, const char* column) {
    return GetEventValue(eventKey, QString::fromLatin1(column)).toInt() != 0;
}
}  // namespace

int WriteSection(qint64 eventKey, int sectionId) {
    if (sectionId != 0) {
        ExecuteWlCommand(QStringLiteral("update [Section] set [Tables]=? where ID=?"),
                         {GetWlTableCount(eventKey), sectionId});
        return sectionId;
    }
    // The highest ID is read from the first enabled family only, and the new ID is then used in
    // all of them, so the enabled files must hold the same sections. With 3 as the highest the new
    // section is 4; an empty table gives a null maximum, which becomes 0, and the section is 1.
    const int first = FirstEnabledWlFamily();
    const int highest =
        first == 0
            ? 0
            : DbScalar(QStringLiteral("select max(ID) from [Section]"), first).value_or(0).toInt();
    const int id = highest + 1;
    const SectionValues values = sectionValues(eventKey, id);
    const bool teamsT = IsTeamsTEvent(eventKey);
    for (int family : EnabledWlFamilies()) {
        insertSection(family, id, values, teamsT);
    }
    UpdateEvent({{QStringLiteral("Bridgepad_section_id"), id}}, eventKey);
    return id;
}

// Call it after WriteSection, with the ID that returned. In each family the row has to exist
// before the setters run, because they only update; that is why the insert comes first.
void WriteWlSettings(qint64 eventKey, int sectionId) {
    const int scoring = GetEventValue(eventKey, QStringLiteral("Scoring")).toInt();
    const bool league = IsLeagueEvent(eventKey);
    const bool teamsT = IsTeamsTEvent(eventKey);
    if (IsBridgematesEnabled()) {
        // Section 1's row comes with the file, all but the installation's PIN.
        if (sectionId > 1) {
            insertBridgemateSettings(sectionId);
        } else {
            setSetting(QStringLiteral("BM2PINCode"), WlDevicePin(), sectionId, BridgemateDb);
        }
        SetWlEnterResultsMethod(sectionId, BridgemateDb);
        // Butler and IMP scores have no percentage to show.
        if (scoring == 1 || scoring == 3) {
            SetWlShowPercentage(false, sectionId, BridgemateDb);
        }
        // The inserted row starts with BM2Ranking at 2, so ranking has to be switched off
        // explicitly for these events.
        if (league || teamsT) {
            SetWlRanking(0, sectionId, BridgemateDb);
        }
        if (league) {
            SetWlShowResults(false, sectionId, BridgemateDb);
            SetWlNextSeatings(false, sectionId, BridgemateDb);
        }
    }
    if (IsSmartphonesEnabled()) {
        // No row is inserted for section 1 here either, so the updates below rely on one being in
        // the file already.
        if (sectionId > 1) {
            insertSmartphoneSettings(sectionId);
        }
        SetWlEnterResultsMethod(sectionId, SmartphoneDb);
        SetWlHandRecordSettings(eventKey, sectionId, SmartphoneDb);
        // Both switches follow the event window's menu ticks as they stand at this moment; a later
        // change of a tick does not reach the file through this function.
        if (teamsT) {
            SetWlShowPercentage(EventMenuChecked(QStringLiteral("mnuShowCrossImps")), sectionId,
                                SmartphoneDb);
            SetWlShowResults(EventMenuChecked(QStringLiteral("mnuShowTravellers")), sectionId,
                             SmartphoneDb);
        }
        if (league) {
            SetWlNextSeatings(false, sectionId, SmartphoneDb);
        }
    }
}

void SetWlShowPercentage(bool value, int sectionId, int family) {
    setSetting(QStringLiteral("ShowPercentage"), value, sectionId, family);
}

// The method comes from the current club, not from the event, and any non-zero club value is
// written as 1.
void SetWlEnterResultsMethod(int sectionId, int family) {
    const int method =
        GetClubValue(gCurrentClubKey, QStringLiteral("Enter_Results_Method")).toInt() != 0 ? 1 : 0;
    setSetting(QStringLiteral("EnterResultsMethod"), method, sectionId, family);
}

void SetWlShowResults(bool value, int sectionId, int family) {
    setSetting(QStringLiteral("ShowResults"), value, sectionId, family);
}

void SetWlRanking(int value, int sectionId, int family) {
    setSetting(QStringLiteral("BM2Ranking"), value, sectionId, family);
}

void SetWlNextSeatings(bool value, int sectionId, int family) {
    setSetting(QStringLiteral("BM2NextSeatings"), value, sectionId, family);
}

// The values are bound in the order of the placeholders, with the section last for the where
// clause.
void SetWlHandRecordSettings(qint64 eventKey, int sectionId, int family) {
    ExecuteCommand(
        QStringLiteral("update [Settings] set BM2ViewHandRecord=?,BM2EnterHandRecord=?,"
                       "BM2ValidateLeadCard=?,BSOLPlayHand=?  where [Section]=?"),
        family, true,
        {eventFlag(eventKey, "View_hand_records"), eventFlag(eventKey, "Enter_hand_records"),
         eventFlag(eventKey, "Allow_validation"), eventFlag(eventKey, "Play_hands"), sectionId});
}

void UpdateWlHandRecordSettings(qint64 eventKey, const QString& sql, const SqlParams& params) {
    bool opened = false;
    // The file number is tested first, so nothing is opened for an event outside a session. After
    // a failed open there is nothing to close, and returning here is enough.
    if (GetWlFileNo(eventKey) <= 0 || !OpenEventWlDatabase(eventKey, opened)) {
        return;
    }
    if (IsSmartphonesEnabled()) {
        ExecuteWlSqlLocked(sql, params, SmartphoneDb);
    }
    if (IsBridgematesEnabled()) {
        ExecuteWlSqlLocked(sql, params, BridgemateDb);
    }
    // Files that were open before the call are in use elsewhere and stay open.
    if (opened) {
        CloseWlDatabase();
    }
}

void RunEventWlStatement(qint64 eventKey, const QString& sql, const SqlParams& params) {
    // The statement is sorted by its exact opening, case and brackets included. One that changes
    // Events but is spelt differently, or starts with a space, would go to the Settings route and
    // miss the BridgePad file.
    if (!sql.startsWith(QLatin1String("update [Events]"))) {
        UpdateWlHandRecordSettings(eventKey, sql, params);
        return;
    }
    bool opened = false;
    if (GetWlFileNo(eventKey) <= 0 || !OpenEventWlDatabase(eventKey, opened)) {
        return;
    }
    ExecuteWlCommand(sql, params);
    if (opened) {
        CloseWlDatabase();
    }
}
