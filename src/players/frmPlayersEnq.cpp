/*
 * Asks how big an event is before its players are set up, and writes the answer to that event. The
 * dialog builds every control first, then hides, disables and preselects them according to the
 * kind of event. Leaving the number box fills in the pair counts, which can then be lowered by
 * hand for a missing pair. OK checks the numbers again, and in results-only mode it also creates
 * the players or teams. The caller learns only whether the dialog was accepted; by then the event
 * has been updated.
 */
#include "players/frmPlayersEnq.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementParams.h"
#include "platform/Ui.h"
#include "players/PlayerGrid.h"
#include "players/PlayerSave.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Three characters at most, so a number typed here cannot overflow toInt.
    box->setMaxLength(3);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    return box;
}

// Waits for the message to be answered before moving the focus, so the cursor ends up in the box
// to correct.
void warn(const QString& text, QWidget* focus)
{
    MsgBox(text, MsgStyle::OkOnly | MsgStyle::Exclamation);
    focus->setFocus();
}

}  // namespace

frmPlayersEnq::frmPlayersEnq(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayersEnq"));
    // With only the title hint asked for, the window has no close button, which leaves OK, Cancel
    // and Esc as the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Taken once, so every later read and write in this dialog uses the same event even if the
    // global changes.
    m_eventKey = gCurrentEventKey;
    buildControls();
    formLoad();
}

void frmPlayersEnq::buildControls()
{
    setStyleSheet(QStringLiteral("QDialog, QGroupBox, QRadioButton { background-color: rgb(152,251,152); }"));
    lblNoOfTables = new QLabel(QStringLiteral("No. of Tables"), this);
    txtNoOfTables = numberBox(this, "txtNoOfTables");
    lblWinners = new QLabel(QStringLiteral("Winners"), this);
    cboWinners = new QComboBox(this);
    cboWinners->setObjectName(QStringLiteral("cboWinners"));
    auto* top = new QFormLayout;
    top->addRow(lblNoOfTables, txtNoOfTables);
    top->addRow(lblWinners, cboWinners);

    fraResultsOnly = new QGroupBox(QStringLiteral("Results Only"), this);
    fraResultsOnly->setObjectName(QStringLiteral("fraResultsOnly"));
    lblNoNSPairs = new QLabel(QStringLiteral("No of NS Pairs - Input first"), fraResultsOnly);
    txtNoNSPairs = numberBox(fraResultsOnly, "txtNoNSPairs");
    lblNoPairs = new QLabel(QStringLiteral("No of Pairs"), fraResultsOnly);
    txtNoPairs = numberBox(fraResultsOnly, "txtNoPairs");
    fraScores = new QGroupBox(QStringLiteral("Scores"), fraResultsOnly);
    fraScores->setObjectName(QStringLiteral("fraScores"));
    // The options share fraScores as parent, which is what makes Qt keep them mutually exclusive.
    auto option = [this](const char* name, const QString& caption) {
        auto* o = new QRadioButton(caption, fraScores);
        o->setObjectName(QLatin1String(name));
        return o;
    };
    optNone = option("optNone", QStringLiteral("None"));
    optPercent = option("optPercent", QStringLiteral("%"));
    optIMPs = option("optIMPs", QStringLiteral("IMPs"));
    optVPs = option("optVPs", QStringLiteral("VPs"));
    auto* scores = new QHBoxLayout(fraScores);
    for (QRadioButton* o : {optNone, optPercent, optIMPs, optVPs}) {
        scores->addWidget(o);
    }
    auto* results = new QFormLayout(fraResultsOnly);
    results->addRow(lblNoNSPairs, txtNoNSPairs);
    results->addRow(lblNoPairs, txtNoPairs);
    results->addRow(fraScores);
    fraResultsOnly->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraResultsOnly);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's size hint, so it shrinks or grows as rows are hidden and
    // shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    txtNoOfTables->installEventFilter(this);
    connect(cboWinners, &QComboBox::currentTextChanged, this, &frmPlayersEnq::winnersChosen);
    connect(cmdOK, &QPushButton::clicked, this, &frmPlayersEnq::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPlayersEnq::cmdCancelClick);
}

