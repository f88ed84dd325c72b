#pragma once

#include "foundation/instant.h"
#include "models/jsonvalue.h"
#include "models/storelogentries.h"
#include "services/kvwebserviceclient.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** The two journals of the store log book; each has its own base path and the same operations. */
enum class StoreLogJournal {
    dailyLog, ///< "/kv/rest/qtl/storelog/dailylog"
    staffJournal, ///< "/kv/rest/qtl/storelog/staffjournal"
};

/**
 * The REST client of the store log book over the session-manager road: entries, the journal set-up,
 * replies, read marks and photo attachments of the daily log and the staff journal. Reads answer the
 * JSON text of the answer (none for an empty body) for the data cache to map. Every call throws
 * KVWebServiceClientError for a failed call (after the one repeat of a rejected session) unless its
 * comment names another error. The "Version" header the entry calls, the set-up and the read mark set
 * stays on the shared client for its later requests until the client is made anew; the entry delete and
 * the reply writes carry it on their own request only.
 */
class KVStoreLogsService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    using Client = std::shared_ptr<KVStoreLogsService>;

    explicit KVStoreLogsService(KVWebClientHost &host);

    [[nodiscard]] static Client sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /** The journal's base path. */
    [[nodiscard]] static QString basePath(StoreLogJournal journal);
    /** A date in a store-log path: milliseconds since 1970, a whole value without a fraction. */
    [[nodiscard]] static QString millisecondsText(double milliseconds);

    // ---- entries and set-up ("Version" 2)
    /** GET "<base>?start=<ms>&end=<ms>": a JSON array of entries. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> entries(
        Client client, StoreLogJournal journal, Instant start, Instant end);
    /** POST the entry to "<base>/?start=<the body's logDate>": the stored entry. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> createEntry(
        Client client, StoreLogJournal journal, older::JSONObject body);
    /** PUT the body to "<base>/<id>?start=<logDate>". A 409 (too old, or read by someone else) throws KVErr 14. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> updateEntry(
        Client client, StoreLogJournal journal, std::int64_t logId, double logDate, older::JSONObject body);
    /**
     * DELETE "<base>/<id>?start=<logDate>" without a body. A 409 throws KVErr 14; any other failure
     * (network, 404, 500) is reported as it is.
     */
    [[nodiscard]] static QCoro::Task<void> deleteEntry(
        Client client, StoreLogJournal journal, std::int64_t logId, double logDate);
    /** GET "<base>/<id>", with "?start=<ms>" when a start is given: one entry. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> entry(
        Client client, StoreLogJournal journal, std::int64_t logId, std::optional<Instant> start);
    /** POST the search to "<base>/search?start=<ms>&end=<ms>": a JSON array; a 2xx other than 200 throws KVErr 15. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> search(
        Client client, StoreLogJournal journal, Instant start, Instant end, older::JSONObject searchBody);
    /** GET "<base>/setup" with "Version" 2: the journal's set-up object. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> setup(Client client, StoreLogJournal journal);
    /**
     * GET "/kv/rest/qtl/tasklist/employee?overrideDefaultPerm=true&active=false": the staff journal's
     * employees. Sets no "Version" of its own: it carries what the client holds.
     */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> staffJournalSetupEmployee(Client client);

    // ---- replies and read marks ("Version" 2)
    /** POST {"message": …} to "<base>/<id>/reply?start=<ms>": the stored reply; a 2xx other than 200 throws error 23. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> createReply(
        Client client, StoreLogJournal journal, std::int64_t logId, Instant logDate, older::JSONObject body);
    /** PUT the body to "<base>/<id>/<reply>?start=<ms>"; 409 throws KVErr 14, a 2xx other than 200 error 23. */
    [[nodiscard]] static QCoro::Task<void> updateReply(Client client, StoreLogJournal journal, std::int64_t logId,
        std::int64_t replyId, Instant logDate, older::JSONObject body);
    /** DELETE "<base>/<id>/<reply>?start=<ms>"; a 409 throws KVErr 14, other failures as they are. */
    [[nodiscard]] static QCoro::Task<void> deleteReply(
        Client client, StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate);
    /** PUT "<base>/<id>/<reply>/markAsRead?start=<ms>": true for a 200, false for another 2xx. */
    [[nodiscard]] static QCoro::Task<bool> markAsRead(
        Client client, StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate);

    // ---- photo attachments (no "Version" of their own)
    /**
     * POST the photos, one "file" part each in order (JPEG, their names), to
     * "<base>/<entry>/[<reply>/]attachment?start=<logDate>": a JSON array of the stored attachments.
     * A 409 throws KVErr 14.
     */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> uploadAttachments(Client client,
        StoreLogJournal journal, std::vector<older::TarnleyLocalAttachmentDTO> attachments, std::int64_t entryId,
        std::optional<std::int64_t> replyId, double logDate);
    /** DELETE "<base>/<entry>/[<reply>/]attachment/<id>?start=<logDate>"; a 409 throws KVErr 14. */
    [[nodiscard]] static QCoro::Task<void> deleteAttachment(Client client, StoreLogJournal journal,
        std::int64_t entryId, std::optional<std::int64_t> replyId, std::int64_t attachmentId, double logDate);

    /** The "Version" the client holds; none until an entry call set one. */
    [[nodiscard]] const std::optional<QString> &version() const { return m_version; }

protected:
    [[nodiscard]] HttpHeaders serviceHeaders() const override;

private:
    /** Sets the client's version and puts it on the call, so a repeat on a new client carries it too. */
    static JSONCall versioned(const Client &client, JSONCall call, const QString &version);
    /**
     * The version for this one request only, as sent on a copy of the client: the entry delete and the
     * reply writes leave what the shared client holds unchanged.
     */
    static JSONCall onCopy(JSONCall call, const QString &version);

    std::optional<QString> m_version;
};

/** Error 23: a reply answered with a 2xx other than 200. */
[[nodiscard]] std::exception_ptr replyStatusError();

} // namespace kv
