#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>

#include <optional>
#include <vector>

namespace kv {

struct LibraryDocumentDTO;

/** The store's document library, kept in a cache file. */
class LibraryCacheLayerProtocol {
public:
    virtual ~LibraryCacheLayerProtocol();

    /** True only for the cache-allowing policy with a documents file still valid that holds a list. */
    [[nodiscard]] virtual bool isValidLocalCache(RefreshPolicy policy) const = 0;
    /** The documents; throws CacheableError, the request's or the decoding error. */
    [[nodiscard]] virtual QCoro::Task<std::vector<LibraryDocumentDTO>> getDocuments(RefreshPolicy policy) = 0;
    /** When the documents file was last written; none without a file. */
    [[nodiscard]] virtual std::optional<QDateTime> getDocumentsLastUpdatedDate() const = 0;
    /** Forgets the cached documents, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
