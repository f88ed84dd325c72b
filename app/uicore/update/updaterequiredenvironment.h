#pragma once

#include <QDateTime>
#include <QString>

namespace kv {

/** What the update decision reads of the running app. The app gives the one over its graph. */
class UpdateRequiredEnvironment {
public:
    virtual ~UpdateRequiredEnvironment();

    /** The server the app talks to now; on the test server the app counts as "5.0.0". */
    [[nodiscard]] virtual QString serverAddress() = 0;
    [[nodiscard]] virtual QDateTime now() = 0;
};

} // namespace kv
