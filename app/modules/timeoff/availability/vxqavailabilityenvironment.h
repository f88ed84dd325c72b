#pragma once

#include <QDate>

namespace kv {

struct Alert;

/** Where the dated availability shows its alerts, and the day it counts from. */
class VXQAvailabilityEnvironment {
public:
    virtual ~VXQAvailabilityEnvironment();

    virtual void presentAlert(Alert alert) = 0;
    /** Today; the device's in the app. */
    [[nodiscard]] virtual QDate today() = 0;
};

} // namespace kv
