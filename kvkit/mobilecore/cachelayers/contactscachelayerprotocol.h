#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>

#include <optional>
#include <vector>

namespace kv {

struct ContactDTO;

/** The store's contacts, kept in a cache file. */
class ContactsCacheLayerProtocol {
public:
    virtual ~ContactsCacheLayerProtocol();

    /** The store's contacts; throws CacheableError (no network, no content), the request's or the decoding error. */
    [[nodiscard]] virtual QCoro::Task<std::vector<ContactDTO>> getContacts(RefreshPolicy policy) = 0;
    /** When the contacts file was last written; none without a file. */
    [[nodiscard]] virtual std::optional<QDateTime> getContactsLastUpdatedDate() const = 0;
    /** Forgets the cached contacts, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
