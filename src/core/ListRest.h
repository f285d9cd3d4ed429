// The rest of a long list, brought in after the window's first paint: the window reads its first
// screen at once and hands the rest to this, which brings it in a slice at a time while the
// window waits for the scorer, each slice short enough not to be felt.
#pragma once

#include <QObject>
#include <functional>

class QTimer;

class ListRest : public QObject {
public:
    // Brings up to count more rows into the list; true once the last of them has come.
    using ReadMore = std::function<bool(int count)>;

    ListRest(QObject* parent, int sliceRows);

    // The first slice comes at the event loop's next turn, after the window's first paint; what
    // was still to come from an earlier start is dropped.
    void start(ReadMore readMore);
    // Every row still to come, now, for what needs the whole list.
    void readAll();
    // Nothing more to come: the window's list is being read again from its start.
    void stop();
    bool done() const { return !m_readMore; }

private:
    void readSlice();

    int m_sliceRows;
    QTimer* m_timer;
    ReadMore m_readMore;
};
