#pragma once

#include <QMetaObject>

#include <functional>

class QObject;

namespace kv {

/**
 * Where a screen asks for the store picker without holding it: the schedule's event bus ("Switch Stores"
 * on a shift in another store). The store switcher listens here and opens its sheet.
 */
class StoreSwitchRequests {
public:
    virtual ~StoreSwitchRequests();

    /** `listener` runs on a later turn of `context`'s thread for each request, while `context` lives. */
    virtual QMetaObject::Connection subscribe(const QObject *context, std::function<void()> listener) = 0;
};

} // namespace kv
