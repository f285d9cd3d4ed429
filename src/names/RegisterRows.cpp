#include "names/RegisterRows.h"

#include "core/Database.h"

#include <array>
#include <charconv>

namespace {
// The register's list index holds every column the list shows, in the list's order, so each
// slice is read from the index alone, with no look-up in the table.
constexpr auto kColumns = "select Firstname,Surname,Nickname,EBU_no,Rank,Player_number,Guest,"
                          "Names_key from tblNames where Club_key = ? ";
constexpr auto kOrder = "order by Surname asc, Firstname asc, Names_key asc limit ?";
}  // namespace

std::vector<ListModel::Row> RegisterRows::next(int count) {
    if (m_atEnd || count <= 0) {
        return {};
    }
    ListModel::RowBlock block;
    int read = 0;
    const auto addRow = [&](const DbRow& name) {
        // The kinds before the texts: reading a value as text converts it.
        const bool last = ++read == count;
        if (last) {
            m_firstnameIsBytes = name.isBytes(0);
            m_surnameIsBytes = name.isBytes(1);
        }
        const qint64 player = name.integer(5);
        std::array<char, 24> digits{};
        const auto end = player > 0 ? std::to_chars(digits.begin(), digits.end(), player).ptr
                                    : digits.begin();
        const QByteArrayView number = name.utf8(3);
        block.appendUtf8({name.utf8(0), name.utf8(1), name.utf8(2), number.isEmpty() ? " " : number,
                          name.utf8(4), QByteArrayView(digits.data(), end - digits.begin()),
                          name.integer(6) == 1 ? "Yes" : ""},
                         name.integer(7));
        if (last) {
            m_firstname = name.utf8(0).toByteArray();
            m_surname = name.utf8(1).toByteArray();
            m_key = name.integer(7);
        }
    };
    const QString columns = QLatin1String(kColumns);
    const QString order = QLatin1String(kOrder);
    // The stored bytes go back as they were stored: text through the cast, so that the names
    // compare under the columns' own collation, as the index orders them.
    const bool readable =
        m_started
            ? DbReadRows(columns +
                             QStringLiteral("and (Surname, Firstname, Names_key) > "
                                            "(iif(?3, ?2, cast(?2 as text)), "
                                            "iif(?5, ?4, cast(?4 as text)), ?6) ") +
                             order,
                         ScoreDb,
                         {m_club, m_surname, m_surnameIsBytes, m_firstname, m_firstnameIsBytes,
                          m_key, count},
                         addRow)
            : DbReadRows(columns + order, ScoreDb, {m_club, count}, addRow);
    m_started = true;
    m_atEnd = !readable || read < count;
    return block.takeRows();
}
