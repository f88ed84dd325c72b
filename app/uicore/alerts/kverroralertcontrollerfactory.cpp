#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "foundation/platformerror.h"
#include "foundation/utils.h"

namespace kv {

namespace {
// The global style's brand blue (red 0.05, green 0.64, blue 0.82).
QColor brandBlue()
{
    return QColor::fromRgbF(0.05f, 0.64f, 0.82f);
}
} // namespace

Alert KVErrorAlertControllerFactory::errorAlertControllerWithTitle(const QString &title, const QString &message)
{
    return Alert{title, message, {AlertButton::ok()}, brandBlue()};
}

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(const PlatformError &error)
{
    return errorAlertControllerWithError(error, AlertButton::ok());
}

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(const PlatformError &error, AlertButton okAlertAction)
{
    return Alert{Utils::localizedTitleForError(error), Utils::localizedMessageForError(error), {std::move(okAlertAction)},
        brandBlue()};
}

} // namespace kv
