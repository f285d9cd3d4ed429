/*
 * Turns contract and result texts into stored traveller values and scores, and lead texts into
 * stored cards. ParseContractResult settles passed, unplayed and artificial-score entries first,
 * then has SplitContract read a bid contract, looks up the declarer's vulnerability and hands
 * ContractScore's signed score to ScoreToSides. ConvertWlContract brings raw text into the exact
 * spellings those first tests compare with. Nothing is remembered between calls, but vulnerability
 * comes from a shared global table, so BuildGameTables must have run before a bid contract is
 * scored.
 */
#include "game/ContractScoring.h"

#include "game/GameTables.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
bool isStrain(const QString& s)
{
    return s == QLatin1String("S") || s == QLatin1String("H") || s == QLatin1String("D") ||
           s == QLatin1String("C") || s == QLatin1String("NT");
}

bool isMinor(const QString& strain)
{
    return strain == QLatin1String("C") || strain == QLatin1String("D");
}

bool isMajor(const QString& strain)
{
    return strain == QLatin1String("H") || strain == QLatin1String("S");
}

// Only upper-case "X" and "XX" count; any other text is undoubled. Pass the doubling from
// SplitContract, not the lower-case tail of a stored contract.
int doublingFactor(const QString& doubling)
{
    if (doubling == QLatin1String("XX")) {
        return 4;
    }
    return doubling == QLatin1String("X") ? 2 : 1;
}

// "40%-60%" or "5% - 95%": the two percentages by their numbers, wherever they stand.
QRegularExpressionMatch percentages(const QString& remarks) {
    // This searches rather than matching the whole text, so words around the numbers do no harm.
    // Only non-digits may stand between the two percentages.
    static const QRegularExpression pattern(QStringLiteral("(\\d{1,3})\\s*%\\D*?(\\d{1,3})\\s*%"));
    return pattern.match(remarks);
}

QString percentCode(const QString& remarks) {
    const auto match = percentages(remarks);
    if (!match.hasMatch()) {
        return QString();
    }
    const int ns = match.captured(1).toInt();
    const int ew = match.captured(2).toInt();
    if (ns > 100 || ew > 100) {
        return QString();
    }
    // Both numbers are padded to three digits because IsArtificialScoreCode cuts the code at a
    // fixed place: 5 and 95 give "005095". The limit on their sum is tested there, not here.
    return QStringLiteral("%1%2").arg(ns, 3, 10, QLatin1Char('0')).arg(ew, 3, 10, QLatin1Char('0'));
}
}  // namespace

bool HoldsTwoPercentages(const QString& remarks) {
    return percentages(remarks).hasMatch();
}

QString ConvertWlContract(const QString& contract, const QString& remarks)
{
    QString text = contract.trimmed();
    text.remove(QLatin1Char(' '));
    if (text == QLatin1String("PASS")) {
        text = QStringLiteral("passed");
    }
    if (remarks == QLatin1String("Not played")) {
        text = QStringLiteral("NP");
    }
    if (remarks.contains(QLatin1Char('%'))) {
        const QString code = percentCode(remarks);
        // Remarks with a percent sign but no usable pair leave the contract text as it was. A
        // usable pair replaces even "NP".
        if (!code.isEmpty()) {
            text = code;
        }
    }
    return text.left(7);
}

bool SplitContract(QString& contract, int& level, QString& strain, QString& doubling, int& result,
                   int& tricks)
{
    // Going through ConvertWlContract gives the same blank removal as for received contracts.
    // "PASS" comes back as "PASSED", whose six characters fail the length test below; the longest
    // bid is five, as in "7NTXX".
    const QString s = ConvertWlContract(contract, QString()).toUpper();
    const int n = int(s.size());
    if (n > 5 || n < 2) {
        return false;
    }
    QString dbl;
    // The length limits make sure that a level and a strain letter remain once the doubling is
    // taken off.
    if (n >= 4 && s.endsWith(QLatin1String("XX"))) {
        dbl = QStringLiteral("XX");
    } else if (n >= 3 && s.endsWith(QLatin1Char('X'))) {
        dbl = QStringLiteral("X");
    }
    // What lies between the level and the doubling is the strain: for "3NTX", n is 4 and the
    // doubling 1 long, so two characters from position 1 give "NT".
    QString str = s.mid(1, n - 1 - int(dbl.size()));
    if (str == QLatin1String("N")) {
        str = QStringLiteral("NT");
    }
    if (!isStrain(str)) {
        return false;
    }
    const QChar first = s.at(0);
    // Only levels 1 to 7 exist in the game; a stray 0, 8 or 9 is a typing slip.
    if (first < QLatin1Char('1') || first > QLatin1Char('7')) {
        return false;
    }
    // The parameters are written only from here on, after the last test, so a refused contract
    // leaves them untouched.
    level = first.digitValue();
    // In level 4, 10 tricks give result 0; the other way round, result -1 gives 9 tricks.
    if (result == 999) {
        result = tricks - level - 6;
    } else {
        tricks = level + result + 6;
    }
    strain = str;
    doubling = dbl;
    contract = QString::number(level) + str + dbl.toLower();
    return true;
}

