#pragma once

#include "kvqtlhelper.h"

#include <QUrl>

namespace kv {

/** What the store-log screens read of the session and the store, and how they open a downloaded file. */
class StoreLogsEnvironment {
public:
    virtual ~StoreLogsEnvironment();

    /** The signed-in user, for the read marks of replies. */
    [[nodiscard]] virtual KVQTLHelper::User user() = 0;
    /** Opens a downloaded file that is no picture in the platform's own viewer; false when none could. */
    virtual bool openWithDesktop(const QUrl &file) = 0;
    /** The store lets photos be added to entries and replies. */
    [[nodiscard]] virtual bool photosEnabled() = 0;
    /** The product-analytics page view of the module, once per opening. */
    virtual void logStoreLogsViewed() = 0;
};

} // namespace kv
