#include "core/BoxValidation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
bool isWithin(const QWidget* widget, const QWidget* outer)
{
    return widget && outer && (widget == outer || outer->isAncestorOf(widget));
}
}  // namespace

BoxValidation::BoxValidation(QWidget* window) : QObject(window), m_window(window)
{
    // The application gives the focus on a press before anyone sees the press, so the check
    // runs on the focus change and the press that caused it is dropped afterwards.
    connect(qApp, &QApplication::focusChanged, this, &BoxValidation::focusChanged);
    qApp->installEventFilter(this);
}

void BoxValidation::addBox(QWidget* box, std::function<bool()> mayLeave)
{
    m_boxes.push_back(Box{box, std::move(mayLeave), {}});
}

void BoxValidation::leaveWithoutCheck(QWidget* control)
{
    m_exempt.emplace_back(control);
}

void BoxValidation::leaveWithoutCheck(QWidget* box, QWidget* control)
{
    if (Box* entry = boxOf(box))
        entry->exempt.emplace_back(control);
}

BoxValidation::Box* BoxValidation::boxOf(QWidget* widget)
{
    for (Box& box : m_boxes) {
        if (isWithin(widget, box.widget))
            return &box;
    }
    return nullptr;
}

bool BoxValidation::isAmong(QWidget* widget, const std::vector<QPointer<QWidget>>& controls)
{
    for (const QPointer<QWidget>& control : controls) {
        if (isWithin(widget, control))
            return true;
    }
    return false;
}

void BoxValidation::focusChanged(QWidget* old, QWidget* now)
{
    if (m_checking)
        return;
    m_refusedTarget.clear();
    if (!m_window || !now || now->window() != m_window)
        return;
    const Box* box = boxOf(old);
    if (!box || isWithin(now, box->widget) || isAmong(now, m_exempt) || isAmong(now, box->exempt))
        return;
    m_checking = true;
    const bool mayLeave = box->mayLeave();
    m_checking = false;
    if (mayLeave)
        return;
    if (box->widget)
        box->widget->setFocus(Qt::OtherFocusReason);
    // The press that moved the focus arrives right after this change; a focus moved by the
    // keyboard has none, so the mark does not outlive this turn of the event loop.
    m_refusedTarget = now;
    QTimer::singleShot(0, this, [this] { m_refusedTarget.clear(); });
}

bool BoxValidation::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_refusedTarget && watched->isWidgetType() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        (isWithin(static_cast<QWidget*>(watched), m_refusedTarget) ||
         isWithin(m_refusedTarget, static_cast<QWidget*>(watched)))) {
        m_refusedTarget.clear();
        return true;  // a button never pressed is not clicked by the release (a spin box's
                      // focus sits in its inner editor, below the widget pressed)
    }
    return QObject::eventFilter(watched, event);
}
