/*
 * Lists the national members who match a searched name and passes the chosen one back through the
 * gLookup globals. The caller fills the input globals first; the constructor then starts timYuk,
 * whose tick runs the first search. An empty result goes to cmdNotFound_Click, which may widen the
 * search once, over the same list or, for an online lookup, by a new request from timNotFound.
 * Double-clicking a Details cell fetches more into its row, and cmdSelHigh_Click copies cells of
 * the current row out. m_closed tells code resuming after a request that the window has been
 * closed.
 */
#include "national/frmEBUMemberLookup.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/ListGridHelpers.h"
#include "core/WaitCursor.h"
#include "core/WindowChain.h"
#include "names/NamesHooks.h"
#include "national/GridShares.h"
#include "national/MemberCandidates.h"
#include "national/MemberServiceClient.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QColor kRed(255, 0, 0);
// Whole-number division makes the opening size 660 by 476. The height is also the floor below
// which FitLookupWindow leaves the window alone.
constexpr int kOpeningWidth = 9900 / 15;
constexpr int kOpeningHeight = 7150 / 15;

// The order is shared by position with the shares in sharesFor, the headings in InitLookupGrid and
// the texts in AddLookupRow, so a new column needs an entry at the same place in each. ColCount
// must stay last.
enum Col {
    First,
    Sur,
    Name,
    SearchedFirst,
    SearchedSur,
    PostCode,
    Club,
    Town,
    Number,
    RankCode,
    RankName,
    Details,
    ColCount
};

bool isEnglish(const QString& body) {
    return body == QLatin1String("EBU");
}
bool namesRankFromList(const QString& body) {
    return body == QLatin1String("EBU") || body == QLatin1String("WBU");
}

// The shares add up to 1 for each body, as only Club and Town trade width: 0.16 + 0.22, 0.26 +
// 0.12 and 0.38 + 0 all make 0.38. PostCode and RankCode have no share, yet cmdSelHigh_Click reads
// them from the row.
std::vector<double> sharesFor(const QString& body) {
    std::vector<double> shares = {0, 0, 0.22, 0, 0, 0, 0.16, 0.22, 0.10, 0, 0.25, 0.05};
    if (body == QLatin1String("WBU") || body == QLatin1String("SBU")) {
        shares[Club] = 0.26;
        shares[Town] = 0.12;
    } else if (body == QLatin1String("NZB") || body == QLatin1String("ABF")) {
        shares[Club] = 0.38;
        shares[Town] = 0;
    }
    return shares;
}

QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

QString noNumberText() {
    return ReplaceUnionName(gCurrentClubKey, QStringLiteral("No EBU number found for ")) +
           gLookupFirstname + QLatin1Char(' ') + gLookupSurname;
}
}  // namespace

