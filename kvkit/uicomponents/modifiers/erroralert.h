#pragma once

#include "uicomponents/alerts/alert.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {

class ErrorModel;

/**
 * The alert of a declarative screen's failure: `title`, or "Error" when none is given, the error's
 * description as the message, or "Something went wrong" when there is no error (both shown as they are),
 * and one "OK" button. Closing it runs `okButtonHandler` when there is one and always `clearError`,
 * which empties the screen's error.
 */
[[nodiscard]] Alert errorAlert(const ErrorModel *error, const std::optional<QString> &title,
    std::function<void()> okButtonHandler, std::function<void()> clearError);

} // namespace kv
