// Speaking to the table server's own process on loopback as devices on the club's network do:
// each from a loopback address of its own (127.x.y.z, host order), so that what the server
// holds per address does not hide what it does in all; and the server's CPU and memory as the
// system counts them.
#pragma once

#include <QByteArray>
#include <QtGlobal>

inline constexpr int kLoopbackWaitMs = 30000;

// One request (a POST of JSON when it has a body) from the address, made as a phone makes it,
// and the whole answer (its body into reply, where given); the time it took in milliseconds.
// Plain sockets, so that what is timed is the server's work and the wire, not a client library's.
double RequestFrom(int port, quint32 from, const QByteArray& target, const QByteArray& body,
                   int& status, QByteArray* reply = nullptr);
// A connection from the address that sends nothing yet: its socket, or -1. Neither it nor its
// sends wait.
int ConnectFrom(int port, quint32 from);
// Whether the server has closed the connection (an end or a reset where data was awaited).
bool ClosedByServer(int socket);
// The process's user and system CPU so far, in milliseconds.
double ProcessCpuMs(qint64 pid);
// A memory figure of the process from /proc (VmRSS, VmHWM), in kB; -1 when unread.
qint64 ProcessMemoryKb(qint64 pid, const char* field);
// How many files the process holds open: its connections among them.
int ProcessOpenFiles(qint64 pid);
