#include "activityindicatorhold.h"

namespace kv {

void ActivityIndicatorHold::setShown(bool shown)
{
    SpinnerPresenterProtocol *service = spinner();
    if (shown == m_shown || !service)
        return;
    m_shown = shown;
    if (shown) {
        m_screen = service->addActivityIndicator();
        m_hadScreen = !m_screen.isNull();
        return;
    }
    // With no screen to keep, the indicator went on the top one and comes off it.
    if (!m_hadScreen)
        service->removeActivityIndicator();
    else if (QObject *screen = m_screen.data())
        service->removeActivityIndicator(screen);
    m_screen.clear();
}

} // namespace kv
