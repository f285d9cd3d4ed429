// Holding the user's input while work runs beside the window thread on its connections: while a
// hold lives, clicks, keys, the wheel, shortcuts and the close box reach only the one window the
// hold lets through, as under a modal window, also before that window is shown. What they would
// have reached is dropped, not kept for later.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class InputHold : public QObject {
public:
    explicit InputHold(QWidget* window);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool letThrough(QObject* receiver) const;

    QPointer<QWidget> m_window;
};
