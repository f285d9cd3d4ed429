/*
 * Deals new boards or reads an existing file, and writes the deals with their analysis as a PBN
 * file. Both commands settle their input first, returning quietly when the scorer cancels, then
 * have the deals analysed, turn them into PBN text and pass it to one writing helper. Dealing runs
 * the analysis itself, while exporting gets deals that the reader has already checked and
 * analysed. The commands are reached through the shell's hooks, which must be registered first.
 */
#include "web/HandRecordCommands.h"

#include "analysis/DealBoards.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "events/EventHandRecordsFile.h"
#include "events/HandRecordsFileChoice.h"
#include "platform/Ui.h"
#include "shell/ShellHooks.h"
#include "web/EventHandRecords.h"
#include "web/HandAnalysis.h"
#include "web/PbnWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kMostBoards = 99;
const QString kDealFilter = QStringLiteral("Deal Files (*.pbn)");

// A failure is both logged and shown here, so a caller only has to hold back its success message
// when this returns false.
bool writePbn(const QString& path, const QString& text) {
    const QByteArray bytes = EncodeOutsideFile(QFileInfo(path).fileName(), text);
    QString problem;
    if (!SaveWholeFile(path, bytes, &problem)) {
        WriteLog(QStringLiteral(" writing hand records failed, file=") + path +
                 QStringLiteral(", ") + problem);
        MsgBox(QStringLiteral("The hand records could not be written to ") + path +
                   QStringLiteral(":\r\n") + problem,
               MsgStyle::Exclamation, QStringLiteral("Hand Records"));
        return false;
    }
    return true;
}

// The folder is created on the way, so that the save dialog can start in it; mkpath does no harm
// when it is already there.
QString handsFolder() {
    const QString folder = gClubFolder + QStringLiteral("/hands");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

DealList DealBoardSet(int count) {
    DealList deals;
    for (int board = 1; board <= count; ++board) {
        DealRecord deal;
        deal.boardNo = board;
        deal.pbnDeal = DealRandomBoard();
        // The text for the diagrams is derived from the solver's text, so both show the same
        // cards, here with North first.
        deal.deal = ConvertDealHands(deal.pbnDeal, false);
        // The empty first argument stands for a missing tag, so the board number alone decides
        // dealer and vulnerability.
        deal.dealer = SolverDealer(QString(), board);
        deal.vulnerable = SolverVulnerability(QString(), board);
        deals.push_back(deal);
    }
    return deals;
}

void DealBoardsCommand() {
    const std::optional<QString> answer =
        InputBox(QStringLiteral("How many boards shall be dealt? (1 to %1)").arg(kMostBoards),
                 QStringLiteral("Deal Boards"), QStringLiteral("32"));
    if (!answer) {
        return;
    }
    // Text that is no whole number or too large for an int leaves ok false. " 32 " passes after
    // trimming, while "0", "100" and "ten" are refused.
    bool ok = false;
    const int count = answer->trimmed().toInt(&ok);
    if (!ok || count < 1 || count > kMostBoards) {
        MsgBox(QStringLiteral("Give a number of boards from 1 to %1.").arg(kMostBoards),
               MsgStyle::Exclamation, QStringLiteral("Deal Boards"));
        return;
    }
    const QString path =
        GetSaveFileName(QStringLiteral("Save the Dealt Boards"),
                        handsFolder() + QStringLiteral("/dealt") +
                            Now().toString(QStringLiteral("yyMMdd-HHmm")) + QStringLiteral(".pbn"),
                        kDealFilter);
    if (path.isEmpty()) {
        return;
    }
    DealList deals = DealBoardSet(count);
    // The path has to be chosen before this, because the analyses are kept beside that file. It
    // must also come before the writing, since it fills in the tables and par that go into the PBN
    // text.
    AnalyseHandRecords(path, deals);
    if (writePbn(path, WritePbnHandRecords(deals, QStringLiteral("Dealt boards"), Now().date()))) {
        MsgBox(QStringLiteral("%1 boards are dealt into %2, with their makeable contracts and par.")
                   .arg(count)
                   .arg(QDir::toNativeSeparators(path)),
               MsgStyle::Information, QStringLiteral("Deal Boards"));
    }
}

void ExportHandRecordsCommand() {
    const QString source = AskHandRecordsFile();
    if (source.isEmpty()) {
        return;
    }
    // No event stands behind this file, so the board count is given as not known. The reader is
    // asked for North-first hands and to show problems as it finds them.
    int boards = 999;
    const DealList deals = ReadHandRecordDeals(source, boards, false, true).deals;
    if (deals.empty()) {
        return;  // reported by the reader
    }
    const QFileInfo info(source);
    // Only the last suffix is dropped, so "club.2.pbn" is offered as "club.2-analysed.pbn", next
    // to the source.
    const QString target =
        GetSaveFileName(QStringLiteral("Save the Hand Records with Analysis"),
                        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                            QStringLiteral("-analysed.pbn"),
                        kDealFilter);
    if (target.isEmpty()) {
        return;
    }
    if (writePbn(target, WritePbnHandRecords(deals, info.completeBaseName(), Now().date()))) {
        MsgBox(QStringLiteral("The hand records with their makeable contracts and par are in ") +
                   QDir::toNativeSeparators(target) + QLatin1Char('.'),
               MsgStyle::Information, QStringLiteral("Hand Records"));
    }
}

void RegisterHandRecordCommands() {
    GetShellHooks().dealBoards = [] { DealBoardsCommand(); };
    GetShellHooks().exportHandRecords = [] { ExportHandRecordsCommand(); };
}
