/*
 * Maps read marks, the search form and attachments of the store logs to their JSON keys, and
 * builds the search request's body from the form's own table. The tables are created once, on
 * first use.
 */
#include "models/storelogentries.h"

#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"

namespace kv::older {

const json::Fields<ReadEntryDTO> &ReadEntryDTO::jsonFields()
{
    using T = ReadEntryDTO;
    static const json::Fields<T> fields("ReadEntryDTO",
        {json::optional("userId", &T::userID), json::optional("name", &T::name),
            json::optional<MillisecondsDoubleCodec>("timestamp", &T::timestamp)});
    return fields;
}

JSONObject TarnleySearchEntryDTO::requestBody() const
{
    // The form is first written out through `jsonFields()`, then the three named filters are taken
    // out. The dates need no mention here because the table declares them local.
    return KVMappedModel::createJSONBodyFromDictionary(KVMappedModel::JSONDictionaryFromModel(*this),
        QStringList{QStringLiteral("hasReplies"), QStringLiteral("employeeId"), QStringLiteral("priorityType")});
}

const json::Fields<TarnleySearchEntryDTO> &TarnleySearchEntryDTO::jsonFields()
{
    using T = TarnleySearchEntryDTO;
    static const json::Fields<T> fields("TarnleySearchEntryDTO",
        {json::optional("searchText", &T::searchText), json::optional("hasReplies", &T::hasReplies),
            json::optional("employeeId", &T::employeeId), json::optional("priorityType", &T::priorityType),
            json::local("startSearchDate", &T::startSearchDate), json::local("endSearchDate", &T::endSearchDate)});
    return fields;
}

const json::Fields<TarnleyAttachmentDTO> &TarnleyAttachmentDTO::jsonFields()
{
    using T = TarnleyAttachmentDTO;
    // The strings are the contract with the server and differ from some members, as "id" does from
    // `attachmentId`. A local photo's bytes have no entry, so this table never carries them.
    static const json::Fields<T> fields("TarnleyAttachmentDTO",
        {json::optional("id", &T::attachmentId), json::optional("entryId", &T::entryId),
            json::optional("replyId", &T::replyId), json::optional("name", &T::name),
            json::optional("fileType", &T::fileType), json::optional("url", &T::url),
            json::optional("attachmentKey", &T::key)});
    return fields;
}

} // namespace kv::older
