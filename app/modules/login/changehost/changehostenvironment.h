#pragma once

#include <QString>

namespace kv {

struct Alert;

/** What the change-host screen asks of the login screen that opened it. */
class ChangeHostEnvironment {
public:
    virtual ~ChangeHostEnvironment();

    /** Receives an accepted address (the login screen's report). */
    virtual void didChangeKelvaroURLto(QString address) = 0;
    /** Closes the screen. */
    virtual void close() = 0;
    virtual void showAlert(Alert alert) = 0;
};

} // namespace kv