bool IsGameContract(int level, const QString& strain, const QString& doubling)
{
    // The limits stand for 100 trick points or more: 3NT is 100, four of a major 120, five of a
    // minor 100. Doubling counts towards them, so 2S doubled weighs 4 and is game, while 2D
    // doubled also weighs 4 and is not.
    const int weight = level * doublingFactor(doubling);
    if (strain == QLatin1String("NT")) {
        return weight >= 3;
    }
    if (isMajor(strain)) {
        return weight >= 4;
    }
    return isMinor(strain) && weight >= 5;
}

bool IsDeclarerVulnerable(int boardNo, const QString& declarer)
{
    const QString v = GetVulnerability(boardNo);
    const bool all = v == QLatin1String("All");
    if (declarer == QLatin1String("N") || declarer == QLatin1String("S")) {
        return all || v == QLatin1String("NS");
    }
    if (declarer == QLatin1String("E") || declarer == QLatin1String("W")) {
        return all || v == QLatin1String("EW");
    }
    // A declarer other than N, S, E or W counts as not vulnerable.
    return false;
}

int ContractScore(int level, const QString& strain, const QString& doubling, int result,
                  bool vulnerable)
{
    const int factor = doublingFactor(doubling);
    const int unit = vulnerable ? 100 : 50;
    if (result < 0) {
        if (factor == 1) {
            return result * unit;
        }
        int doubled = 0;
        if (result == -1) {
            doubled = -2 * unit;
        } else if (result == -2) {
            doubled = vulnerable ? -500 : -300;
        } else {
            // From three down, each further trick costs 300: -3 gives -800 vulnerable and -500 not
            // vulnerable, -4 gives -1100 and -800.
            doubled = vulnerable ? result * 300 + 100 : (result + 1) * 300 + 100;
        }
        // The amounts above are for a doubled contract, so factor 2 leaves them alone and
        // redoubling, factor 4, makes them twice as large.
        return doubled * factor / 2;
    }
    const int trickValue = isMinor(strain) ? 20 : 30;
    int contractPoints = level * trickValue + (strain == QLatin1String("NT") ? 10 : 0);
    contractPoints *= factor;
    // Undoubled overtricks are worth their trick value. Doubled ones are worth 100 or 200 by
    // vulnerability, and redoubled ones twice that, whatever the strain.
    const int overtricks = factor == 1 ? result * trickValue : result * unit * factor;
    // Slam bonuses below come on top of this one: 6NT just made, not vulnerable, is 190 + 300 +
    // 500 = 990.
    int bonus = IsGameContract(level, strain, doubling) ? (vulnerable ? 500 : 300) : 50;
    if (level == 6) {
        bonus += vulnerable ? 750 : 500;
    } else if (level == 7) {
        bonus += vulnerable ? 1500 : 1000;
    }
    if (factor == 2) {
        bonus += 50;
    } else if (factor == 4) {
        bonus += 100;
    }
    return contractPoints + overtricks + bonus;
}

void ScoreToSides(int declarerScore, const QString& declarer, int& nsScore, int& ewScore)
{
    const bool ns = declarer == QLatin1String("N") || declarer == QLatin1String("S");
    const bool ew = declarer == QLatin1String("E") || declarer == QLatin1String("W");
    if (!ns && !ew) {
        return;
    }
    // Neither stored score is negative: -100 with N as declarer gives N/S 0 and E/W 100.
    const int gain = declarerScore > 0 ? declarerScore : 0;
    const int loss = declarerScore > 0 ? 0 : -declarerScore;
    nsScore = ns ? gain : loss;
    ewScore = ns ? loss : gain;
}