// Must run after buildControls, as it adjusts the controls made there. Pairs events can score by
// percentage or IMPs; teams events by IMPs or VPs, with VPs the only unit besides None for SwissT.
void frmPlayersEnq::formLoad()
{
    m_kind = GetEventValue(m_eventKey, QStringLiteral("Event_qual"));
    m_pairs = IsPairsEvent(m_eventKey);
    m_resultsOnly = IsResultsOnly(m_eventKey);
    if (m_pairs) {
        // The first item added to the empty list becomes current, so winnersChosen already runs
        // here; the number box is still empty, and both pair boxes are cleared.
        cboWinners->addItems({QStringLiteral("Two"), QStringLiteral("One")});
        cboWinners->setCurrentIndex(0);
        optPercent->setChecked(true);
        optVPs->setEnabled(false);
    } else {
        lblNoOfTables->setText(QStringLiteral("No. of Teams"));
        lblWinners->hide();
        cboWinners->hide();
        optPercent->setEnabled(false);
        if (m_kind == QLatin1String("SwissT")) {
            optVPs->setChecked(true);
            optIMPs->setEnabled(false);
        } else {
            optIMPs->setChecked(true);
        }
        // The casts give the list one element type; labels and line edits together would not
        // deduce one.
        for (QWidget* w : {static_cast<QWidget*>(lblNoPairs), static_cast<QWidget*>(txtNoPairs),
                           static_cast<QWidget*>(lblNoNSPairs), static_cast<QWidget*>(txtNoNSPairs)}) {
            w->hide();
        }
    }
    fraResultsOnly->setVisible(m_resultsOnly);
    // Sized after the hiding, so that the form is centred at the size it will have.
    adjustSize();
    CentreForm(this);
}

// Leaving the number box checks it at once, so the pair counts follow the number typed.
bool frmPlayersEnq::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNoOfTables && event->type() == QEvent::FocusOut) {
        int tables = 0;
        // The count and the result are dropped: only the check and the refilled pair boxes matter
        // here, and the event still goes on to QDialog.
        validateTables(false, tables);
    }
    return QDialog::eventFilter(watched, event);
}

// Fills tables from the number box and returns whether it was accepted. With onOk false it also
// derives the pair counts: 12 tables give 24 pairs, 12 of them NS.
bool frmPlayersEnq::validateTables(bool onOk, int& tables)
{
    QString text = txtNoOfTables->text();
    const bool valid = IsNoOfTablesValid(txtNoOfTables, text, tables,
                                         m_pairs ? QStringLiteral("Tables") : QStringLiteral("Teams"),
                                         false, true, 0);
    txtNoOfTables->setText(text);
    // OK must stop here: refilling would turn a typed 23 pairs at 12 tables back into 24 and lose
    // the missing pair.
    if (!valid || onOk) {
        return valid;
    }
    // A note only; an odd number of teams is still accepted.
    if (m_kind == QLatin1String("SwissT") && !m_resultsOnly && IsOdd(tables)) {
        MsgBox(QStringLiteral("Please note that only long triples are supported"));
    }
    txtNoPairs->setText(QString::number(2 * tables));
    txtNoNSPairs->setText(QString::number(tables));
    return true;
}

// Shows the NS box only for two winners. Changing to One leaves the pair total as it is, while
// changing to Two refills both boxes from the number of tables, replacing anything typed.
void frmPlayersEnq::winnersChosen()
{
    const bool two = cboWinners->currentText() == QLatin1String("Two");
    lblNoNSPairs->setVisible(two);
    txtNoNSPairs->setVisible(two);
    if (!two) {
        return;
    }
    bool number = false;
    const int tables = txtNoOfTables->text().trimmed().toInt(&number);
    // Text that is no number leaves both boxes empty, as an empty number box does.
    txtNoNSPairs->setText(number ? QString::number(tables) : QString());
    txtNoPairs->setText(number ? QString::number(2 * tables) : QString());
}

// Accepts a full field or one exactly one pair short, and reports which pair is missing. A refusal
// warns and puts the focus on a box. nsPairs is set only for two winners.
bool frmPlayersEnq::IsNoPairsValid(const QString& winners, int tables, int& nsPairs, int& pairs,
                                   int& missingPair, QString& missingDirection)
{
    const QString nsText = txtNoNSPairs->text().trimmed();
    const QString pairsText = txtNoPairs->text().trimmed();
    // Cleared first, so a full field reports pair 0 and no direction.
    missingPair = 0;
    missingDirection.clear();
    if (winners == QLatin1String("One")) {
        if (pairsText.isEmpty()) {
            warn(QStringLiteral("Please enter number of Pairs"), txtNoPairs);
            return false;
        }
        if (!IsNonNegativeInteger(pairsText)) {
            warn(QStringLiteral("Invalid number of pairs"), txtNoPairs);
            return false;
        }
        pairs = pairsText.toInt();
        if (pairs == 2 * tables) {
            return true;
        }
        // With one winner the missing pair has the highest number: 19 pairs at 10 tables means
        // pair 20 is absent.
        if (pairs == 2 * tables - 1) {
            missingPair = 2 * tables;
            missingDirection = QStringLiteral("N/E");
            return true;
        }
        warn(QStringLiteral("Number of pairs must be between ") + QString::number(2 * tables - 1) +
                 QStringLiteral(" and ") + QString::number(2 * tables),
             txtNoPairs);
        return false;
    }
    if (nsText.isEmpty() || pairsText.isEmpty()) {
        warn(QStringLiteral("Please enter number of pairs"), nsText.isEmpty() ? txtNoNSPairs : txtNoPairs);
        return false;
    }
    if (!IsNonNegativeInteger(nsText) || !IsNonNegativeInteger(pairsText)) {
        warn(QStringLiteral("Invalid number of pairs"),
             !IsNonNegativeInteger(nsText) ? txtNoNSPairs : txtNoPairs);
        return false;
    }
    nsPairs = nsText.toInt();
    pairs = pairsText.toInt();
    if (nsPairs == tables && pairs == 2 * tables) {
        return true;
    }
    // Two winners, one pair short on the NS side: 9 NS and 19 in all at 10 tables gives missing
    // pair 10, N/S.
    if (nsPairs == tables - 1 && pairs == 2 * tables - 1) {
        missingPair = tables;
        missingDirection = QStringLiteral("N/S");
        return true;
    }
    // The same total with a full NS side puts the gap at E/W: 10 NS and 19 in all gives missing
    // pair 10, E/W.
    if (nsPairs == tables && pairs == 2 * tables - 1) {
        missingPair = tables;
        missingDirection = QStringLiteral("E/W");
        return true;
    }
    warn(QStringLiteral("Number of pairs must be between ") + QString::number(tables - 1) +
             QStringLiteral(" and ") + QString::number(tables),
         txtNoNSPairs);
    return false;
}

