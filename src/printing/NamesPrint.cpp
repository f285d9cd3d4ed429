/*
 * Prints the names window's grid as a list in two blocks a page, after asking which players and
 * which numbers to show. PrintNamesList runs the steps in order: the options dialog, the choice of
 * printer, the page setup, the print job, the reading of the list, and the drawing by
 * DrawNamesList. The dialog answers through public flags, copied into a NamesPrintChoices before
 * it is destroyed. The drawing knows nothing of the dialog or the printer and takes just the
 * choices, the grid, the club name and a surface.
 */
#include "printing/NamesPrint.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/PrinterChoice.h"
#include "names/frmNames.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"
#include "printing/PrintFrame.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Counted in grid rows, not in printed lines: a block in which some rows are left out is simply
// shorter.
constexpr int kRowsPerBlock = 55;
constexpr int kSecondBlockOffset = 4500;

// Adding the button to the frame's layout makes the group box its parent. Radio buttons with the
// same parent exclude each other, so the two groups keep separate choices.
QRadioButton* Option(const QString& caption, const char* name, QVBoxLayout* frame) {
    auto* option = new QRadioButton(caption);
    option->setObjectName(QString::fromLatin1(name));
    frame->addWidget(option);
    return option;
}

QGroupBox* Frame(const char* name, QVBoxLayout*& layout) {
    auto* frame = new QGroupBox;
    frame->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(frame);
    return frame;
}

// Prints a number right-aligned in a field as wide as widest that starts at left.
void PrintNumberField(PrintSurface& target, double left, double y, const QString& number,
                      const QString& widest) {
    const QString text = number.trimmed().isEmpty() ? QStringLiteral(" ") : number;
    // In a field 600 wide a number 400 wide is moved 200 to the right. A number wider than the
    // field would give a negative shift; it starts at left instead and runs over on the right.
    const double shift = std::max(0.0, target.TextWidth(widest) - target.TextWidth(text));
    target.CurrentX = left + shift;
    target.CurrentY = y;
    target.PrintOn(text);
}

QString FittedName(PrintSurface& target, const QString& name) {
    QString text = name;
    // The limit is measured in the font now set, so the font must be chosen before the call. It
    // keeps a long name in the left block from running into the right one, which starts 4500 twips
    // further on.
    const double widest = target.TextWidth(QString(20, QLatin1Char('w')));
    while (!text.isEmpty() && target.TextWidth(text) > widest) text.chop(1);
    return text;
}

bool IsRowEmpty(const ListGrid& names, int row) {
    return names.textMatrix(row, 0).isEmpty() && names.textMatrix(row, 1).isEmpty() &&
           names.textMatrix(row, 2).isEmpty();
}

// The offsets 600, 1000 and 1600 are repeated in DrawNameLine and have to be changed in both, or
// the headings no longer stand over their columns.
void DrawBlockHeader(PrintSurface& target, const NamesPrintChoices& choices, double left,
                     double headerY) {
    target.SetBold(true);
    if (choices.memberNumbers && choices.playerIds) {
        PrintAt(target, left, headerY, QStringLiteral("EBU No"));
        PrintAt(target, left + 1000, headerY, QStringLiteral(" ID"));
        PrintAt(target, left + 1600, headerY, QStringLiteral("Name"));
    } else if (choices.memberNumbers) {
        PrintAt(target, left, headerY, QStringLiteral("EBU No"));
        PrintAt(target, left + 1000, headerY, QStringLiteral("Name"));
    } else if (choices.playerIds) {
        PrintAt(target, left, headerY, QStringLiteral(" ID"));
        PrintAt(target, left + 600, headerY, QStringLiteral("Name"));
    }
    target.SetBold(false);
}

void DrawNameLine(PrintSurface& target, const NamesPrintChoices& choices, const ListGrid& names,
                  int row, double left, double y) {
    // The two parts are joined before the cut, so a name that is too long loses the end of column
    // 0 first.
    const QString name = FittedName(
        target, names.textMatrix(row, 1) + QStringLiteral(",  ") + names.textMatrix(row, 0));
    double nameX = left;
    if (choices.memberNumbers && choices.playerIds) {
        PrintNumberField(target, left, y, names.textMatrix(row, 3), QStringLiteral("999999"));
        PrintNumberField(target, left + 1000, y, names.textMatrix(row, 5), QStringLiteral("999"));
        nameX = left + 1600;
    } else if (choices.memberNumbers) {
        PrintNumberField(target, left, y, names.textMatrix(row, 3), QStringLiteral("999999"));
        nameX = left + 1000;
    } else {
        // Reached with only player ids chosen, since DrawNamesList skips the rows when neither
        // kind of number is wanted.
        PrintNumberField(target, left, y, names.textMatrix(row, 5), QStringLiteral("999"));
        nameX = left + 600;
    }
    PrintAt(target, nameX, y, name);
}

}  // namespace

