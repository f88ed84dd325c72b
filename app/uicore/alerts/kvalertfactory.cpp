/*
 * Builds alerts as plain values and shows none of them; the OK and bulk variants start from the
 * buttonless alert and append their buttons, so text and tint are set in one place.
 */
#include "uicore/alerts/kvalertfactory.h"

#include "foundation/localized.h"
#include "uicomponents/theme/kvtheme.h"

namespace kv {

Alert KVAlertFactory::kvDefaultAlertController(const QString &title, const QString &message)
{
    return Alert{title, message, {}, KVTheme::kvBlueBrandColor()};
}

Alert KVAlertFactory::kvDefaultAlertViewController(
    const QString &title, const QString &message, std::function<void()> handler)
{
    Alert alert = kvDefaultAlertController(title, message);
    alert.buttons.push_back(AlertButton::ok(std::move(handler)));
    return alert;
}

Alert KVAlertFactory::kvBulkAlertViewController(
    const QString &title, const QString &message, std::function<void()> handler)
{
    Alert alert = kvDefaultAlertController(title, message);
    // Buttons keep the order they are appended in, so the confirming one stays first.
    alert.buttons.push_back({localized("Confirm"), AlertButton::Style::defaultStyle, std::move(handler)});
    alert.buttons.push_back({localized("Cancel"), AlertButton::Style::cancel, {}});
    return alert;
}

} // namespace kv
