#pragma once

#include "models/jsonvalue.h"
#include "services/kvwebserviceclient.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>

namespace kv {

/**
 * The availability calendar with effective dates, "/kv/rest/availability-calendar/", on the
 * session-manager road: the employee's entries, batches of new ones, deleting a group and cancelling an
 * entry, the cut-off date, and the manager's side (approval managers, pending entries, approve, deny).
 * Reads answer the JSON text; a call refused for the session runs once more on the class's new client.
 * Failures throw KVWebServiceClientError.
 */
class KVVXQAvailabilityService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    using Client = std::shared_ptr<KVVXQAvailabilityService>;

    explicit KVVXQAvailabilityService(KVWebClientHost &host);

    [[nodiscard]] static Client sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /** GET "approval-managers". */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> managersList(Client client);
    /** GET the calendar itself: the user's entries. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> availabilityList(Client client);
    /** POST the parameters as JSON to "batch": the created entries. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> createAvailability(
        Client client, older::JSONValue parameters);
    /** DELETE "group/<group token>"; any body of the answer is ignored. */
    [[nodiscard]] static QCoro::Task<void> deleteEntry(Client client, QString groupToken);
    /** DELETE "<entry id>", the id straight after the calendar path. */
    [[nodiscard]] static QCoro::Task<void> cancelEntry(Client client, QString entryId);
    /** GET "pending?managerId=<the signed-in user's id>". */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> availabilityApprovalsList(Client client);
    /** GET "cut-off-date": the date as the server wrote it; none when the answer is not UTF-8 text. */
    [[nodiscard]] static QCoro::Task<std::optional<QString>> availabilityCutOff(Client client);
    /** GET the calendar with "?employeeId=<id>". */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> availabilityForEmployee(
        Client client, QString employeeId);
    /** POST "<entry id>/approve" with "Accept" "application/json": the approved entry. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> approveAvailability(Client client, QString entryId);
    /**
     * POST the reason as UTF-8 text to "<entry id>/deny" with the session's API headers, outside the
     * session manager: never repeated. A status outside 200 to 299 is a failure like a transport error
     * (KVWebServiceClientError), never a denial that went through.
     */
    [[nodiscard]] static QCoro::Task<void> denyAvailability(Client client, QString entryId, QString reason);

    static inline const QString calendarPath = QStringLiteral("/kv/rest/availability-calendar/");

private:
    KVWebServiceContext m_serviceContext;
};

/**
 * The coworkers grouped by schedule, "/kv/rest/contacts/getAllContactsBySchedule/", on the URL-session
 * road. Made per call; the raw JSON answer goes to the caller, who judges it. Without a token nothing is
 * sent and the answer holds error 19.
 */
class KVContactsService : public KVWebService {
public:
    explicit KVContactsService(KVWebServiceContext context);

    [[nodiscard]] QCoro::Task<RawAnswer> getContactsBySchedule() const;

    static inline const QString basePath = QStringLiteral("/kv/rest/contacts/");
};

} // namespace kv
