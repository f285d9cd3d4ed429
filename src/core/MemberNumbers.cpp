#include "core/MemberNumbers.h"

#include "core/Database.h"
#include "core/TextHelpers.h"

QString MemberNumberKey(const QString& number) {
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty() || !IsDigitsOnly(trimmed)) {
        return FoldNoCase(trimmed);
    }
    qsizetype zeros = 0;
    while (zeros + 1 < trimmed.size() && trimmed.at(zeros) == QLatin1Char('0')) {
        ++zeros;
    }
    return trimmed.mid(zeros);
}

// No index of the stored texts finds a number in its key's form: the club's numbered names are
// read through and compared one by one.
qint64 FindMemberNumberKey(qint64 clubKey, const QString& memberNumber) {
    const QString wanted = MemberNumberKey(memberNumber);
    qint64 found = 0;
    if (wanted.isEmpty()) {
        return found;
    }
    DbReadRows(QStringLiteral("select Names_key, EBU_no from tblNames where Club_key = ? and "
                              "EBU_no <> '' order by Names_key"),
               ScoreDb, {clubKey}, [&](const DbRow& row) {
                   if (found == 0 && MemberNumberKey(row.text(1)) == wanted) {
                       found = row.integer(0);
                   }
               });
    return found;
}
