/*
 * Builds the OK button, looking up its translated title on each call.
 */
#include "uicomponents/alerts/alertbutton.h"

#include <QCoreApplication>

namespace kv {

AlertButton AlertButton::ok(std::function<void()> action)
{
    return AlertButton{QCoreApplication::translate("Localizable", "OK"), Style::defaultStyle, std::move(action)};
}

} // namespace kv