void frmPlayersEnq::cmdOKClick()
{
    int tables = 0;
    // A refused number of tables ends the dialog as cancelled, whereas a refused pair count in
    // okPairs keeps it open.
    if (!validateTables(true, tables)) {
        dbCancel = true;
        reject();
        return;
    }
    if (m_pairs) {
        okPairs(tables);
    } else {
        okTeams(tables);
    }
}

void frmPlayersEnq::okPairs(int tables)
{
    const QString winners = cboWinners->currentText();
    int nsPairs = 0;
    int pairs = 0;
    int missingPair = 0;
    QString missingDirection;
    if (m_resultsOnly) {
        // Checked before anything is written, so a refusal leaves the event unchanged.
        if (!IsNoPairsValid(winners, tables, nsPairs, pairs, missingPair, missingDirection)) {
            return;
        }
        // 99 stands for None, since VPs is disabled for pairs.
        const int scoring = optPercent->isChecked() ? 0 : optIMPs->isChecked() ? 1 : 99;
        UpdateEvent({{QStringLiteral("Scoring"), scoring}}, m_eventKey);
        MissRoverSetting missing;
        missing.missingPair = true;
        missing.number = missingPair;
        missing.direction = missingDirection;
        // At 10 tables, One passes 11 and Two passes 1, in step with the missing pair being 20 or
        // 10.
        CreateMitchellPlayers(m_eventKey, winners, 1, winners == QLatin1String("One") ? tables + 1 : 1, tables,
                              missing);
    }
    SetEventTables(m_eventKey, tables, winners);
    // Outside results-only mode the missing pair goes in as 0 with an empty direction.
    UpdateEvent({{QStringLiteral("Miss_rover_no"), missingPair},
                 {QStringLiteral("Miss_rover_dir"), missingDirection},
                 {QStringLiteral("Miss_or_rover"), 1},
                 {QStringLiteral("Winners"), winners}},
                m_eventKey);
    accept();
}

void frmPlayersEnq::okTeams(int tables)
{
    if (m_resultsOnly) {
        ColumnValues values;
        // With None chosen the two unit columns are left out of the update, and only Scoring is
        // written.
        if (optVPs->isChecked() || optIMPs->isChecked()) {
            const QString unit = optVPs->isChecked() ? QStringLiteral("VPs") : QStringLiteral("IMPs");
            values = {{QStringLiteral("Event_ovimps"), unit}, {QStringLiteral("Event_ivimps"), unit}};
        }
        values.emplace_back(QStringLiteral("Scoring"), m_kind == QLatin1String("SwissT") ? 4 : 3);
        UpdateEvent(values, m_eventKey);
        CreateTeams(m_eventKey, tables);
    }
    // For teams events the number typed is the number of teams, and it is stored as the number of
    // tables in both modes.
    UpdateEvent({{QStringLiteral("No_of_tables"), tables}}, m_eventKey);
    accept();
}

void frmPlayersEnq::cmdCancelClick()
{
    dbCancel = true;
    reject();
}

// Esc answers OK here, not Cancel.
void frmPlayersEnq::keyPressEvent(QKeyEvent* event)
{
    // Returns before the base class sees the key, because QDialog would reject on Esc.
    if (event->key() == Qt::Key_Escape) {
        cmdOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs the dialog modally and returns true only if it was accepted. Both tests count: closing the
// window by other means rejects it without setting dbCancel.
bool RunPlayersEnquiry(QWidget* eventForm)
{
    frmPlayersEnq dialog(eventForm);
    dialog.dbCancel = false;
    const int result = RunModal(dialog);
    return result == QDialog::Accepted && !dialog.dbCancel;
}
