/*
 * Asks for one number of days and acts on it when OK is pressed. The mode of the owning window
 * decides what happens: either the number is handed to that window and its events are reloaded, or
 * it is stored in the club's record. The dialog works on the window through a plain pointer, so
 * the window must stay alive until the dialog closes.
 */
#include "admin/frmDisplayEvents.h"

#include "admin/AdminEvents.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

double LeadingNumber(const QString& text) {
    // Takes the longest number at the start and ignores what follows: "30 days" gives 30, "-2.5x"
    // gives -2.5 and ".5" gives 0.5. The expression is static, so it is built only once.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = number.match(text.trimmed());
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

frmDisplayEvents::frmDisplayEvents(frmP2PAdmin* admin)
    : QDialog(admin),
      txtDisplayEvents(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      m_admin(admin) {
    setObjectName(QStringLiteral("frmDisplayEvents"));
    // Asking for a title alone leaves the close box out, in keeping with the empty reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    txtDisplayEvents->setObjectName(QStringLiteral("txtDisplayEvents"));
    txtDisplayEvents->setAlignment(Qt::AlignCenter);
    txtDisplayEvents->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                      16);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* label = new QLabel(QStringLiteral("Display Events for"), this);
    label->setObjectName(QStringLiteral("lblDispEv"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* days = new QLabel(QStringLiteral("days"), this);
    days->setObjectName(QStringLiteral("lblDispEv2"));
    auto* line = new QHBoxLayout;
    line->addWidget(label, 1);
    line->addWidget(txtDisplayEvents);
    line->addWidget(days, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    // The box starts with the club's stored setting in every mode, even if the open window is
    // using another interval.
    txtDisplayEvents->setText(GetClubValue(gCurrentClubKey, QStringLiteral("Display_events")));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    adjustSize();
    CentreForm(this);
}

void frmDisplayEvents::cmdOK_Click() {
    const QString text = txtDisplayEvents->text().trimmed();
    // No text is refused: one without a leading number counts as 0 and is then brought into range
    // by the clamp.
    const int days = ClampDisplayInterval(LeadingNumber(text));
    if (m_admin->mode != frmP2PAdmin::Mode::P2P) {
        m_admin->diDisplayInterval = days;
        m_admin->loadEvents();
        // Lets the refilled grid repaint before the dialog closes.
        QApplication::processEvents();
    } else if (text != GetClubValue(gCurrentClubKey, QStringLiteral("Display_events"))) {
        // Reached only in pay-to-play mode, where loadEvents does not use diDisplayInterval. Text
        // equal to the stored value causes neither a write nor a message.
        UpdateClub({{QStringLiteral("Display_events"), days}}, gCurrentClubKey);
        MsgBox(QStringLiteral(
            "In order for this change to take effect please exit and then re-enter this screen."));
    }
    done(QDialog::Accepted);
}
