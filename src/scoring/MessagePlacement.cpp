/*
 * Moves message boxes off a protected rectangle. An event filter on the whole application, in
 * place from construction to destruction, catches each QMessageBox as it is shown and has
 * PlaceClearOf work out its position.
 */
#include "scoring/MessagePlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>

namespace {
constexpr int kGap = 8;
}  // namespace

QPoint PlaceClearOf(const QSize& box, const QPoint& at, const QRect& avoid, const QRect& screen)
{
    if (!QRect(at, box).intersects(avoid)) {
        return at;
    }
    // QRect::bottom() is the last row inside, hence the + 1: a rectangle over rows 100 to 119
    // gives 128. Without room below, the box goes above, but not past the screen's top.
    const int below = avoid.bottom() + 1 + kGap;
    if (below + box.height() <= screen.bottom() + 1) {
        return {at.x(), below};
    }
    return {at.x(), std::max(screen.top(), avoid.top() - kGap - box.height())};
}

MessagesClearOf::MessagesClearOf(const QRect& avoid) : m_avoid(avoid)
{
    qApp->installEventFilter(this);
}

MessagesClearOf::~MessagesClearOf() { qApp->removeEventFilter(this); }

bool MessagesClearOf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            const QScreen* screen = box->screen();
            const QRect area = screen ? screen->availableGeometry() : QRect();
            box->move(PlaceClearOf(box->frameGeometry().size(), box->frameGeometry().topLeft(),
                                   m_avoid, area.isValid() ? area : m_avoid.united(box->frameGeometry())));
        }
    }
    return QObject::eventFilter(watched, event);
}
