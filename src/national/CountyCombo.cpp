/*
 * Refills a combo box with the county texts, dropping the codes that come with them.
 */
#include "national/CountyCombo.h"

#include "national/UnionLists.h"

#include <QComboBox>

int FillCountyCombo(QComboBox* names) {
    QStringList texts;
    QStringList codes;
    const int position = CountyListItems(false, texts, codes);
    names->clear();
    names->addItems(texts);
    return position;
}
