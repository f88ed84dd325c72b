#pragma once

#include "foundation/instant.h"

#include <QDate>
#include <QString>

namespace kv {

struct Alert;

/** What the older roster reads of the device's clock, where it shows its alerts and records its screens. */
class OlderRosterEnvironment {
public:
    virtual ~OlderRosterEnvironment();

    /** Shows an alert over the screen. */
    virtual void presentAlert(Alert alert) = 0;
    /** Today in the device's calendar. */
    [[nodiscard]] virtual QDate today() = 0;
    [[nodiscard]] virtual Instant now() = 0;
    /** Records that a screen of the module showed. */
    virtual void trackScreen(const QString &screenName) = 0;
};

} // namespace kv
