#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"
#include "models/jsonvalue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kv::older {

/** One read mark in the "readBy" list of a store-log entry or reply. */
struct ReadEntryDTO {
    std::optional<std::int64_t> userID;
    std::optional<QString> name;
    /** Milliseconds since 1970 both ways. */
    std::optional<Instant> timestamp;

    static const json::Fields<ReadEntryDTO> &jsonFields();
};

/** The search form of the store logs: a text, and a date range that goes into the search path. */
struct TarnleySearchEntryDTO {
    std::optional<QString> searchText;
    std::optional<bool> hasReplies;
    std::optional<std::int64_t> employeeId;
    std::optional<std::int64_t> priorityType;
    std::optional<Instant> startSearchDate;
    std::optional<Instant> endSearchDate;

    /** The search request body: {"searchText": text}, or an empty object when no text was typed. */
    [[nodiscard]] JSONObject requestBody() const;

    static const json::Fields<TarnleySearchEntryDTO> &jsonFields();
};

/** An attachment of a store-log entry or reply; the upload answer is a list of these. */
struct TarnleyAttachmentDTO {
    std::optional<std::int64_t> attachmentId;
    std::optional<std::int64_t> entryId;
    std::optional<std::int64_t> replyId;
    std::optional<QString> name;
    std::optional<QString> fileType;
    std::optional<QString> url;
    /** The storage key ("attachmentKey"). */
    std::optional<QString> key;

    static const json::Fields<TarnleyAttachmentDTO> &jsonFields();
};

/**
 * A photo picked on the device and not uploaded yet: the JPEG bytes and, with the inherited name, one
 * file part of the upload. Its attachment id is a temporary local one.
 */
struct TarnleyLocalAttachmentDTO : TarnleyAttachmentDTO {
    QByteArray data;
};

} // namespace kv::older
