/*
 * Finds the players of an event in the club's names register and collects those who need a warning
 * in text lists. PlayerRegister answers by name, ListPlayer puts the answer in one list at most,
 * and WriteUsebioPlayer uses both before it writes its element. Nothing here checks for repeats,
 * so a player looked up twice can be listed twice.
 */
#include "nationalfiles/PlayerLists.h"

#include "core/TextHelpers.h"

namespace {

QString key(const QString& firstname, const QString& surname) {
    // The separator keeps names apart that would otherwise join to the same text, such as Ann Abel
    // and Anna Bel.
    return FoldNoCase(firstname) + QChar(0x1F) + FoldNoCase(surname);
}

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

PlayerRegister::PlayerRegister(const NameList& names) {
    m_rows.reserve(qsizetype(names.size()));
    for (const NameRecord& row : names) {
        const QString k = key(row.Firstname, row.Surname);
        // insert() would replace the stored row, so this test is what lets the first row win.
        if (!m_rows.contains(k)) {
            m_rows.insert(k, row);
        }
    }
}

const NameRecord* PlayerRegister::find(const QString& firstname, const QString& surname) const {
    const auto it = m_rows.constFind(key(firstname, surname));
    // The pointer leads into m_rows, so it must not be used after the register is gone.
    return it == m_rows.constEnd() ? nullptr : &*it;
}

bool ListPlayer(const NameRecord* row, PlayerLists& lists, const QString& firstname,
                const QString& surname, bool guestNumber) {
    const QString name = firstname + QLatin1Char(' ') + surname;
    if (!row) {
        const bool blank = firstname.isEmpty() && surname.isEmpty();
        lists.missing +=
            (blank ? firstname + QStringLiteral(" Blank name - please add a name.") : name) + kCrLf;
        return false;
    }
    // The order of the tests decides the list. A guest with a number is always a guest entry,
    // while a player with a number who is no guest joins no list.
    const bool guest = row->Guest == 1;
    if (guest && !row->EBU_no.isEmpty()) {
        lists.guests += name + QStringLiteral(", EBU No: ") + row->EBU_no + kCrLf;
    } else if (guest && guestNumber) {
        lists.guests += name + kCrLf;
    } else if (row->EBU_no.isEmpty()) {
        lists.withoutNumber += name + kCrLf;
    }
    return true;
}

bool WriteUsebioPlayer(ResultFileText& file, const PlayerRegister& names, PlayerLists& lists,
                       const QString& firstname, const QString& surname, bool exempt, int indent,
                       bool guestNumber) {
    const NameRecord* row = names.find(firstname, surname);
    if (!ListPlayer(row, lists, firstname, surname, guestNumber)) {
        return false;
    }
    file.line(indent, exempt ? QStringLiteral("<PLAYER RATEABLE=\"N\">")
                             : QStringLiteral("<PLAYER RATEABLE=\"Y\">"));
    // The name is written as the event spells it; the number comes from the register row.
    file.element(indent + 3, QStringLiteral("PLAYER_NAME"),
                 (firstname + QLatin1Char(' ') + surname).trimmed());
    if (!row->EBU_no.isEmpty()) {
        file.element(indent + 3, QStringLiteral("NATIONAL_ID_NUMBER"), row->EBU_no);
    } else if (row->Guest == 1 && guestNumber) {
        file.element(indent + 3, QStringLiteral("NATIONAL_ID_NUMBER"), QStringLiteral("88888888"));
    }
    file.line(indent, QStringLiteral("</PLAYER>"));
    return true;
}
