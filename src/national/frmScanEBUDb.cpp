/*
 * Lists in a grid what a comparison of the club's names with the union's member list finds, and
 * writes the finding the user double-clicks to the database. ScanNamesAgainstMembers rebuilds the
 * grid through InitScanGrid and AddScanRow; it must be called after construction, as the
 * constructor only sets up an empty grid. A double-click comes through the event filter to
 * fgScanEBU_DblClick, where the cell's column and red colour decide what is written. Each
 * finding's row data holds the Names_key, which ties it to its register row for the update and for
 * RemoveSameNames.
 */
#include "national/frmScanEBUDb.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Help.h"
#include "core/ListGridHelpers.h"
#include "core/WaitCursor.h"
#include "core/WindowChain.h"
#include "names/NameRegister.h"
#include "national/GridShares.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// More than decoration: fgScanEBU_DblClick compares a cell's text colour with kRed to tell whether
// it can be applied, so AddScanRow must write exactly this colour.
const QColor kRed(255, 0, 0);
const QColor kCyan(0, 255, 255);
// One width share for each Col entry, in the same order. The zeros stand at MemberFirst,
// MemberSur, RegFirst, RegSur and Rank: those columns carry values for the double-click but take
// no share of the width. A new column needs an entry here, in Col and in kHeadings.
const std::vector<double> kShares = {0, 0, 0.19, 0, 0, 0.19, 0.15, 0.16, 0.10, 0.10, 0, 0.10};

enum Col {
    MemberFirst,
    MemberSur,
    MemberName,
    RegFirst,
    RegSur,
    RegName,
    County,
    Town,
    Number,
    ClubNumber,
    Rank,
    NotMember,
    ColCount
};

struct Heading {
    const char* text;
    int alignment;
    const char* tooltip;
};

const Heading kHeadings[ColCount] = {
    {"", Grid::LeftCenter, ""},
    {"", Grid::LeftCenter, ""},
    {"EBU Member Name", Grid::LeftCenter, "Name on the EBU database"},
    {"", Grid::LeftCenter, ""},
    {"", Grid::LeftCenter, ""},
    {"Club Player Name", Grid::LeftCenter, "Name on your Names database"},
    {"EBU County", Grid::LeftCenter, "County on the EBU database"},
    {"EBU Post Town", Grid::LeftCenter, "Post Code/Town on the EBU database"},
    {"EBU No.", Grid::RightCenter, "EBU number on the EBU database"},
    {"Club No.", Grid::RightCenter, "EBU number on your Names database"},
    {"Rank", Grid::LeftCenter, ""},
    {"Not Mem", Grid::LeftCenter, "Set not EBU Member, EBU Number=0, Print Cert=Yes"},
};

QLabel* blueLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

