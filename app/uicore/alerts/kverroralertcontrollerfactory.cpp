#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "foundation/platformerror.h"
#include "foundation/utils.h"
#include "uicomponents/theme/color.h"

namespace kv {

Alert KVErrorAlertControllerFactory::errorAlertControllerWithTitle(const QString &title, const QString &message)
{
    return Alert{title, message, {AlertButton::ok()}, Color::brandColor()};
}

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(const PlatformError &error)
{
    return errorAlertControllerWithError(error, AlertButton::ok());
}

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(
    const PlatformError &error, AlertButton okAlertAction)
{
    return Alert{Utils::localizedTitleForError(error), Utils::localizedMessageForError(error),
        {std::move(okAlertAction)}, Color::brandColor()};
}

} // namespace kv
