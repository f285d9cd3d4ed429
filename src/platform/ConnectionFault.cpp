#include "platform/ConnectionFault.h"

#include <curl/curl.h>

ConnectionFault ConnectionFaultOf(int transportCode) {
    switch (CURLcode(transportCode)) {
        case CURLE_OK:
            return ConnectionFault::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ConnectionFault::HostNotFound;
        case CURLE_COULDNT_CONNECT:
            return ConnectionFault::Refused;
        case CURLE_OPERATION_TIMEDOUT:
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
