/*
 * Turns an error into an alert with one button, moving both callbacks into that button so that
 * they outlive this call.
 */
#include "uicomponents/modifiers/erroralert.h"

#include "uicomponents/alerts/alertbutton.h"

#include "mobilecore/util/errormodel.h"

using namespace Qt::StringLiterals;

namespace kv {

Alert errorAlert(const ErrorModel *error, const std::optional<QString> &title, std::function<void()> okButtonHandler,
    std::function<void()> clearError)
{
    QString message = error ? localizedDescription(error->error()) : QString();
    // Catches a null error and also an error whose description is empty.
    if (message.isEmpty())
        message = u"Something went wrong"_s;
    AlertButton ok = AlertButton::ok([handler = std::move(okButtonHandler), clear = std::move(clearError)] {
        if (handler)
            handler();
        // Clearing comes last, so the handler runs while the error is still set.
        if (clear)
            clear();
    });
    return Alert{title.value_or(u"Error"_s), message, {std::move(ok)}, {}};
}

} // namespace kv
