#pragma once

#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertbutton.h"

#include <QString>

#include <exception>

namespace kv {

struct PlatformError;

/**
 * The standard error alert of the older screens: one button, tinted in the brand blue. The title and
 * message come from the caller or from the error (the time-out texts for a timed-out request, else the
 * failure reason or "Error", and the description).
 */
class KVErrorAlertControllerFactory {
public:
    KVErrorAlertControllerFactory() = delete;

    [[nodiscard]] static Alert errorAlertControllerWithTitle(const QString &title, const QString &message);
    [[nodiscard]] static Alert errorAlertControllerWithError(const PlatformError &error);
    /** A failure as the older roads report it (a timed-out call still reads as one), read as above. */
    [[nodiscard]] static Alert errorAlertControllerWithError(const std::exception_ptr &error);
    /** The caller's button is the only one. */
    [[nodiscard]] static Alert errorAlertControllerWithError(const PlatformError &error, AlertButton okAlertAction);
};

} // namespace kv
