#include "platform/Grid.h"
#include "platform/ListGrid.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {
const QColor kYellow(254, 254, 159);
const QColor kCyan(0, 255, 255);

// What a list window writes: headings set up column by column, rows filled, a row coloured,
// a range painted at once, a row taken out and the list grown by one.
template <class G>
void writeList(G& grid) {
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setRows(7);
    const int alignments[] = {Grid::LeftCenter, Grid::CenterCenter, Grid::RightCenter,
                              Grid::LeftCenter};
    for (int col = 0; col < 4; ++col) {
        grid.setColWidth(col, col == 3 ? 0 : 1200);
        grid.setColAlignment(col, alignments[col]);
        grid.setRow(0);
        grid.setCol(col);
        grid.setCellAlignment(Grid::CenterCenter);
        grid.setTextMatrix(0, col, QStringLiteral("Heading %1").arg(col));
    }
    for (int row = 1; row < 7; ++row) {
        for (int col = 0; col < 4; ++col) {
            grid.setTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
        }
        grid.setRowData(row, 100 + row);
    }
    grid.setCellBackColor(2, 1, kYellow);
    grid.setFillStyle(1);
    grid.setRow(4);
    grid.setCol(0);
    grid.setColSel(3);
    grid.setCellBackColor(kCyan);
    grid.setFillStyle(0);
    grid.setRow(5);
    grid.setCol(2);
    grid.setCellAlignment(Grid::LeftTop);
    grid.removeGridRow(3);
    grid.setRows(grid.rows() + 1);
}

// Everything a window reads back from the list, cell by cell.
template <class G>
QStringList readList(G& grid) {
    QStringList cells;
    cells << QStringLiteral("rows %1 cols %2").arg(grid.rows()).arg(grid.cols());
    for (int row = 0; row < grid.rows(); ++row) {
        for (int col = 0; col < grid.cols(); ++col) {
            grid.setRow(row);
            grid.setCol(col);
            cells << QStringLiteral("%1,%2 '%3' %4 %5 %6 w%7")
                         .arg(row)
                         .arg(col)
                         .arg(grid.textMatrix(row, col))
                         .arg(row > 0 ? grid.cellBackColor().name() : QString())
                         .arg(grid.cellAlignment())
                         .arg(grid.rowData(row))
                         .arg(grid.colWidth(col));
        }
    }
    return cells;
}
}  // namespace

TEST(ListGridTest, TheListReadsBackWhatTheGridReadsBackAfterTheSameWrites) {
    Grid grid;
    ListGrid list;
    writeList(grid);
    writeList(list);
    const QStringList expected = readList(grid);
    EXPECT_EQ(readList(list), expected);
    EXPECT_EQ(list.rows(), 7);  // a row out, a row in
    EXPECT_EQ(list.textMatrix(3, 0), QStringLiteral("r4c0"));
    EXPECT_EQ(list.rowData(3), 104);
    EXPECT_EQ(list.textMatrix(6, 0), QString());
}

TEST(ListGridTest, TheViewPaintsWhatTheWindowsRead) {
    ListGrid list;
    writeList(list);
    const QAbstractItemModel& model = *list.model();
    ASSERT_EQ(model.rowCount(), list.rows() - 1);
    for (int col = 0; col < list.cols(); ++col) {
        EXPECT_EQ(model.headerData(col, Qt::Horizontal).toString(), list.textMatrix(0, col));
        for (int row = 1; row < list.rows(); ++row) {
            EXPECT_EQ(model.index(row - 1, col).data().toString(), list.textMatrix(row, col));
        }
    }
    EXPECT_EQ(model.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), kYellow);
    EXPECT_EQ(model.index(2, 3).data(Qt::BackgroundRole).value<QColor>(),
              kCyan);  // row 4 moved up to 3
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(Qt::Alignment(model.index(0, 2).data(Qt::TextAlignmentRole).toInt()),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(list.isColumnHidden(3));
}

