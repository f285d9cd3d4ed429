/*
 * Sorts libcurl's many result codes into the few faults a scorer can do something about, then
 * words each fault as advice. The two steps are separate and keep no state: a caller turns the
 * code into a fault first, and can test or store that before asking for its text.
 */
#include "platform/ConnectionFault.h"

#include <curl/curl.h>

// The plain int is cast back to CURLcode here, which keeps curl's header out of the callers'
// includes; a number with no case of its own ends as Other.
ConnectionFault ConnectionFaultOf(int transportCode) {
    switch (CURLcode(transportCode)) {
        case CURLE_OK:
            return ConnectionFault::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        // A proxy's name that does not resolve counts as a missing host too, so the address to
        // check may be the proxy's.
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ConnectionFault::HostNotFound;
        case CURLE_COULDNT_CONNECT:
            return ConnectionFault::Refused;
        case CURLE_OPERATION_TIMEDOUT:
        // In active FTP the server connects back for the data; waiting too long for that is also a
        // time-out.
        case CURLE_FTP_ACCEPT_TIMEOUT:
            return ConnectionFault::NoAnswer;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
            return ConnectionFault::ClosedWithoutAnswer;
        case CURLE_PEER_FAILED_VERIFICATION:
            return ConnectionFault::CertificateNotTrusted;
        case CURLE_SSL_CACERT_BADFILE:
            return ConnectionFault::CertificateFileUnread;
        case CURLE_USE_SSL_FAILED:
            return ConnectionFault::TlsNotOffered;
        default:
            return ConnectionFault::Other;
    }
}

QString ConnectionFaultText(ConnectionFault fault, int seconds) {
    switch (fault) {
        case ConnectionFault::HostNotFound:
            return QStringLiteral("the host was not found. Check the address.");
        case ConnectionFault::Refused:
            return QStringLiteral(
                "the connection was refused. Nothing answers at that address; check the "
                "address and its port.");
        case ConnectionFault::NoAnswer:
            // Zero or less means the time-out is unknown, so no figure is quoted; 30 gives "within
            // the time-out of 30 s".
            if (seconds <= 0) {
                return QStringLiteral(
                    "no answer came in time. Check the address and the Internet connection.");
            }
            return QStringLiteral(
                       "no answer within the time-out of %1 s. Check the address and the "
                       "Internet connection.")
                .arg(seconds);
        case ConnectionFault::ClosedWithoutAnswer:
            return QStringLiteral("the server closed the connection without an answer.");
        case ConnectionFault::CertificateNotTrusted:
            return QStringLiteral(
                "the server's certificate is not trusted. If the service uses its own "
                "certificate authority, name its file in Certificate file.");
        case ConnectionFault::CertificateFileUnread:
            return QStringLiteral("the certificate file could not be read.");
        case ConnectionFault::TlsNotOffered:
            return QStringLiteral("the server does not offer TLS, and plain FTP is not allowed.");
        // None gets the general failure sentence as well, so success must be ruled out before
        // asking for a text.
        case ConnectionFault::None:
        case ConnectionFault::Other:
            break;
    }
    return QStringLiteral("the connection failed. Check the Internet connection and try again.");
}