frmNamesPrint::frmNamesPrint(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmNamesPrint"));
    setWindowTitle(QStringLiteral("Print Names"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(191, 255, 255));
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    setFont(font);

    auto* title = new QLabel(QStringLiteral("Choose Print Options"));
    title->setObjectName(QStringLiteral("lblChooseOPt"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = font;
    big.setPointSize(12);
    title->setFont(big);
    QVBoxLayout* who = nullptr;
    QVBoxLayout* which = nullptr;
    QGroupBox* fraMemGuest = Frame("fraMemGuest", who);
    QGroupBox* fraEBUnoPl = Frame("fraEBUnoPl", which);
    optMembers = Option(QStringLiteral("Members"), "optMembers", who);
    optGuests = Option(QStringLiteral("Guests"), "optGuests", who);
    optAll = Option(QStringLiteral("All"), "optAll", who);
    optEBUNo = Option(QStringLiteral("EBU Number"), "optEBUNo", which);
    optPlayerId = Option(QStringLiteral("Player Id"), "optPlayerId", which);
    optBoth = Option(QStringLiteral("Both"), "optBoth", which);
    // Each group starts with a choice made, and a click can move it but not clear it, so OK gives
    // at least one kind of player and one kind of number.
    optMembers->setChecked(true);
    optEBUNo->setChecked(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(fraMemGuest, 1, 0);
    layout->addWidget(fraEBUnoPl, 1, 1);
    layout->addWidget(cmdCancel, 2, 0, Qt::AlignCenter);
    layout->addWidget(cmdOK, 2, 1, Qt::AlignCenter);
}

// The flags must be set before accept, because PrintNamesList reads them as soon as the modal run
// ends. All and Both each turn on two flags.
void frmNamesPrint::cmdOK_Click() {
    dbMembers = optMembers->isChecked() || optAll->isChecked();
    dbGuests = optGuests->isChecked() || optAll->isChecked();
    dbEBUNo = optEBUNo->isChecked() || optBoth->isChecked();
    dbPlayerId = optPlayerId->isChecked() || optBoth->isChecked();
    accept();
}

void frmNamesPrint::cmdCancel_Click() {
    dbCancel = true;
    reject();
}

void DrawNamesList(const NamesPrintChoices& choices, const ListGrid& names, const QString& clubName,
                   PrintSurface& target) {
    target.DrawWidth = 1;
    target.SetFontName(QStringLiteral("Arial"));
    target.SetBold(true);
    target.SetFontSize(14);
    PrintAt(target, 1000, 1000, clubName);
    target.CurrentX = 1000;
    target.CurrentY += 200;
    target.Print(QStringLiteral("List of names           ") +
                 QLocale().toString(Today(), QStringLiteral("d MMM yyyy")));
    target.CurrentY += 200;
    // Kept for the whole printout: the column headings of each block start at this height, on
    // later pages too, although the club name and date are drawn only on the first page.
    const double headerY = Twips(target.CurrentY);
    target.SetFontSize(10);
    // a register of a single name prints that name too
    if (names.rows() < 2)
        return;
    // Tells where the last block went: -1 for none yet, 0 for the left, 4500 for the right. A grid
    // of 121 rows has blocks starting at rows 1, 56 and 111, which go left, right, and left again
    // on a new page.
    int offset = -1;
    for (int first = 1; first < names.rows(); first += kRowsPerBlock) {
        if (offset == 0) {
            offset = kSecondBlockOffset;
        } else {
            if (offset > 0)
                target.NewPage();
            offset = 0;
        }
        const double left = 1000 + offset;
        DrawBlockHeader(target, choices, left, headerY);
        double y = headerY + target.TextHeight();
        for (int row = first; row < std::min(first + kRowsPerBlock, names.rows()); ++row) {
            // Column 6 holds Yes for a guest and is empty for a member.
            const bool guest = names.textMatrix(row, 6) == QLatin1String("Yes");
            const bool chosen = (choices.members && names.textMatrix(row, 6).isEmpty()) ||
                                (choices.guests && guest);
            // A row left out does not move y, so the printed names close up without gaps.
            if (!chosen || IsRowEmpty(names, row) || (!choices.memberNumbers && !choices.playerIds))
                continue;
            DrawNameLine(target, choices, names, row, left, y);
            y += target.TextHeight();
        }
    }
}

void PrintNamesList(QWidget* namesForm) {
    auto* form = qobject_cast<frmNames*>(namesForm);
    if (!form)
        return;
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    NamesPrintChoices choices;
    {
        // The inner block destroys the dialog before the printer is asked for; only the copied
        // choices outlive it.
        frmNamesPrint dialog(namesForm);
        // closed by its close box, the dialog counts as cancelled: nothing is printed
        if (RunModal(dialog) != QDialog::Accepted || dialog.dbCancel)
            return;
        choices = {dialog.dbMembers, dialog.dbGuests, dialog.dbEBUNo, dialog.dbPlayerId};
    }
    QCoreApplication::processEvents();
    if (GetPrinter(namesForm) < 1)
        return;
    // Comes after GetPrinter, so that it applies to the printer chosen, and before the job,
    // because the page must be set when painting begins.
    SetPrinterPage(false);
    PrintJob job;
    if (!job.Started()) {
        ReportError(QStringLiteral("NamesPrint"),
                    AppError{QStringLiteral("The printer could not be opened."), 482});
        return;
    }
    // DrawNamesList goes by the rows the grid holds, so the list is read before it is drawn.
    form->ReadWholeList();
    DrawNamesList(choices, *form->fgNames,
                  GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")), job.Surface());
}
