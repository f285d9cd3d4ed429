// Keeping a question clear of the row it is about, so that the scorer can read both.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a box of the given size goes: where it would be (at), unless it would cover the
// rectangle to avoid, then just below it or, when the screen has no room there, just above it.
QPoint PlaceClearOf(const QSize& box, const QPoint& at, const QRect& avoid, const QRect& screen);

// While one lives, every message box shown is moved clear of a rectangle given in screen
// coordinates (a grid row, say).
class MessagesClearOf : public QObject {
public:
    explicit MessagesClearOf(const QRect& avoid);
    ~MessagesClearOf() override;
    MessagesClearOf(const MessagesClearOf&) = delete;
    MessagesClearOf& operator=(const MessagesClearOf&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect m_avoid;
};
