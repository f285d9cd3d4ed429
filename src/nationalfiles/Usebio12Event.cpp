/*
 * Writes the opening of a USEBIO file: the document start, the club, and the event element with
 * its describing lines and contact. WriteUsebioHeader comes first and closes its CLUB element;
 * WriteUsebio12Event then opens EVENT through WriteUsebioEventStart and leaves it open for the
 * participants and the boards or matches that follow. Which lines appear depends on the event's
 * kind, the club's national body and whether the text is the web-site copy.
 */
#include "nationalfiles/Usebio12Sections.h"

#include "core/TextHelpers.h"
#include "nationalfiles/ResultFileNames.h"
#include "platform/Settings.h"
#include "results/PairsScoring.h"

#include <QDate>

namespace {

// The address of the published USEBIO document type: where the English body publishes the
// format's document types, under "/usebio/"; readers know the files by this address. A setting,
// so that a club can point it elsewhere.
QString dtdAddress(const QString& version) {
    // The setting must hold no slash at its end, as the path begins with one. Dots become
    // underscores, so version "1.2" ends in usebio_v1_2.dtd; the replacement works on a copy
    // because replace changes its string in place.
    return AppSettings::value(QStringLiteral("NationalFiles"), QStringLiteral("UsebioDtdHost"))
               .toString() +
           QStringLiteral("/usebio/usebio_v") +
           QString(version).replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".dtd");
}

}  // namespace

QString UsebioClubName(const ResultClub& club) {
    if ((club.body == QLatin1String("SBU") || club.body == QLatin1String("WBU")) &&
        club.listedName) {
        return *club.listedName;
    }
    return club.name;
}

namespace {

// "N" when the grading scheme cannot rate the teams' pairs; the web-site copy always pairs them.
QString teamPairingAvailable(const ResultEvent& event, bool webSite) {
    if (webSite) {
        return QStringLiteral("Y");
    }
    return event.row.League == 1 || event.row.NGS_event_exempt == 1 ? QStringLiteral("N")
                                                                    : QStringLiteral("Y");
}

}  // namespace

void WriteUsebioContact(ResultFileText& file, const ResultClub& club) {
    // Without a name the telephone and e-mail are left out too.
    if (club.contactName.isEmpty()) {
        return;
    }
    file.line(6, QStringLiteral("<CONTACT>"));
    file.element(9, QStringLiteral("FULL_NAME"), club.contactName);
    if (!club.phone.isEmpty()) {
        file.element(9, QStringLiteral("TELEPHONE"), club.phone);
    }
    if (!club.email.isEmpty()) {
        file.element(9, QStringLiteral("EMAIL"), club.email);
    }
    file.line(6, QStringLiteral("</CONTACT>"));
}

void WriteUsebioHeader(ResultFileText& file, const ResultClub& club, const QString& version) {
    file.line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    // The address comes from a setting, so it is escaped before it goes between the quotes.
    file.line(0, QStringLiteral("<!DOCTYPE USEBIO SYSTEM \"") + XmlText(dtdAddress(version)) +
                     QStringLiteral("\">"));
    file.line(0, QStringLiteral("<USEBIO Version=\"") + version + QStringLiteral("\">"));
    file.line(3, QStringLiteral("<CLUB>"));
    file.element(6, QStringLiteral("CLUB_NAME"), UsebioClubName(club));
    file.element(6, QStringLiteral("CLUB_ID_NUMBER"), club.paddedUnionId(6));
    file.line(3, QStringLiteral("</CLUB>"));
    file.emptyLine();
}

// The end tag is left to the caller: BuildUsebio12File writes it after the last section.
void WriteUsebioEventStart(ResultFileText& file, const ResultFileInput& in,
                           const QString& eventType) {
    const ResultEvent& e = in.event;
    file.line(3,
              QStringLiteral("<EVENT EVENT_TYPE=\"") + XmlText(eventType) + QStringLiteral("\">"));
    file.element(6, QStringLiteral("PROGRAM_NAME"), QStringLiteral("Velloscribe"));
    file.element(6, QStringLiteral("PROGRAM_VERSION"), QStringLiteral(VS_PROGRAM_VERSION));
    file.line(6, QStringLiteral("<EVENT_DESCRIPTION>") + XmlDescription(e.description) +
                     QStringLiteral("</EVENT_DESCRIPTION>"));
    // Only the first ten characters are read, the ISO date, so a time behind it does no harm.
    file.element(6, QStringLiteral("DATE"),
                 FormatDateDMY(QDate::fromString(e.date.left(10), Qt::ISODate)));
    file.element(6, QStringLiteral("COUNTRY"), in.club.country);
}

void WriteUsebio12Event(ResultFileText& file, const ResultFileInput& in,
                        const UsebioScoringWords& words, const QString& chargeCode, bool webSite) {
    const ResultEvent& e = in.event;
    const QString winnerType = GetUsebioWinnerType(e);
    auto element = [&file](const char* name, const QString& content) {
        file.element(6, QString::fromLatin1(name), content);
    };
    WriteUsebioEventStart(file, in, words.eventType);
    element("BOARD_SCORING_METHOD", words.boardScoring);
    if (e.isAnyTeams()) {
        element("MATCH_SCORING_METHOD", words.matchScoring);
    }
    if (e.isPairs) {
        element("WINNER_TYPE", winnerType);
    }
    if (e.isTeams || e.isTeamsT) {
        element("SCORING_METHOD", GetMatchScoringMethod(e.ovimps));
    }
    if (e.isPairs) {
        const int ewPairs = CountEWPairs(in.pairs);
        // With one winner, or without East-West pairs, the EW_PAIRS line is left out and not
        // written as 0.
        if (winnerType == QLatin1String("2") && ewPairs > 0) {
            element("EW_PAIRS", QString::number(ewPairs));
        }
        int scored = 0;
        CountScoredPairs(in.pairs, scored);
        element("PAIRS", QString::number(scored));
        if (e.row.Results_only != 1) {
            element("BOARDS_PLAYED", QString::number(GetMaxBoardsPlayed(in.pairs)));
        }
    }
    if (e.isTeamsT || e.isSwiss) {
        element("BOARDS_PLAYED", QString::number(GetMaxTeamBoardsPlayed(in.teams)));
    }
    if (e.isTeamsT) {
        const QString pairing = teamPairingAvailable(e, webSite);
        // The pairwise method is named only when pairing is available: a league event's file for
        // the body gets "N" and no method, its web-site copy gets "Y" and CROSS_IMPS.
        element("TEAM_PAIRING_AVAILABLE", pairing);
        if (pairing == QLatin1String("Y")) {
            element("PAIRWISE_SCORING_METHOD", QStringLiteral("CROSS_IMPS"));
        }
    }
    // When the flag is not "Y" both lines are missing; it is not written as "N".
    if (GetMpsAwardedFlag(e.row.MP_scale) == QLatin1String("Y")) {
        element("MPS_AWARDED_FLAG", QStringLiteral("Y"));
        element("MASTER_POINT_SCALE", GetMasterPointScaleName(e.row.MP_scale));
    }
    if (in.club.body == QLatin1String("EBU")) {
        element("P2P_CHARGE_RATE", chargeCode);
    }
    // The code is optional, so its test must stay ahead of the dereference below.
    if (in.club.body == QLatin1String("SBU") && in.club.hasUnionId() && e.sbuEventCode) {
        element("EVENT_IDENTIFIER", *e.sbuEventCode);
    }
    file.emptyLine();
    // The contact stands inside EVENT, as the CLUB element was already closed by the header.
    WriteUsebioContact(file, in.club);
}
