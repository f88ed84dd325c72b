#pragma once

// The entries of the store log's two journals as the range, entry and create calls answer them, and the
// holders the module data cache keeps a journal's last loaded range in.

#include "dto/coding/json.h"
#include "foundation/instant.h"
#include "models/jsonvalue.h"
#include "models/storelogentries.h"
#include "models/storelogsmodel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A reply to a store-log entry. */
struct ReplyEntryDTO {
    std::optional<std::int64_t> replyID;
    /** The author's name. */
    std::optional<QString> owner;
    std::optional<QString> message;
    /** Milliseconds since 1970 both ways. */
    std::optional<Instant> timestamp;
    std::vector<ReadEntryDTO> readBy;
    std::vector<TarnleyAttachmentDTO> attachments;

    static const json::Fields<ReplyEntryDTO> &jsonFields();
};

/** An entry's attachments: the list, or only their number when the server sends a count. */
struct TarnleyAttachmentsValue {
    std::vector<TarnleyAttachmentDTO> list;
    std::optional<std::int64_t> count;

    bool operator==(const TarnleyAttachmentsValue &) const = default;
};

/** Reads "attachments" as a list of attachments or as a number; writes back what was read. */
struct AttachmentsOrCountCodec {
    static TarnleyAttachmentsValue decode(const json::Value &v, json::Decoder &d);
    static void encode(const TarnleyAttachmentsValue &v, json::Writer &w);
    static void describe(const TarnleyAttachmentsValue &v, QString &out, bool nested);
};

/** What the entries of both journals share. Dates are milliseconds since 1970 both ways. */
struct TarnleyEntryDTO {
    /** Missing on the screens' placeholder rows. */
    std::optional<std::int64_t> logId;
    /** The entry's business day. */
    std::optional<Instant> logDate;
    std::optional<Instant> createDate;
    std::optional<QString> title;
    std::optional<QString> author;
    std::optional<QString> message;
    std::optional<QString> priority;
    /** 0 low, 1 medium, 2 high, 3 urgent. */
    std::optional<std::uint64_t> priorityType;
    std::optional<bool> showOnRoster;
    std::optional<bool> read;
    std::optional<bool> subscribed;
    std::optional<bool> readAllReplies;
    std::optional<std::int64_t> numViews;
    std::optional<std::int64_t> numReplies;
    std::optional<std::int64_t> unreadRepliesCount;
    std::vector<ReadEntryDTO> readBy;
    std::vector<ReplyEntryDTO> replies;
    std::optional<TarnleyAttachmentsValue> attachments;

    /** The attachments' count: the list's, or the number the server sent, else 0. */
    [[nodiscard]] std::int64_t numberOfAttachments() const;

    /**
     * The request body of an entry's map: without the keys the server owns, without `omitJSONKeys` and
     * without null values.
     */
    [[nodiscard]] static JSONObject createJSONBodyFromDictionary(
        const JSONObject &dictionary, const std::optional<QStringList> &omitJSONKeys);
};

/** An entry of the daily log. */
struct DailyLogEntryDTO : TarnleyEntryDTO {
    std::optional<QString> module;
    std::optional<QString> subject;
    std::optional<QString> issue;
    std::optional<std::int64_t> moduleId;
    std::optional<std::int64_t> subjectId;
    std::optional<std::int64_t> issueId;

    /** The body of a create or update: the entry's map without the server's keys. */
    [[nodiscard]] JSONObject requestBody() const;

    static const json::Fields<DailyLogEntryDTO> &jsonFields();
};

/** An entry of the staff journal: an evaluation of one employee. */
struct StaffJournalEntryDTO : TarnleyEntryDTO {
    std::optional<QString> employee;
    std::optional<std::int64_t> employeeId;
    std::optional<QString> evaluationType;
    std::optional<std::int64_t> evaluationOrdinal;
    std::optional<QString> topic;
    std::optional<std::int64_t> topicId;
    std::optional<std::int64_t> topicOrdinal;
    std::optional<QString> action;
    std::optional<std::int64_t> actionId;
    std::optional<std::int64_t> actionOrdinal;
    /** Whether the server allows the topic and the action (and with them the type) to be shown translated. */
    std::optional<bool> topicCanTranslate;
    std::optional<bool> actionCanTranslate;

    /** The display texts: the stored value, in the app's language where the server allows it. */
    [[nodiscard]] std::optional<QString> translatedEvaluationType(
        const StoreLogsTranslationSet &dataSource = KVQTLStoreLogsModel::localizationDataSource()) const;
    [[nodiscard]] std::optional<QString> translatedTopic(
        const StoreLogsTranslationSet &dataSource = KVQTLStoreLogsModel::localizationDataSource()) const;
    [[nodiscard]] std::optional<QString> translatedAction(
        const StoreLogsTranslationSet &dataSource = KVQTLStoreLogsModel::localizationDataSource()) const;

    /** The body of a create or update: the entry's map without the server's keys and the display-only ones. */
    [[nodiscard]] JSONObject requestBody() const;

    static const json::Fields<StaffJournalEntryDTO> &jsonFields();
};

/** The daily log's entries of the range last loaded. */
struct DailyLogsDTO {
    std::vector<DailyLogEntryDTO> entries;
};

/** The staff journal's entries of the range last loaded. */
struct StaffJournalDTO {
    std::vector<StaffJournalEntryDTO> entries;
};

} // namespace kv::older
