/*
 * Maps daily-log and staff-journal entries with their replies to JSON, and builds the bodies sent
 * back to the server. Both journals share one list of entry fields and add their own. A body
 * starts as the entry's full dictionary, from which the server's keys and, for the staff journal,
 * some further ones are removed. Attachments may arrive as a list or as a bare count, and one
 * codec keeps the two forms apart. The translation methods decide from the entry's flags whether a
 * text may be translated.
 */
#include "models/storelogjournals.h"

#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"

#include <initializer_list>
#include <vector>

namespace kv::older {

namespace {

/** The keys of an entry's map the server owns: never sent back. */
QStringList storeLogServerOwnedKeys()
{
    // The ids `moduleId`, `subjectId` and `issueId` are not listed, so a daily log still tells the
    // server what was chosen although the "module" and "issue" texts are dropped.
    return {QStringLiteral("read"), QStringLiteral("subscribed"), QStringLiteral("numViews"),
        QStringLiteral("numReplies"), QStringLiteral("readAllReplies"), QStringLiteral("id"), QStringLiteral("title"),
        QStringLiteral("createdDate"), QStringLiteral("attachments"), QStringLiteral("author"),
        QStringLiteral("module"), QStringLiteral("action"), QStringLiteral("issue"), QStringLiteral("showOnRoster"),
        QStringLiteral("replies"), QStringLiteral("priority"), QStringLiteral("unreadRepliesCount")};
}

/** What a staff-journal body leaves out besides the server's keys: the texts the server writes from the ids. */
QStringList staffJournalDisplayKeys()
{
    // The topic and action ids go as well as their texts; `topicOrdinal`, `actionOrdinal` and
    // `employeeId` are in neither list and stay in the body.
    return {QStringLiteral("author"), QStringLiteral("actionId"), QStringLiteral("action"), QStringLiteral("topicId"),
        QStringLiteral("topic"), QStringLiteral("priority"), QStringLiteral("employee"), QStringLiteral("showOnRoster"),
        QStringLiteral("actionCanTranslate"), QStringLiteral("topicCanTranslate"), QStringLiteral("attachments"),
        QStringLiteral("readBy"), QStringLiteral("replies"), QStringLiteral("createDate")};
}

/** The fields every journal's entry shares, followed by the journal's own. */
template <class T> std::vector<json::FieldSpec<T>> storeLogEntryFields(std::initializer_list<json::FieldSpec<T>> own)
{
    using B = TarnleyEntryDTO;
    // Members of the base are wrapped by `inherited` because the resulting table is typed by the
    // journal's own struct. A field added here reaches both journals, and is also sent back by
    // both unless its key joins an omit list.
    std::vector<json::FieldSpec<T>> fields{json::optional("id", inherited<T>(&B::logId)),
        json::optional<MillisecondsDoubleCodec>("logDate", inherited<T>(&B::logDate)),
        json::optional<MillisecondsDoubleCodec>("createDate", inherited<T>(&B::createDate)),
        json::optional("title", inherited<T>(&B::title)), json::optional("author", inherited<T>(&B::author)),
        json::optional("message", inherited<T>(&B::message)), json::optional("priority", inherited<T>(&B::priority)),
        json::optional("priorityType", inherited<T>(&B::priorityType)),
        json::optional("showOnRoster", inherited<T>(&B::showOnRoster)), json::optional("read", inherited<T>(&B::read)),
        json::optional("subscribed", inherited<T>(&B::subscribed)),
        json::optional("readAllReplies", inherited<T>(&B::readAllReplies)),
        json::optional("numViews", inherited<T>(&B::numViews)),
        json::optional("numReplies", inherited<T>(&B::numReplies)),
        json::optional("unreadRepliesCount", inherited<T>(&B::unreadRepliesCount)),
        json::optional("readBy", inherited<T>(&B::readBy)), json::optional("replies", inherited<T>(&B::replies)),
        json::optional<AttachmentsOrCountCodec>("attachments", inherited<T>(&B::attachments))};
    fields.insert(fields.end(), own);
    return fields;
}

} // namespace

const json::Fields<ReplyEntryDTO> &ReplyEntryDTO::jsonFields()
{
    using T = ReplyEntryDTO;
    // Replies use the default codec for their attachments; the form with a bare count is handled
    // for entries only.
    static const json::Fields<T> fields("ReplyEntryDTO",
        {json::optional("id", &T::replyID), json::optional("owner", &T::owner), json::optional("message", &T::message),
            json::optional<MillisecondsDoubleCodec>("timestamp", &T::timestamp), json::optional("readBy", &T::readBy),
            json::optional("attachments", &T::attachments)});
    return fields;
}

TarnleyAttachmentsValue AttachmentsOrCountCodec::decode(const json::Value &v, json::Decoder &d)
{
    // A number means the server sent only how many there are: 3 becomes an empty list with count
    // 3. Anything else is left to the list codec, and the count stays unset.
    if (v.isNumber())
        return {{}, d.readInt64(v)};
    return {json::Codec<std::vector<TarnleyAttachmentDTO>>::decode(v, d), std::nullopt};
}

void AttachmentsOrCountCodec::encode(const TarnleyAttachmentsValue &v, json::Writer &w)
{
    // The count is written only when there is no list to write, so real attachments win over a
    // count. An empty list without a count is still written by the list codec, not as the number
    // 0.
    if (v.count && v.list.empty())
        w.integer(*v.count);
    else
        json::Codec<std::vector<TarnleyAttachmentDTO>>::encode(v.list, w);
}

void AttachmentsOrCountCodec::describe(const TarnleyAttachmentsValue &v, QString &out, bool nested)
{
    // The same condition as in `encode`, so the description shows the form that would be written;
    // change both together.
    if (v.count && v.list.empty())
        out += QString::number(*v.count);
    else
        json::Codec<std::vector<TarnleyAttachmentDTO>>::describe(v.list, out, nested);
}

std::int64_t TarnleyEntryDTO::numberOfAttachments() const
{
    if (!attachments)
        return 0;
    // A loaded list is counted itself, so two attachments give 2 whatever `count` holds. With an
    // empty list and count 3 the answer is 3, and with neither it is 0.
    if (!attachments->list.empty())
        return std::int64_t(attachments->list.size());
    return attachments->count.value_or(0);
}

JSONObject TarnleyEntryDTO::createJSONBodyFromDictionary(
    const JSONObject &dictionary, const std::optional<QStringList> &omitJSONKeys)
{
    // The function returns a fresh list, so adding one journal's keys does not affect the next
    // call.
    QStringList omitted = storeLogServerOwnedKeys();
    if (omitJSONKeys)
        omitted += *omitJSONKeys;
    // The qualified name is needed: without it the call would find this very function and recurse.
    return KVMappedModel::createJSONBodyFromDictionary(dictionary, omitted);
}

JSONObject DailyLogEntryDTO::requestBody() const
{
    // A daily log has no keys of its own to leave out, so only the server's are removed.
    return createJSONBodyFromDictionary(KVMappedModel::JSONDictionaryFromModel(*this), std::nullopt);
}

JSONObject StaffJournalEntryDTO::requestBody() const
{
    // The display keys are added to the server's keys, not used in their place.
    return createJSONBodyFromDictionary(KVMappedModel::JSONDictionaryFromModel(*this), staffJournalDisplayKeys());
}

const json::Fields<DailyLogEntryDTO> &DailyLogEntryDTO::jsonFields()
{
    using T = DailyLogEntryDTO;
    // The static table runs the shared builder once for this type; later calls return the finished
    // table.
    static const json::Fields<T> fields("DailyLogEntryDTO",
        storeLogEntryFields<T>({json::optional("module", &T::module), json::optional("subject", &T::subject),
            json::optional("issue", &T::issue), json::optional("moduleId", &T::moduleId),
            json::optional("subjectId", &T::subjectId), json::optional("issueId", &T::issueId)}));
    return fields;
}

const json::Fields<StaffJournalEntryDTO> &StaffJournalEntryDTO::jsonFields()
{
    using T = StaffJournalEntryDTO;
    // The two translate flags are read here with the texts they govern, and the methods below
    // depend on them.
    static const json::Fields<T> fields("StaffJournalEntryDTO",
        storeLogEntryFields<T>({json::optional("employee", &T::employee), json::optional("employeeId", &T::employeeId),
            json::optional("evaluationType", &T::evaluationType),
            json::optional("evaluationOrdinal", &T::evaluationOrdinal), json::optional("topic", &T::topic),
            json::optional("topicId", &T::topicId), json::optional("topicOrdinal", &T::topicOrdinal),
            json::optional("action", &T::action), json::optional("actionId", &T::actionId),
            json::optional("actionOrdinal", &T::actionOrdinal),
            json::optional("topicCanTranslate", &T::topicCanTranslate),
            json::optional("actionCanTranslate", &T::actionCanTranslate)}));
    return fields;
}

// What counts is whether the topic flag is present, not whether it is true: a topic flag of false
// with an action flag of true gives false. With both missing, the type is not marked as
// translatable.
std::optional<QString> StaffJournalEntryDTO::translatedEvaluationType(const StoreLogsTranslationSet &dataSource) const
{
    // The type carries no flag of its own: it follows its topic, or its action when there is no topic.
    const bool canTranslate = topicCanTranslate ? *topicCanTranslate : actionCanTranslate.value_or(false);
    return KVQTLStoreLogsModel::translateValue(evaluationType, dataSource, canTranslate);
}

std::optional<QString> StaffJournalEntryDTO::translatedTopic(const StoreLogsTranslationSet &dataSource) const
{
    // A missing flag counts as false, so translation has to be allowed explicitly by the entry.
    return KVQTLStoreLogsModel::translateValue(topic, dataSource, topicCanTranslate.value_or(false));
}

std::optional<QString> StaffJournalEntryDTO::translatedAction(const StoreLogsTranslationSet &dataSource) const
{
    // Only the action's own flag is consulted; unlike the evaluation type, it does not fall back
    // on another one.
    return KVQTLStoreLogsModel::translateValue(action, dataSource, actionCanTranslate.value_or(false));
}

} // namespace kv::older
