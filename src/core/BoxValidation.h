// A number box is checked when the user moves from it to another control of its window: a
// refused box keeps the focus, and the click that moved the focus away does not happen (so a
// Save is not made with a refused number). Controls that leave without the check (an Exit
// button) and focus going anywhere outside the window (a message box, another program, the
// window closing) never run it, so each refusal is shown once.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

class BoxValidation : public QObject {
public:
    explicit BoxValidation(QWidget* window);

    // mayLeave runs the box's check with its messages; true lets the focus go.
    void addBox(QWidget* box, std::function<bool()> mayLeave);
    void leaveWithoutCheck(QWidget* control);
    // Only this box goes unchecked when the focus moves to the control: a choice its value is
    // measured against, which the user may have to make before the value fits.
    void leaveWithoutCheck(QWidget* box, QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QPointer<QWidget> widget;
        std::function<bool()> mayLeave;
        std::vector<QPointer<QWidget>> exempt;
    };
    void focusChanged(QWidget* old, QWidget* now);
    Box* boxOf(QWidget* widget);
    static bool isAmong(QWidget* widget, const std::vector<QPointer<QWidget>>& controls);

    QPointer<QWidget> m_window;
    std::vector<Box> m_boxes;
    std::vector<QPointer<QWidget>> m_exempt;
    QPointer<QWidget> m_refusedTarget;  // its pending press is dropped
    bool m_checking = false;
};
