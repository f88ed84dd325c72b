#pragma once

// A module environment's page views and events, sent to the app manager in use; none without one.

#include "shell/appmanager/kvappmanager.h"

#include <QString>

#include <memory>
#include <utility>

namespace kv {

/** Gives `Environment` its `trackScreen` and `trackEvent` over the app manager it is made with (may be null). */
template <class Environment> class AppManagerTracking : public Environment {
public:
    explicit AppManagerTracking(std::shared_ptr<KVAppManager> manager) : m_manager(std::move(manager)) {}

    void trackScreen(const QString &screen) override
    {
        if (m_manager)
            m_manager->gaTrackScreen(screen);
    }
    void trackEvent(const QString &category, const QString &action, const QString &label) override
    {
        if (m_manager)
            m_manager->gaTrackEventCategory(category, action, label);
    }

private:
    std::shared_ptr<KVAppManager> m_manager;
};

} // namespace kv
