/*
 * Gives the interface its destructor and a track() that does nothing.
 */
#include "uicore/launchpopups/popupappenvironment.h"

namespace kv {

PopUpAppEnvironment::~PopUpAppEnvironment() = default;

void PopUpAppEnvironment::track(const QString &, const QVariantMap &)
{
}

} // namespace kv