TEST(ListGridTest, AClickMakesTheRowCurrentAndReportsTheMouseRow) {
    ListGrid list;
    writeList(list);
    list.resize(600, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy released(&list, &ListGrid::mouseUp);
    const QRect cell = list.visualRect(list.model()->index(2, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    EXPECT_EQ(list.row(), 3);
    EXPECT_EQ(list.col(), 1);
    EXPECT_EQ(list.mouseRow(), 3);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
}

TEST(ListGridTest, SortingMovesWholeRowsWithTheirNumbersAndKeepsTiesInOrder) {
    ListGrid list;
    list.setCols(2);
    list.setRows(5);
    const QStringList names = {"Cole", "Abel", "Cole", "Bond"};
    for (int row = 1; row <= 4; ++row) {
        list.setTextMatrix(row, 0, names[row - 1]);
        list.setTextMatrix(row, 1, QString::number(row));
        list.setRowData(row, row * 10);
    }
    list.listModel().sortRows(
        [](const ListModel::Row& a, const ListModel::Row& b) { return a.cell(0) < b.cell(0); });
    QStringList sorted;
    for (int row = 1; row <= 4; ++row) {
        sorted << list.textMatrix(row, 0) + list.textMatrix(row, 1) +
                      QString::number(list.rowData(row));
    }
    EXPECT_EQ(sorted, QStringList({"Abel220", "Bond440", "Cole110", "Cole330"}));
}

TEST(ListGridTest, RowsSetWholeReadAsTheSameRowsWrittenCellByCell) {
    ListGrid whole;
    ListGrid byCell;
    writeList(whole);
    writeList(byCell);
    // A row given fewer cells than there are columns reads blank in the rest.
    whole.setDataRows({ListModel::Row({u"a", u"b", u"c", u"d"}, 11), ListModel::Row({u"e"}, 12)});
    byCell.setRows(1);
    byCell.setRows(3);
    const QStringList texts[] = {{"a", "b", "c", "d"}, {"e", "", "", ""}};
    for (int row = 1; row <= 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            byCell.setTextMatrix(row, col, texts[row - 1][col]);
        }
        byCell.setRowData(row, 10 + row);
    }
    // The current row, beyond the new rows, comes back inside them.
    EXPECT_EQ(whole.row(), 2);
    EXPECT_EQ(readList(whole), readList(byCell));
    EXPECT_TRUE(whole.isColumnHidden(3));
}

// Rows that look alike are given one list of styles: the list keeps them sharing it (a copy per
// row would cost a long list megabytes) until one of them changes.
TEST(ListGridTest, RowsThatLookAlikeShareTheirStylesUntilOneChanges) {
    ListGrid grid;
    writeList(grid);
    QList<ListModel::CellStyle> look(grid.cols());
    look[1].bold = true;
    std::vector<ListModel::Row> rows = {ListModel::Row({u"a", u"b", u"c", u"d"}, 1),
                                        ListModel::Row({u"e", u"f", u"g", u"h"}, 2)};
    for (ListModel::Row& row : rows) {
        row.styles = look;
    }
    grid.setDataRows(std::move(rows));
    const ListModel& model = grid.listModel();
    EXPECT_EQ(model.styleAt(0, 1), model.styleAt(1, 1));
    grid.listModel().changeStyle(1, 1, [](ListModel::CellStyle& style) { style.bold = false; });
    EXPECT_TRUE(model.styleAt(0, 1)->bold);
    EXPECT_FALSE(model.styleAt(1, 1)->bold);
}

// A row keeps its cells end to end in one text: cells rewritten in the middle, longer or
// shorter, cells added and taken off, and rows read whole from UTF-8, each leave every other
// cell as a plain list of texts would hold it.
TEST(ListGridTest, ARowReadsAsAListOfTextsThroughAnyEdits) {
    QRandomGenerator random(26);
    const QStringList samples = {"", "Ann", "O'Neil", "Zoë", "a much longer name than most", " "};
    ListModel::Row row({u"Ann", u"", u"Bob"});
    QStringList expected = {"Ann", "", "Bob"};
    for (int step = 0; step < 2000; ++step) {
        const QString text = samples[random.bounded(int(samples.size()))];
        switch (random.bounded(4)) {
            case 0:
                if (!expected.isEmpty()) {
                    const int col = random.bounded(int(expected.size()));
                    row.setCell(col, text);
                    expected[col] = text;
                }
                break;
            case 1:
                row.appendCell(text);
                expected << text;
                break;
            case 2: {
                // A row laid down whole from UTF-8, as a names list reads its rows.
                const QString other = samples[random.bounded(int(samples.size()))];
                row = ListModel::Row::fromUtf8({text.toUtf8(), "", other.toUtf8()});
                expected = {text, "", other};
                break;
            }
            default: {
                const int count = random.bounded(6);
                row.resizeCells(count);
                while (expected.size() > count) {
                    expected.removeLast();
                }
                while (expected.size() < count) {
                    expected << QString();
                }
            }
        }
        QStringList cells;
        for (int col = 0; col < row.cellCount(); ++col) {
            cells << row.cell(col).toString();
        }
        ASSERT_EQ(cells, expected) << "after step " << step;
        ASSERT_TRUE(row.cell(row.cellCount()).isEmpty());
    }

    // A row holds at most 65,535 characters: a longer cell is cut, the others stay whole.
    ListModel::Row wide({u"Ann"});
    wide.appendCell(QString(70000, QLatin1Char('x')));
    wide.appendCell(u"lost");
    EXPECT_EQ(wide.cell(0), u"Ann");
    EXPECT_EQ(wide.cell(1).size(), 0xFFFF - 3);
    EXPECT_TRUE(wide.cell(2).isEmpty());
    wide.setCell(0, u"Annabel");
    EXPECT_EQ(wide.cell(0), u"Ann");

    // The same when the row is laid down whole, from texts or from UTF-8.
    const QString longText(70000, QLatin1Char('x'));
    const QByteArray longUtf8 = longText.toUtf8();
    for (const ListModel::Row& whole :
         {ListModel::Row({u"Ann", longText, u"lost"}),
          ListModel::Row::fromUtf8({"Ann", longUtf8, "lost"}),
          ListModel::Row::fromUtf8({"Zo\xc3\xab", longUtf8, "lost"})}) {
        EXPECT_EQ(whole.cellCount(), 3);
        EXPECT_EQ(whole.cell(0).size(), 3);
        EXPECT_EQ(whole.cell(1).size(), 0xFFFF - 3);
        EXPECT_TRUE(whole.cell(2).isEmpty());
    }
    EXPECT_EQ(ListModel::Row::fromUtf8({"Zo\xc3\xab"}).cell(0), u"Zo\u00eb");
}

// Rows read in bulk share one text. Each reads as its own list of texts, and a row changed in
// any way, in the list or outside it, leaves every other row of the block as it was.
TEST(ListGridTest, RowsOfOneBlockChangeOneAtATime) {
    QRandomGenerator random(31);
    const QStringList samples = {"", "Ann", "O'Neil", "Zo\u00eb", "\U0001D49C", "a longer name"};
    const auto sample = [&] { return samples[random.bounded(int(samples.size()))]; };
    ListModel::RowBlock block;
    // Room for fewer rows and characters than come: the block still grows past it.
    block.reserve(10, 40);
    std::vector<QStringList> expected;
    for (int i = 0; i < 30; ++i) {
        const QStringList texts = {sample(), sample(), sample()};
        // Rows of texts and rows of UTF-8 bytes laid down in one block.
        if (i % 2 == 0) {
            block.appendUtf8({texts[0].toUtf8(), texts[1].toUtf8(), texts[2].toUtf8()}, 100 + i);
        } else {
            block.append({texts[0], texts[1], texts[2]}, 100 + i);
        }
        expected.push_back(texts);
    }
    // A cell past a row's room is cut within its own row, not in the next.
    const QByteArray longUtf8(70000, 'x');
    block.appendUtf8({"Ann", longUtf8, "lost"}, 130);
    expected.push_back({"Ann", QString(0xFFFF - 3, QLatin1Char('x')), ""});
    block.appendUtf8({"after"}, 131);
    expected.push_back({"after"});
    std::vector<ListModel::Row> rows = block.takeRows();
    ASSERT_EQ(rows.size(), expected.size());
    const auto readAll = [&rows] {
        std::vector<QStringList> all;
        for (const ListModel::Row& row : rows) {
            QStringList cells;
            for (int col = 0; col < row.cellCount(); ++col) {
                cells << row.cell(col).toString();
            }
            all.push_back(cells);
        }
        return all;
    };
    ASSERT_EQ(readAll(), expected);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].data, qint64(100 + i));
    }

    // A copy of a row changes apart from the row it was copied from.
    ListModel::Row copy = rows[0];
    copy.setCell(0, u"copy");
    ASSERT_EQ(readAll(), expected);

    // The cut row and the one after it keep what they were laid down with.
    for (int step = 0; step < 300; ++step) {
        const size_t r = size_t(random.bounded(int(rows.size()) - 2));
        const QString text = sample();
        switch (random.bounded(3)) {
            case 0:
                if (!expected[r].isEmpty()) {
                    const int col = random.bounded(int(expected[r].size()));
                    rows[r].setCell(col, text);
                    expected[r][col] = text;
                }
                break;
            case 1:
                rows[r].appendCell(text);
                expected[r] << text;
                break;
            default: {
                const int count = random.bounded(5);
                rows[r].resizeCells(count);
                expected[r].resize(count);
            }
        }
        ASSERT_EQ(readAll(), expected) << "after step " << step;
    }

    // In the list, a cell written reaches only its own row.
    ListModel::RowBlock listed;
    for (const char* first : {"Ann", "Bob", "Cy"}) {
        listed.appendUtf8({first, "Smith", "x"});
    }
    const std::vector<ListModel::Row> kept = listed.takeRows();
    ListGrid list;
    list.setCols(3);
    list.setDataRows(kept);
    list.setTextMatrix(2, 1, QStringLiteral("changed"));
    for (int row = 1; row <= 3; ++row) {
        QStringList cells;
        for (int col = 0; col < 3; ++col) {
            cells << list.textMatrix(row, col);
        }
        QStringList stored;
        for (int col = 0; col < 3; ++col) {
            stored << kept[size_t(row - 1)].cell(col).toString();
        }
        if (row == 2) {
            stored[1] = QStringLiteral("changed");
        }
        EXPECT_EQ(cells, stored) << row;
    }
}
