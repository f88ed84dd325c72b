#include "activityindicatorhold.h"

namespace kv {

void ActivityIndicatorHold::setShown(bool shown)
{
    if (shown == m_shown || !m_spinner)
        return;
    m_shown = shown;
    if (shown) {
        m_screen = m_spinner->addActivityIndicator();
        m_hadScreen = !m_screen.isNull();
        return;
    }
    // With no screen to keep, the indicator went on the top one and comes off it.
    if (!m_hadScreen)
        m_spinner->removeActivityIndicator();
    else if (QObject *screen = m_screen.data())
        m_spinner->removeActivityIndicator(screen);
    m_screen.clear();
}

} // namespace kv
