/*
 * Turns a title and message, or a failure, into a one-button alert value that the caller has to
 * show. An exception is first reduced to a PlatformError, which then takes the same path as one
 * passed in directly, so both get their title and message from Utils.
 */
#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "foundation/platformerror.h"
#include "foundation/utils.h"
#include "mobilecore/network/domainerror.h"
#include "services/olderroadfailure.h"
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

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(const std::exception_ptr &error)
{
    // The failure's alert title travels as the last PlatformError field, where the title lookup
    // can find it.
    const DomainError failure = olderRoadError(error);
    return errorAlertControllerWithError(
        PlatformError{failure.domain(), failure.code(), failure.localizedDescription(), failure.userInfo().alertTitle});
}

Alert KVErrorAlertControllerFactory::errorAlertControllerWithError(
    const PlatformError &error, AlertButton okAlertAction)
{
    return Alert{Utils::localizedTitleForError(error), Utils::localizedMessageForError(error),
        {std::move(okAlertAction)}, Color::brandColor()};
}

} // namespace kv
