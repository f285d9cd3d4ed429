// Why a connection to an outside service failed, in the terms a scorer can act on, read from
// the transport's own code (the errorCode of an HTTP or FTP client's result).
#pragma once

#include <QString>

enum class ConnectionFault {
    None,
    HostNotFound,           // the name does not resolve
    Refused,                // nothing listens at that address and port
    NoAnswer,               // connected, or trying to, but nothing came back in time
    ClosedWithoutAnswer,    // the server hung up without a word
    CertificateNotTrusted,  // the server's certificate is not one this computer trusts
    CertificateFileUnread,  // the extra certificate authorities' file could not be read
    TlsNotOffered,          // the server does not offer the encryption the exchange requires
    Other,
};

ConnectionFault ConnectionFaultOf(int transportCode);

// What happened and what to do, in a scorer's words, to follow "<service>: "; seconds is the
// time-out that a service without an answer was given (0 when it is not known).
QString ConnectionFaultText(ConnectionFault fault, int seconds);