frmScanEBUDb::frmScanEBUDb(QWidget* parent)
    : QDialog(parent),
      fgScanEBU(new ListGrid(this)),
      fraMatchSelect(new QWidget(this)),
      optMatchFSur(new QRadioButton(QStringLiteral("Match on Initial + Surname"), fraMatchSelect)),
      optMatchSur(new QRadioButton(QStringLiteral("Match on Surname only"), fraMatchSelect)),
      lblListOfMism(blueLabel(QString(), this)),
      lblRedApply(blueLabel(QStringLiteral("Doubleclick the Items in Red to apply them"), this)),
      lblClickRight(
          blueLabel(QStringLiteral("Doubleclick right hand column to mark as non member"), this)),
      cmdExit(new QPushButton(QStringLiteral("Exit"), this)),
      picHelp(new QPushButton(QStringLiteral("?"), this)) {
    setObjectName(QStringLiteral("frmScanEBUDb"));
    setWindowTitle(QStringLiteral("Scan EBU Database"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    QFont heading = font;
    heading.setPointSizeF(9.75);
    lblListOfMism->setFont(heading);
    fgScanEBU->setObjectName(QStringLiteral("fgScanEBU"));
    optMatchFSur->setObjectName(QStringLiteral("optMatchFSur"));
    optMatchSur->setObjectName(QStringLiteral("optMatchSur"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp->setObjectName(QStringLiteral("picHelp"));
    optMatchFSur->setChecked(true);
    lblRedApply->setWordWrap(true);
    lblClickRight->setWordWrap(true);

    auto* options = new QVBoxLayout(fraMatchSelect);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(optMatchFSur);
    options->addWidget(optMatchSur);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraMatchSelect);
    bottom->addWidget(lblRedApply, 1);
    bottom->addWidget(lblClickRight, 1);
    bottom->addWidget(picHelp);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblListOfMism);
    layout->addWidget(fgScanEBU, 1);
    layout->addLayout(bottom);

    SetFormBackColour(this, QColor(254, 254, 159));
    // Wide enough for every heading whole: the designed width cut the last column short.
    resize(11700 / 15, 7150 / 15);
    CentreForm(this);

    // Qt sends an item view's mouse and tooltip events to its viewport, so the filters sit on the
    // viewports of the grid and of its heading, not on the widgets themselves.
    fgScanEBU->viewport()->installEventFilter(this);
    fgScanEBU->horizontalHeader()->viewport()->installEventFilter(this);
    // The clicked signal comes from the user and not from setChecked, so ticking the first option
    // above starts no scan. A click on the option already chosen scans again.
    connect(optMatchFSur, &QRadioButton::clicked, this, [this] { ScanNamesAgainstMembers(); });
    connect(optMatchSur, &QRadioButton::clicked, this, [this] { ScanNamesAgainstMembers(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { hideWindow(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    InitScanGrid();
    KeepColumnShares(*fgScanEBU, kShares);
}

void frmScanEBUDb::InitScanGrid() {
    ListGrid& grid = *fgScanEBU;
    SetUpListGrid(grid, ColCount);
    for (int col = 0; col < ColCount; ++col) {
        SetGridColumn(grid, col, 0, kHeadings[col].alignment, Grid::CenterCenter,
                      QString::fromLatin1(kHeadings[col].text));
    }
    SetColumnShares(grid, kShares);
}

// Without a unionMembers hook there is no list to compare with: the findings are empty, the grid
// gets no data rows and the answer is false, the same as for a scan that finds nothing. gScanNames
// and gSelectedCounties must be filled before the call.
bool frmScanEBUDb::ScanNamesAgainstMembers() {
    InitScanGrid();
    const auto& members = GetMemberDataHooks().unionMembers;
    const std::vector<ScanFinding> findings =
        members ? ::ScanNamesAgainstMembers(gScanNames, members(), gSelectedCounties,
                                            optMatchSur->isChecked() ? ScanMode::SurnameOnly
                                                                     : ScanMode::InitialAndSurname)
                : std::vector<ScanFinding>();
    {
        const ListGrid::BulkWrite bulk(*fgScanEBU);
        // Row 0 is the heading, so finding i goes to row i + 1: three findings make four rows.
        fgScanEBU->setRows(int(findings.size()) + 1);
        for (size_t i = 0; i < findings.size(); ++i) {
            AddScanRow(int(i) + 1, findings[i]);
        }
    }
    if (fgScanEBU->rows() > 1) {
        fgScanEBU->setRow(1);
        fgScanEBU->setCol(0);
    }
    lblListOfMism->setText(findings.empty() ? QString() : QStringLiteral("List of Matches"));
    return !findings.empty();
}

// Red text marks the cell that a double-click applies: Number in a MemberMatch row, MemberName in
// a SurnameMismatch row. The red None under ClubNumber is not such a cell, as fgScanEBU_DblClick
// does nothing in that column.
void frmScanEBUDb::AddScanRow(int row, const ScanFinding& finding) {
    ListGrid& grid = *fgScanEBU;
    const NameRecord& name = finding.name;
    const MemberRecord& member = finding.member;
    auto write = [&](int col, const QString& text, const QColor& fore = QColor()) {
        grid.setTextMatrix(row, col, text);
        if (fore.isValid()) {
            grid.setCellForeColor(row, col, fore);
        }
    };
    write(RegFirst, name.Firstname.trimmed());
    write(RegSur, name.Surname.trimmed());
    write(RegName, name.Firstname + QLatin1Char(' ') + name.Surname);
    grid.setCellBackColor(row, RegName, kCyan);
    grid.setCellBackColor(row, ClubNumber, kCyan);
    // A NoNumber finding fills the register side only, and the member columns stay blank.
    if (finding.kind == ScanRowKind::NoNumber) {
        write(ClubNumber, QStringLiteral("None"), kRed);
    } else {
        write(MemberFirst, member.firstname);
        write(MemberSur, member.surname);
        write(MemberName, member.firstname + QLatin1Char(' ') + member.surname,
              finding.kind == ScanRowKind::SurnameMismatch ? kRed : QColor());
        write(County, GetCountyName(member.countyCode));
        write(Number, member.number, finding.kind == ScanRowKind::MemberMatch ? kRed : QColor());
        write(Town, member.town);
        if (name.EBU_no.isEmpty()) {
            write(ClubNumber, QStringLiteral("None"), kRed);
        } else {
            write(ClubNumber, name.EBU_no);
        }
        write(Rank, QString::number(member.rankCode));
    }
    grid.setRowData(row, name.Names_key);
}

// Acts on the grid's current cell. Number and MemberName count only when red, while NotMember
// works on every data row. After a successful write all rows of that register row go, and the
// window closes once only the heading is left.
void frmScanEBUDb::fgScanEBU_DblClick() {
    ListGrid& grid = *fgScanEBU;
    const int row = grid.row();
    if (row < 1 || row >= grid.rows()) {
        return;
    }
    const int col = grid.col();
    const bool red = grid.cellForeColor() == kRed;
    const qint64 key = grid.rowData(row);
    ColumnValues values;
    // Red in this column occurs only in MemberMatch rows, where AddScanRow has also written Rank,
    // so the rank read here is filled in.
    if (col == Number && red) {
        values = {{QStringLiteral("EBU_no"), grid.textMatrix(row, Number).trimmed()},
                  {QStringLiteral("EBU_member"), 1},
                  {QStringLiteral("Print_cert"), 0},
                  {QStringLiteral("Rank_code"), grid.textMatrix(row, Rank).trimmed().toInt()}};
    } else if (col == NotMember) {
        values = {{QStringLiteral("EBU_no"), QString()},
                  {QStringLiteral("EBU_member"), 0},
                  {QStringLiteral("Print_cert"), 1}};
    } else if (col == MemberName && red) {
        // The rename does its own writing, so values stays empty and the general update below is
        // skipped.
        if (!UpdateName(grid.textMatrix(row, RegFirst), grid.textMatrix(row, RegSur),
                        grid.textMatrix(row, MemberFirst), grid.textMatrix(row, MemberSur), key)) {
            return;
        }
    } else {
        return;
    }
    // The :: picks the global UpdateName, which writes column values; without it the class's own
    // UpdateName would be meant.
    if (!values.empty() && !::UpdateName(values, key)) {
        return;  // logged by the executor; the finding stays to be tried again
    }
    RemoveSameNames(key);
    if (grid.rows() == 1) {
        hideWindow();
    }
}

bool frmScanEBUDb::UpdateName(const QString& oldFirst, const QString& oldSur, const QString& first,
                              const QString& sur, qint64 namesKey) {
    // The new first name is also written as Nickname, so the test looks for all three values
    // within the current club. Case is ignored: a row ANN LEE with the nickname ANN blocks a
    // rename to Ann Lee.
    const auto duplicate = DbScalar(
        QStringLiteral("select count(*) from tblNames where upper(Firstname) = upper(?) and "
                       "upper(Surname) = upper(?) and upper(Nickname) = upper(?) and Club_key = ?"),
        ScoreDb, {first, sur, first, gCurrentClubKey});
    if (duplicate && duplicate->toLongLong() > 0) {
        MsgBox(QStringLiteral("This name is already in the Names database"));
        return false;
    }
    // The register row and the event lists change in one transaction, and each return before
    // commit() gives up both changes. It is opened after the duplicate test, so the message box
    // above does not wait with a transaction open.
    DbTransaction transaction(ScoreDb);
    if (!transaction.isActive() || !::UpdateName({{QStringLiteral("Firstname"), first},
                                                  {QStringLiteral("Surname"), sur},
                                                  {QStringLiteral("Nickname"), first}},
                                                 namesKey)) {
        return false;
    }
    // The event lists are changed by old and new name, not by key, so there is nothing to carry
    // over when the two full names are equal.
    if (oldFirst + QLatin1Char(' ') + oldSur != first + QLatin1Char(' ') + sur) {
        WaitCursor wait;
        if (!RenamePlayerAcrossEvents(oldFirst, oldSur, first, sur)) {
            return false;  // the register row keeps its name with the lists
        }
    }
    return transaction.commit();
}

// Goes from the last row up because a removal moves the rows below it up by one: with matches in
// rows 2 and 3, going down would remove row 2 and then step past the other match, now in row 2
// itself. Row 0 is the heading and stays.
void frmScanEBUDb::RemoveSameNames(qint64 namesKey) {
    ListGrid& grid = *fgScanEBU;
    for (int row = grid.rows() - 1; row >= 1; --row) {
        if (grid.rowData(row) == namesKey) {
            grid.removeGridRow(row);
        }
    }
}

// m_hiding stays true through hide() and done(), so a close event that arrives meanwhile does not
// reach EndProgram. Exit and the last applied finding both leave this way.
void frmScanEBUDb::hideWindow() {
    m_hiding = true;
    hide();
    done(QDialog::Accepted);
    m_hiding = false;
}

// Returning true ends the event here, so the grid does not handle the double-click as well and the
// heading shows no other tip.
bool frmScanEBUDb::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fgScanEBU->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        fgScanEBU_DblClick();
        return true;
    }
    if (watched == fgScanEBU->horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        showHeadingTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Each heading explains its column; the cells have no tip.
void frmScanEBUDb::showHeadingTip(QHelpEvent* help) {
    QHeaderView* header = fgScanEBU->horizontalHeader();
    const int col = header->logicalIndexAt(help->pos());
    const QString tip =
        col >= 0 && col < ColCount ? QString::fromLatin1(kHeadings[col].tooltip) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, header->viewport());
    }
}

void frmScanEBUDb::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (!m_hiding) {
        EndProgram();  // the close box ends the program, as for a work window
    }
}