bool ParseContractResult(QString& contract, QString& result, QString& declarer, int& tricks,
                         int boardNo, int& nsScore, int& ewScore, QString& average,
                         bool& notPlayed)
{
    notPlayed = false;
    // Both scores start at -1, and "NP", "LP" and unreadable entries leave them there. A false
    // return has therefore still reset the scores, the average and notPlayed.
    nsScore = -1;
    ewScore = -1;
    average.clear();
    if (result == QLatin1String("=")) {
        result = QStringLiteral("0");
    }
    if (contract == QLatin1String("passed")) {
        nsScore = 0;
        ewScore = 0;
        tricks = 0;
        return true;
    }
    if (contract == QLatin1String("LP")) {
        return false;
    }
    if (contract == QLatin1String("NP")) {
        notPlayed = true;
        return true;
    }
    // This has to come before the result is read as a number, since such an entry needs no result.
    // The code moves to average, and contract and declarer are emptied.
    if (IsArtificialScoreCode(contract)) {
        nsScore = 0;
        ewScore = 0;
        average = contract;
        contract.clear();
        declarer.clear();
        tricks = 0;
        return true;
    }
    bool numeric = false;
    // A leading plus sign is accepted, so "+1" reads as 1. The number 999 makes SplitContract work
    // the result out from the tricks instead.
    int relative = result.trimmed().toInt(&numeric);
    if (!numeric) {
        return false;
    }
    int level = 0;
    QString strain;
    QString doubling;
    if (!SplitContract(contract, level, strain, doubling, relative, tricks)) {
        return false;
    }
    const bool vulnerable = IsDeclarerVulnerable(boardNo, declarer);
    ScoreToSides(ContractScore(level, strain, doubling, relative, vulnerable), declarer, nsScore,
                 ewScore);
    return true;
}

QString GetContractStrain(const QString& contract)
{
    // The search relies on the stored spelling, with strains in capitals and doubling in small
    // letters: "passed" has no capital to match, and "3NTx" contains none of the four suit
    // letters.
    for (const char* strain : {"S", "H", "D", "C", "NT"}) {
        if (contract.contains(QLatin1String(strain))) {
            return QString::fromLatin1(strain);
        }
    }
    return QString();
}

bool IsArtificialScoreCode(const QString& code)
{
    constexpr int kMostPerSide = 100;
    constexpr int kMostTogether = 120;
    // Testing for plain digits first means that the conversions below cannot fail or meet a sign.
    if (code.size() != 6 || !std::all_of(code.begin(), code.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        return false;
    }
    const int ns = code.left(3).toInt();
    const int ew = code.mid(3).toInt();
    // "060060" adds up to 120 and passes; "070060" gives 130 and is refused.
    return ns <= kMostPerSide && ew <= kMostPerSide && ns + ew <= kMostTogether;
}

QString NormaliseLeadCard(const QString& lead)
{
    if (lead.isEmpty()) {
        return lead;
    }
    const QChar suit = lead.at(0);
    if (suit == QLatin1Char('S') || suit == QLatin1Char('H') || suit == QLatin1Char('D') ||
        suit == QLatin1Char('C')) {
        // Only a leading suit letter is moved, so a card already in stored form, such as "KS",
        // comes back unchanged.
        return lead.mid(1) + suit;
    }
    return lead;
}

QString TypedLeadCard(const QString& typed)
{
    QString lead = typed;
    lead.remove(QLatin1Char(' '));
    lead.replace(QLatin1Char('X'), QLatin1Char('x'));
    return lead.left(3);
}

std::optional<QString> OneCardLead(const QString& text) {
    // Anchored at the very end: "$" alone would let a trailing line break through.
    static const QRegularExpression card(QRegularExpression::anchoredPattern(
        QStringLiteral("[SHDC](?:[AKQJT2-9x]|10)|(?:[AKQJT2-9x]|10)[SHDC]")));
    // Capitals come first so that a small card typed "sx" or "SX" ends as "Sx", the only spelling
    // of x that the pattern takes.
    const QString upper = text.toUpper();
    const QString lead = TypedLeadCard(upper);
    // TypedLeadCard shortens silently, and "H10S" would otherwise pass as "H10". Comparing the
    // lengths without blanks shows whether anything was lost.
    const bool cut = lead.size() < upper.size() - upper.count(QLatin1Char(' '));
    if (cut || !card.match(lead).hasMatch()) {
        return std::nullopt;
    }
    return lead;
}

QString ReceivedLeadCard(const QString& sent) {
    // A device may end its text with a line break or blanks, which are no part of the card.
    const std::optional<QString> lead = OneCardLead(sent.trimmed());
    return lead ? NormaliseLeadCard(*lead) : QString();
}
