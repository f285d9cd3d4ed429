/*
 * Finds the guide's page for a window and opens it, for a Help button or for F1. The key filter
 * sits on the application, so it sees a key press before the widget does; it climbs from that
 * widget through its parents to the first one with a page. A window can carry a context number as
 * a property, which picks one of its rows in the topic table.
 */
#include "core/Help.h"

#include "core/HelpPages.h"
#include "core/HelpTopics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
const char* const kContextProperty = "helpContext";

const HelpTopic* windowTopic(const QWidget& window)
{
    const QByteArray name = window.objectName().toLatin1();
    const QVariant chosen = window.property(kContextProperty);
    const HelpTopic* first = nullptr;
    for (const HelpTopic& topic : HelpTopics()) {
        if (name.isEmpty() || name != topic.window) {
            continue;
        }
        if (!chosen.isValid() || chosen.toInt() == topic.context) {
            return &topic;
        }
        // Kept for a context that none of the window's rows has: its first page then opens rather
        // than the contents.
        first = first ? first : &topic;
    }
    return first;
}

// F1 anywhere: the help of the nearest window, from the key's widget outwards, that has a page.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast to QWidget below relies on this check, as an application filter also sees
        // objects that are not widgets.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        for (auto* widget = static_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (windowTopic(*widget)) {
                ShowWindowHelp(widget);
                return true;
            }
        }
        ShowHelpContents(1);
        return true;
    }
};
}  // namespace

void ShowWindowHelp(const QWidget* window)
{
    ShowHelpTopic(window ? windowTopic(*window) : nullptr);
}

void SetWindowHelpContext(QWidget* window, int context) { window->setProperty(kContextProperty, context); }

void InstallHelpKey()
{
    // Later calls do nothing, so one F1 press never opens the help twice.
    static HelpKey* key = nullptr;
    if (!key) {
        key = new HelpKey(qApp);
        qApp->installEventFilter(key);
    }
}