// m_shares is computed from m_union, so m_union must stay declared before it: members are
// initialised in declaration order.
frmEBUMemberLookup::frmEBUMemberLookup(QWidget* parent)
    : QDialog(parent),
      lblInstr(label(QStringLiteral("Double click name to select"), this)),
      lblDetSel(label(QStringLiteral("Double click "), this)),
      lblQ(label(QStringLiteral("?"), this)),
      lblViewDet(label(QStringLiteral("to view details"), this)),
      lblRetrDet(label(QStringLiteral("Retrieving Details..."), this)),
      cmdNotFound(new QPushButton(QStringLiteral("Not Found"), this)),
      cmdSelHigh(new QPushButton(QStringLiteral("Select"), this)),
      fgEBUMemberLookup(new ListGrid(this)),
      txtDetails(new QPlainTextEdit(this)),
      cmdCloseText(new QPushButton(QStringLiteral("Close"), this)),
      m_union(GetClubUnion(gCurrentClubKey)),
      m_shares(sharesFor(m_union)) {
    setObjectName(QStringLiteral("frmEBUMemberLookup"));
    setWindowTitle(m_union + QStringLiteral(" Member Lookup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    fgEBUMemberLookup->setObjectName(QStringLiteral("fgEBUMemberLookup"));
    cmdNotFound->setObjectName(QStringLiteral("cmdNotFound"));
    cmdSelHigh->setObjectName(QStringLiteral("cmdSelHigh"));
    cmdCloseText->setObjectName(QStringLiteral("cmdCloseText"));
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    txtDetails->setReadOnly(true);
    txtDetails->hide();
    cmdCloseText->hide();
    lblRetrDet->hide();
    QFont bold = lblQ->font();
    bold.setBold(true);
    lblQ->setFont(bold);
    QPalette redText = lblQ->palette();
    redText.setColor(QPalette::WindowText, kRed);
    lblQ->setPalette(redText);
    lblRetrDet->setAutoFillBackground(true);
    QPalette warning = lblRetrDet->palette();
    warning.setColor(QPalette::Window, kRed);
    warning.setColor(QPalette::WindowText, Qt::white);
    lblRetrDet->setPalette(warning);
    QPalette redButton = cmdCloseText->palette();
    redButton.setColor(QPalette::Button, kRed);
    cmdCloseText->setPalette(redButton);
    // Details are fetched only for online candidates, so the hint about "?" is hidden otherwise.
    for (QLabel* online : {lblDetSel, lblQ, lblViewDet}) {
        online->setVisible(gLookupFromNameEdit);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(lblInstr);
    top->addSpacing(20);
    top->addWidget(lblDetSel);
    top->addWidget(lblQ);
    top->addWidget(lblViewDet);
    top->addStretch();
    top->addWidget(lblRetrDet);
    top->addStretch();
    top->addWidget(cmdNotFound);
    top->addWidget(cmdSelHigh);
    auto* details = new QVBoxLayout;
    details->addWidget(cmdCloseText, 0, Qt::AlignHCenter);
    details->addWidget(txtDetails, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fgEBUMemberLookup, 1);
    layout->addLayout(details, 1);

    SetFormBackColour(this, QColor(152, 251, 152));
    resize(kOpeningWidth, kOpeningHeight);
    CentreForm(this);
    gLookupWidened = false;

    // Mouse events of an item view arrive at its viewport, so a filter on the grid itself would
    // not see the double clicks.
    fgEBUMemberLookup->viewport()->installEventFilter(this);
    connect(cmdNotFound, &QPushButton::clicked, this, [this] { cmdNotFound_Click(); });
    connect(cmdSelHigh, &QPushButton::clicked, this, [this] { cmdSelHigh_Click(); });
    connect(cmdCloseText, &QPushButton::clicked, this, [this] { cmdCloseText_Click(); });
    // The first search waits for the event loop: it may show a message or close the window, which
    // must not happen before the caller has begun to run the dialog. FitLookupWindow also needs a
    // visible window.
    timYuk.setSingleShot(true);
    timYuk.setInterval(1);
    connect(&timYuk, &QTimer::timeout, this, [this] {
        if (!FindMemberCandidates()) {
            cmdNotFound_Click();
        }
    });
    timNotFound.setSingleShot(true);
    timNotFound.setInterval(1);
    // The widened online search. The hook is handed gLookupResults, the list FindMemberCandidates
    // then reads. gLookupWidened is already true by now, so another empty result ends in the
    // closing message instead of a second question.
    connect(&timNotFound, &QTimer::timeout, this, [this] {
        InitLookupGrid();
        const auto& search = GetMemberDataHooks().searchMembersByName;
        if (search) {
            search(this, gLookupResults, gLookupSurname, gLookupFirstname);
        }
        if (!FindMemberCandidates()) {
            cmdNotFound_Click();
        }
    });
    InitLookupGrid();
    KeepColumnShares(*fgEBUMemberLookup, m_shares);
    timYuk.start();
}

// Resets the source, so the next lookup uses the body's list unless its caller sets the flag
// again.
frmEBUMemberLookup::~frmEBUMemberLookup() {
    gLookupFromNameEdit = false;
}

void frmEBUMemberLookup::InitLookupGrid() {
    ListGrid& grid = *fgEBUMemberLookup;
    SetUpListGrid(grid, ColCount);
    QString clubHeading = QStringLiteral("Home Club");
    if (isEnglish(m_union)) {
        clubHeading = QStringLiteral("Affiliation County");
    }
    const QStringList headings = {QString(),
                                  QString(),
                                  QStringLiteral("Name"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Club Player Name"),
                                  clubHeading,
                                  QStringLiteral("Post Town"),
                                  QStringLiteral("Number"),
                                  QStringLiteral("Club No."),
                                  m_union + QStringLiteral(" Rank"),  // the club's body
                                  QString()};
    for (int col = 0; col < ColCount; ++col) {
        SetGridColumn(grid, col, 0, col == RankCode ? Grid::RightCenter : Grid::LeftCenter,
                      Grid::LeftCenter, headings.at(col));
    }
    SetColumnShares(grid, m_shares);
}

bool frmEBUMemberLookup::FindMemberCandidates() {
    InitLookupGrid();
    // Stands in for the list when the hook is not set; being static, it outlives the reference
    // bound to it.
    static const std::vector<MemberRecord> kNone;
    const auto& unionMembers = GetMemberDataHooks().unionMembers;
    const std::vector<MemberRecord>& members =
        gLookupFromNameEdit ? gLookupResults : (unionMembers ? unionMembers() : kNone);
    // The agreeing first names come first; the two groups follow each other without the blank
    // row between them, which looked like a member missing from the list.
    const auto rows = ::FindMemberCandidates(members, gLookupFirstname, gLookupSurname,
                                             gLookupApiScope.code, !gLookupScope.isEmpty());
    // Entries without a value are skipped: two matches, a gap and one more match give 3 members
    // and a grid of 4 rows with the heading. The pointers lead into rows, which must stay alive
    // and unchanged until the grid is written.
    std::vector<const MemberRecord*> listed;
    for (const std::optional<MemberRecord>& row : rows) {
        if (row) {
            listed.push_back(&*row);
        }
    }
    {
        const ListGrid::BulkWrite bulk(*fgEBUMemberLookup);
        fgEBUMemberLookup->setRows(int(listed.size()) + 1);
        for (size_t i = 0; i < listed.size(); ++i) {
            AddLookupRow(int(i) + 1, *listed[i]);
        }
    }
    FitLookupWindow();
    if (listed.empty()) {
        return false;
    }
    SelectLookupRow(1);
    return true;
}

// An EBU member is placed by county, one of another body by club. PostCode starts empty until
// LoadDetails fills it, and "?" in Details marks an online row whose details have not been
// fetched.
void frmEBUMemberLookup::AddLookupRow(int row, const MemberRecord& member) {
    ListGrid& grid = *fgEBUMemberLookup;
    const QString club =
        isEnglish(m_union) ? GetCountyName(member.countyCode) : GetUnionClubName(member.clubCode);
    const QString rank =
        namesRankFromList(m_union) ? GetRankSymbol(member.rankCode) : member.rankText;
    const QStringList texts = {member.firstname,
                               member.surname,
                               member.firstname + QLatin1Char(' ') + member.surname,
                               gLookupFirstname.trimmed(),
                               gLookupSurname.trimmed(),
                               QString(),
                               club,
                               member.town,
                               member.number,
                               QString::number(member.rankCode),
                               rank,
                               gLookupFromNameEdit ? QStringLiteral("?") : QString()};
    for (int col = 0; col < ColCount; ++col) {
        grid.setTextMatrix(row, col, texts.at(col));
    }
    if (gLookupFromNameEdit) {
        grid.setCellForeColor(row, Details, kRed);
    }
    grid.setRowData(row, gLookupNamesKey);
}

void frmEBUMemberLookup::SelectLookupRow(int row) {
    ListGrid& grid = *fgEBUMemberLookup;
    grid.setRow(row);
    grid.setCol(0);
    grid.setRowSel(row);
    grid.setColSel(Number);
}

// The window grows with its rows, up to the screen it stands on.
void frmEBUMemberLookup::FitLookupWindow() {
    if (!isVisible()) {
        return;  // not laid out yet: its sizes mean nothing
    }
    ListGrid& grid = *fgEBUMemberLookup;
    const int rowsHeight = grid.horizontalHeader()->height() + grid.verticalHeader()->length();
    // What surrounds the grid keeps its height. A window 476 high with a grid of 400 and rows of
    // 600 needs 476 - 400 + 600 + 10 = 686. A smaller need changes nothing, so the window grows
    // here but never shrinks.
    const int needed = height() - grid.height() + rowsHeight + 10;
    if (needed <= kOpeningHeight || needed <= height()) {
        return;
    }
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    setGeometry(FitInside(QRect(geometry().topLeft(), QSize(width(), needed)), area));
}

// Serves both the button and an empty search. The first call asks whether to widen; a later one,
// or a scope of "ALL", reports the failure and closes with member number 0.
void frmEBUMemberLookup::cmdNotFound_Click() {
    if (gLookupScope == QLatin1String("ALL") || gLookupWidened) {
        gLookupMemberNo = 0;
        MsgBox(noNumberText());
        closeWindow();
        return;
    }
    gLookupWidened = true;
    const QString question =
        noNumberText() +
        QStringLiteral(".\r\n\r\nDo you wish to widen the search to all regions/areas/counties?");
    if (MsgBox(question, MsgStyle::Question | MsgStyle::YesNo) != MsgResult::Yes) {
        gLookupMemberNo = 0;
        closeWindow();
        return;
    }
    // Both change together: the code "ALL" lifts the county limit, and the cleared scope turns the
    // last argument of the candidate search to false.
    gLookupApiScope = {QStringLiteral("ALL"), QStringLiteral("ALL")};
    gLookupScope.clear();
    if (gLookupFromNameEdit) {
        timNotFound.start();
        return;
    }
    if (!FindMemberCandidates()) {
        gLookupMemberNo = 0;
        MsgBox(noNumberText());
        closeWindow();
    }
}

// Copies what the body's branch names; other globals keep their earlier values, and for a body
// outside these five nothing is copied. Cells are text, so a number that does not parse becomes 0,
// which means none.
void frmEBUMemberLookup::cmdSelHigh_Click() {
    ListGrid& grid = *fgEBUMemberLookup;
    const int row = grid.row();
    // The blank row between the two groups (or an empty grid) holds no member.
    if (row >= 1 && row < grid.rows() && !grid.textMatrix(row, Number).trimmed().isEmpty()) {
        auto cell = [&](int col) { return grid.textMatrix(row, col).trimmed(); };
        if (m_union == QLatin1String("EBU")) {
            gLookupMemberNo = cell(Number).toLongLong();
            gLookupRankCode = cell(RankCode).toInt();
            gLookupPostCode = cell(PostCode);
        } else if (m_union == QLatin1String("WBU")) {
            gLookupMemberNo = cell(Number).toLongLong();
            gLookupPostCode = cell(Town);
            gLookupClub = cell(Club);
        } else if (m_union == QLatin1String("SBU") || m_union == QLatin1String("ABF") ||
                   m_union == QLatin1String("NZB")) {
            gLookupMemberNo = cell(Number).toLongLong();
            gLookupRankCode = cell(RankCode).toInt();
            gLookupPostCode = cell(Town);
            gLookupClub = cell(Club);
            gLookupRankName = cell(RankName);
        }
    }
    closeWindow();
}

// A double click outside the Details column only marks the row; taking the member still needs
// cmdSelHigh.
void frmEBUMemberLookup::fgEBUMemberLookup_DblClick() {
    ListGrid& grid = *fgEBUMemberLookup;
    const int row = grid.row();
    if (row < 1 || row >= grid.rows()) {
        return;
    }
    if (grid.col() == Details && gLookupFromNameEdit && !grid.textMatrix(row, Details).isEmpty()) {
        LoadDetails(row);
        if (m_closed || grid.textMatrix(row, Details) == QLatin1String("?")) {
            return;  // closed meanwhile, or the details could not be had
        }
        // Skips the first 7 characters: "abcdefghij" would show as "hij", and a text of 7 or fewer
        // as nothing.
        txtDetails->setPlainText(grid.textMatrix(row, Details).mid(7));
        txtDetails->show();
        cmdCloseText->show();
        // The text takes the grid's place, and both buttons stay disabled until
        // cmdCloseText_Click, so nothing is chosen from a hidden list.
        fgEBUMemberLookup->hide();
        cmdSelHigh->setEnabled(false);
        cmdNotFound->setEnabled(false);
        return;
    }
    SelectLookupRow(row);
}

// Fetches one member's details into the row. The member number must convert and Details must still
// hold "?", so a fetched row is not requested twice, while a failed request leaves the "?" and can
// be tried again.
void frmEBUMemberLookup::LoadDetails(int row) {
    ListGrid& grid = *fgEBUMemberLookup;
    cmdNotFound->setEnabled(false);
    lblRetrDet->show();
    const auto& getDetails = GetMemberDataHooks().getMemberDetails;
    const std::optional<QString> number = MemberApiNumber(grid.textMatrix(row, Number));
    if (!grid.textMatrix(row, Name).isEmpty() && number &&
        grid.textMatrix(row, Details) == QLatin1String("?") && getDetails) {
        MemberDetails details;
        bool fetched = false;
        {
            WaitCursor wait;
            fetched = getDetails(*number, details, true, false);
        }
        // A window closed while the request ran writes nothing.
        if (m_closed) {
            return;
        }
        if (fetched) {
            // Town becomes, for example, "Town (AB1 2CD)". The post code is also kept apart in its
            // own column, which the EBU branch of cmdSelHigh_Click reads.
            grid.setTextMatrix(
                row, Town,
                details.town + QStringLiteral(" (") + details.postCode + QLatin1Char(')'));
            grid.setTextMatrix(row, PostCode, details.postCode);
            grid.setTextMatrix(row, RankName, details.rankName);
            grid.setTextMatrix(row, Club, GetCountyName(details.countyCode));
            grid.setTextMatrix(row, Details, details.detailsText);
            bool whole = false;
            const int code = details.rankCode.trimmed().toInt(&whole);
            // A code of 0 or more is used as it is: "7" gives 7. Otherwise the name decides: "-3"
            // or an empty code is looked up by rank name, or gives 0 when there is no name either.
            grid.setTextMatrix(row, RankCode,
                               QString::number(whole && code >= 0 ? code
                                               : details.rankName.isEmpty()
                                                   ? 0
                                                   : GetRankCodeOfName(details.rankName)));
        }
    }
    // While the details text is open, cmdCloseText_Click brings the button back instead.
    if (!txtDetails->isVisible()) {
        cmdNotFound->setEnabled(true);
    }
    lblRetrDet->hide();
}

// Undoes the switch made in fgEBUMemberLookup_DblClick. A visible lblRetrDet means a request is
// still running; LoadDetails then enables cmdNotFound at its end.
void frmEBUMemberLookup::cmdCloseText_Click() {
    txtDetails->clear();
    txtDetails->hide();
    cmdCloseText->hide();
    fgEBUMemberLookup->show();
    SelectLookupRow(fgEBUMemberLookup->row());
    cmdSelHigh->setEnabled(true);
    cmdNotFound->setEnabled(!lblRetrDet->isVisible());
}

// The result is Accepted with or without a member, so the caller must judge by gLookupMemberNo.
// Stopping the timers keeps a pending search from running on a closed window.
void frmEBUMemberLookup::closeWindow() {
    m_closed = true;
    timYuk.stop();
    timNotFound.stop();
    hide();
    done(QDialog::Accepted);
}

// Returning true keeps the view from handling the double click itself; all other events go on to
// QDialog.
bool frmEBUMemberLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fgEBUMemberLookup->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        fgEBUMemberLookup_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEBUMemberLookup::reject() {
    // Set before the abort, so a LoadDetails that resumes because of it finds the window closed
    // and leaves the grid alone.
    m_closed = true;
    timYuk.stop();
    timNotFound.stop();
    AbortMemberServiceRequest();
    QDialog::reject();
}
