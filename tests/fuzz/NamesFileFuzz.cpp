// A names file as the names window imports it into the club's register (the first byte chooses
// a restore or an import with its backup): all or nothing, and what is kept fits the register.
#include "FuzzClub.h"
#include "FuzzSupport.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/NumberLimits.h"
#include "names/NamesTextFile.h"

#include <QSqlQuery>
#include <cmath>

namespace {
// The register as the file found it: two names of the club.
void resetRegister() {
    ExecuteCommand(QStringLiteral("delete from tblNames"), ScoreDb);
    for (const auto& [first, sur, handicap] :
         {std::tuple{"Ann", "Lee", 3.5}, std::tuple{"Sean", "O'Brien", -100.0}}) {
        DbInsert(QStringLiteral("tblNames"),
                 {{QStringLiteral("Club_key"), gCurrentClubKey},
                  {QStringLiteral("Firstname"), QLatin1String(first)},
                  {QStringLiteral("Surname"), QLatin1String(sur)},
                  {QStringLiteral("Nickname"), QLatin1String(first)},
                  {QStringLiteral("Handicap"), handicap}},
                 ScoreDb);
    }
}

// Every column of every name, so that a register left as it was is seen to be.
QString registerText() {
    QString text;
    auto query = DbSelect(QStringLiteral("select * from tblNames order by Names_key"), ScoreDb);
    while (query && query->next()) {
        for (int i = 0; i < query->record().count(); ++i) {
            text += query->value(i).toString() + QLatin1Char('\x1f');
        }
        text += QLatin1Char('\n');
    }
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzClub();
    static const bool tables = (BuildConstantTables(), true);
    Q_UNUSED(tables);
    if (size == 0) {
        return 0;
    }
    resetRegister();
    const QString before = registerText();
    const QString path = WriteFuzzInput(data + 1, size - 1, QStringLiteral("names.txt"));
    if (!ImportNames(path, (data[0] & 1) != 0)) {
        FuzzCheck(registerText() == before, "an import that fails leaves the register as it was");
        return 0;
    }
    auto query = DbSelect(
        QStringLiteral("select Firstname, Surname, Nickname, EBU_no, Handicap from tblNames"),
        ScoreDb);
    while (query && query->next()) {
        for (int i = 0; i < 4; ++i) {
            FuzzCheck(query->value(i).toString().size() <= kMostFieldChars,
                      "no name is longer than the register keeps");
        }
        FuzzCheck(std::isfinite(query->value(4).toDouble()), "a handicap kept is a number");
    }
    return 0;
}
