#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * One document of the store's library. A new document is a placeholder: empty texts, zero
 * ids and the moment of construction as its creation date.
 */
struct LibraryDocumentDTO {
    std::int64_t id = 0;
    QString name;
    std::optional<QString> fileType = QString();
    std::optional<QString> key = QString(); ///< sent back when the document's address is asked for
    std::optional<std::int64_t> userId = 0;
    std::optional<std::int64_t> categoryId = 0;
    std::optional<std::int64_t> companyId = 0;
    std::optional<QString> categoryName = QString();
    /** On the wire a JSON number of milliseconds since 1970-01-01T00:00:00Z. */
    std::optional<Instant> dateCreated = Instant::now();
    bool editable = false;

    static const json::Fields<LibraryDocumentDTO> &jsonFields();
};

} // namespace kv
