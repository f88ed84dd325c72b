#pragma once

#include <QString>

namespace kv {

/** The event analytics of the settings screens. */
class SettingsAnalytics {
public:
    virtual ~SettingsAnalytics();

    /** A screen view: "view_item" of the screen's name. */
    virtual void trackScreen(const QString &screen) = 0;
    /** An alert the user meets: "Alert" with its title and message. */
    virtual void trackAlert(const QString &title, const QString &message) = 0;
};

} // namespace kv
