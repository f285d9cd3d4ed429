// Tries the service at an address of the outside-services window, with the values as typed
// there (address, account, certificate file, time-outs, plain FTP), and says what happened in
// words a scorer can act on. A password goes only to the FTP server, and in clear only where
// plain FTP is allowed and the server offers no TLS; certificates are always checked.
#pragma once

#include "shell/OutsideServices.h"

#include <QString>
#include <functional>

struct ServiceTrialOutcome {
    bool connected = false;
    QString text;
};

// cancelled, when given, is asked while the trial waits: true ends it at once, and the outcome
// says the test was cancelled.
ServiceTrialOutcome TryOutsideService(const ServiceField& field, const ServiceValues& values,
                                      const std::function<bool()>& cancelled = {});
