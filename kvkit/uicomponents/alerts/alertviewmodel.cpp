/*
 * Turns a model into a one-button alert; ending the flow takes precedence, so a dismiss button set
 * as well is then ignored.
 */
#include "uicomponents/alerts/alertviewmodel.h"

namespace kv {

Alert AlertViewModel::alert(const std::function<void()> &dismissFlow) const
{
    Alert alert;
    alert.title = title;
    alert.message = message.value_or(QString());
    if (shouldDissmissFlow)
        alert.buttons.append(AlertButton::ok(dismissFlow));
    else if (dissmissButton)
        alert.buttons.append(*dissmissButton);
    else
        alert.buttons.append(AlertButton::ok());
    return alert;
}

} // namespace kv
