#pragma once

#include "datacache/datacacheareastate.h"
#include "datacache/kvdatacachecommon.h"
#include "datacache/kvdatacachetypes.h"
#include "foundation/instant.h"
#include "datacache/prefsparser.h"
#include "models/approvalrequests.h"
#include "models/messagelist.h"
#include "services/kvmessagingservice.h"
#include "services/kvrequestservice.h"
#include "models/availability.h"
#include "models/punchedits.h"
#include "models/requestsets.h"
#include "models/requestsparser.h"
#include "models/securitymodels.h"
#include "models/storelogjournals.h"
#include "models/storelogsetups.h"
#include "models/tasklistentries.h"
#include "models/todoitem.h"
#include "models/userprofiledto.h"
#include "models/vxqavailability.h"
#include "services/kvstorelogsservice.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QJsonArray>
#include <QMutex>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QImage;

namespace kv {

class KVDataCacheEnvironment;
class KVQTLDataCache;
template <typename Record> class DataCacheArea;
class KVWebClientHost;
class NotificationCenter;

struct CheckedRawAnswer;
enum class DataCacheAnswerKind;
struct NewAutoRequest;

namespace older {
class AutoPickupParser;
struct AutoTradeRule;
struct ApprovalsDTO;
class RequestsListDTO;
class ContactsParser;
class MetricsParser;
class PreloadParser;
class ProfilePreferencesParser;
class ReportsChartParser;
class Schedule;
class AvailableShiftsParser;
class RolesParser;
} // namespace older

/**
 * The one in-memory store through which the older screens load and keep their server data. Each area
 * is named by a bit of a 64-bit mask and keeps its result, the time and the request key of its last
 * successful load, and the error of its last load. A gated load goes to the server when the policy
 * says always, or when the network is reachable and the area is stale: never loaded, older than its
 * age, or loaded for another request (another range, store or shift). A failed load keeps the earlier
 * result and date and records the error. Nothing is written to disk.
 *
 * Lives on the main thread; loads hop there first, so they may be started from any thread, and the
 * state is behind one lock, so reads and purges are safe from any thread.
 */
class KVDataCache final : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        /** What the older services are made from. */
        KVWebServiceContext services;
        /** The session-manager services' shared clients. */
        KVWebClientHost *webClients = nullptr;
        NotificationCenter *center = nullptr;
    };

    KVDataCache(
        Dependencies dependencies, std::shared_ptr<KVDataCacheEnvironment> environment, QObject *parent = nullptr);
    ~KVDataCache() override;

    /** The app's cache, as the object graph set it; asking before that throws std::logic_error. */
    [[nodiscard]] static KVDataCache &sharedInstance();
    static void setSharedInstance(KVDataCache *cache);
    static void clearSharedInstance(const KVDataCache *cache);

    [[nodiscard]] KVQTLDataCache &qtlDataCache() const;
    [[nodiscard]] const KVDataCacheCommon &dataCacheCommon() const { return m_common; }

    // ---- the rules every area shares

    /** The age after which the area of that bit is stale; none for messages (never stale by itself), 0 for preloads (always). */
    [[nodiscard]] static std::optional<int> maximumAge(std::uint64_t bit);

    /**
     * True when an area of the mask is stale: never loaded, loaded longer ago than its age (strictly),
     * or, with a key, loaded for another key. Preloads are always stale; messages and unnamed bits never.
     */
    [[nodiscard]] bool shouldPurgeExpiredCachedData(
        std::uint64_t mask, const std::optional<QString> &key = std::nullopt) const;
    /** Drops the state of every area of the mask; all bits also posts "KVAppDidCleanCachedData" and purges the rest. */
    void purgeCachedData(std::uint64_t mask);

    /** Whether an area's ifExpired load waits for the network, or reloads a stale area even offline. */
    enum class Gate { whenReachable, evenOffline };
    /**
     * The gate: always runs `task`; ifExpired runs it when the area is stale (and, for whenReachable, the
     * network reachable), else answers unchanged.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadWithRefresh(KVDataCacheRefreshPolicy policy,
        std::uint64_t mask, std::optional<QString> key, std::function<QCoro::Task<KVDataCacheLoadResult>()> task,
        Gate gate = Gate::whenReachable);
    /** The gate's test alone: whether a load of the mask under `policy` goes out now. */
    [[nodiscard]] bool loadIsDue(KVDataCacheRefreshPolicy policy, std::uint64_t mask,
        const std::optional<QString> &key = std::nullopt, Gate gate = Gate::whenReachable) const;

    /** What the older screens' completion forms receive: the response and, for a failure, why. */
    using LoadCompletion = std::function<void(KVDataCacheLoadResponse, std::exception_ptr)>;
    /**
     * The completion form of any load of the cache (`...WithCompletion:`, `...WithRefresh:completion:`):
     * calls `completion` once, on the main thread, never inside this call; a load that throws answers
     * failed with its error. Nothing is called when the cache went away meanwhile.
     */
    static void completeLoad(QCoro::Task<KVDataCacheLoadResult> load, LoadCompletion completion);
    /** The completion form of a write: (success) once, on the main thread; a write that throws answers false. */
    static void completeWrite(QCoro::Task<bool> write, std::function<void(bool)> completion);

    /** The date and error of the area of a bit (0x10000000 shares 0x1's date; bits 31 up are one area). */
    [[nodiscard]] std::optional<Instant> lastRefresh(std::uint64_t bit) const;
    [[nodiscard]] std::exception_ptr lastRefreshError(std::uint64_t bit) const;
    /** True while the area holds a result. */
    [[nodiscard]] bool holdsResult(std::uint64_t bit) const;

    // ---- contacts (0x10) and preloads (0x200)

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> contactsLoadData();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::ContactsParser> contactsParser() const;
    /** The contact's schedules in ascending order; none when no contact has that id. */
    [[nodiscard]] std::optional<QStringList> contactsSchedulesForContactID(const QString &contactId) const;

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> preloadsLoad();
    /** Own gate: ifExpired loads whenever reachable (preloads are always stale). */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> preloadsWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::PreloadParser> preloadParser() const;
    /**
     * Tells the server the user has seen the preload; once it took that, the preload leaves the list held, so
     * a later check that cannot reach the server does not offer it again. Never sent again after a rejected
     * session; a transfer error or the server's refusal is shown.
     */
    [[nodiscard]] QCoro::Task<bool> markPreloadAsViewed(std::int64_t preloadId);

    // ---- auto requests (0x4)

    /** The employee's standing auto pick-ups and releases; the server's text is shown when it refuses. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> autoRequestLoadData();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> autoRequestLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::AutoPickupParser> autoRequestParser() const;
    /** Sends a new request; the list held stays as it is (the screens reload). */
    [[nodiscard]] QCoro::Task<bool> autoRequestCreate(NewAutoRequest request);
    /** On success the rule of that trade id leaves the list held. */
    [[nodiscard]] QCoro::Task<bool> autoRequestDeleteTrade(std::int64_t tradeId);

    // ---- labour detail (0x800), keyed by store and range

    /** The report is always the session's store's; `clientId` is what the caller believes it to be. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadLaborDetail(std::int64_t clientId, QDate start, QDate end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadLaborDetailWithRefresh(
        KVDataCacheRefreshPolicy policy, std::int64_t clientId, QDate start, QDate end);
    [[nodiscard]] std::shared_ptr<const older::MetricsParser> reportsMetrics() const;

    // ---- labour detail by day (0x400), keyed by store and range

    /** As the labour detail, but a refusal is never taken for a rejected session: it is shown and fails. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadLaborDetailByDay(
        std::int64_t clientId, QDate start, QDate end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadLaborDetailByDayWithRefresh(
        KVDataCacheRefreshPolicy policy, std::int64_t clientId, QDate start, QDate end);
    [[nodiscard]] std::shared_ptr<const older::ReportsChartParser> reportsChart() const;

    // ---- user profile (0x20000) and premade avatars (0x80000)

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfileLoad();
    /** Own gate: ifExpired loads when stale (reachability is not asked), else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfileLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<older::UserProfileDTO> userProfileUserProfile() const;

    // ---- the profile's show/hide preferences (0x40000)

    /** A refusal is not shown; a rejected session is asked again once. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfileLoadPreferences(QString user);
    /** Own gate: ifExpired loads when stale (reachability is not asked), else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfileLoadPreferencesWithRefresh(
        KVDataCacheRefreshPolicy policy, QString user);
    [[nodiscard]] std::shared_ptr<const older::ProfilePreferencesParser> profilePreferences() const;
    /** On success the held preference of that id takes the value; a refusal shows the server's text. */
    [[nodiscard]] QCoro::Task<bool> userProfileSetPreference(std::int64_t preferenceId, bool value, QString user);

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> premadeAvatarsLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> premadeAvatarsLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<QJsonArray> userProfilePremadeAvatars() const;

    // ---- the user's own account: writes of the profile, the avatar, the credentials and the terms

    // A write whose session was rejected is sent once more; an HTTP error is never a success. Passwords
    // and answers only travel in the request: nothing here logs or keeps them.

    /** Saves the profile; a 2xx answer that holds a profile replaces the one held (its date stays). */
    [[nodiscard]] QCoro::Task<bool> userProfileUpdate(older::UserProfileDTO profile);
    /** Asks the server to send the e-mail confirmation again. */
    [[nodiscard]] QCoro::Task<bool> userProfileResendEmailConf();
    /** Sets the user's own picture; a refusal is not shown. */
    [[nodiscard]] QCoro::Task<bool> updateAvatarWithImage(QImage image);
    /** The first-login set-up; a refusal shows the server's own text (or the transfer's error). */
    [[nodiscard]] QCoro::Task<bool> userProfileNewLoginSetup(older::NewLoginSetupDTO setup);
    /** The HTTP status the server answered (0 without an answer); a refusal is not shown. */
    [[nodiscard]] QCoro::Task<int> updateUsername(QString username, QString password);

    /** The user accepts the terms shown at login: loaded when the server took it, else failed. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfilePreloadAccept();
    /** Own gate without a bit: ifExpired sends only while the network is reachable, else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> userProfilePreloadAcceptWithRefresh(
        KVDataCacheRefreshPolicy policy);
    /** Whether the user has accepted the terms, with the load's answer. */
    struct PreloadAcceptance {
        KVDataCacheLoadResult result;
        bool accepted = false;
    };
    /** Accepted is the first element of the answer's JSON array; false for anything else or a failure. */
    [[nodiscard]] QCoro::Task<PreloadAcceptance> userProfilePreloadHasAccept();
    [[nodiscard]] QCoro::Task<PreloadAcceptance> userProfilePreloadHasAcceptWithRefresh(
        KVDataCacheRefreshPolicy policy);

    // ---- weekly availability (0x2000000) and its approving managers (0x4000000)

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> availabilityLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> availabilityLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<older::AvailabilityDTO> availability() const;

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> availabilityApprovalManagersLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> availabilityApprovalManagersLoadWithRefresh(
        KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::vector<older::AvailabilityApprovalManagerDTO> approvalManagers() const;

    // ---- log-book to-dos (0x40)

    /** The to-dos addressed to the user, then those the user created: both calls succeed or nothing is stored. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> qtlToDosLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> qtlToDosLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<std::vector<older::ToDoItemDTO>> qtlMyToDos() const;
    [[nodiscard]] std::optional<std::vector<older::ToDoItemDTO>> qtlOtherToDos() const;
    /**
     * A write the server took, applied to the held to-do of that id in both lists: a screen opened later
     * answers from these lists until they are stale, and must not show the to-do as it was.
     */
    void qtlToDosChangeHeld(std::int64_t toDoId, const std::function<void(older::ToDoItemDTO &)> &change);
    /** Forgets the held to-do of that id in both lists (the server deleted it); the area's date stays. */
    void qtlToDosRemoveHeld(std::int64_t toDoId);

    /** The employees a to-do may be assigned to (0x80); a failed answer is a failure, not an empty success. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> qtlToDosAssignableLoad();
    /** Own gate: ifExpired loads when stale (reachability is not asked), else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> qtlToDosAssignableWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<std::vector<older::TaskListEmployeeDTO>> qtlToDosAssignable() const;

    // ---- security questions (0x100000, an hour)

    /**
     * The user's answers, then the question list. An answers call that fails keeps the earlier answers;
     * a question list that fails (transfer or HTTP status) or cannot be read is the load's failure and
     * keeps the earlier questions.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> securityQuestionsLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> securityQuestionsLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<std::vector<older::SecurityQuestionDTO>> userProfileSecurityQuestions() const;
    [[nodiscard]] std::optional<std::vector<older::SecurityQuestionAnswerDTO>>
    userProfileSecurityQuestionsAnswers() const;

    // ---- request sets with the store's time-off set-up (0x8000000)

    /**
     * The store's time-off set-up (a failure there leaves the list without it), the request sets, and
     * where the store allows times in requests, the blocked ranges. Only a load that got all it asked
     * for makes the area fresh; a list that loaded with failed blocked ranges is stored and reported.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsAndTimeOffLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsAndTimeOffLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::RequestsListDTO> requestsList() const;
    /** The blocked ranges of the last load that asked for them; none when that failed. */
    [[nodiscard]] std::optional<QJsonArray> rangedBlockedDays() const;

    // ---- punch edits (0x400000)

    /**
     * The punch edits waiting for the employee: none after a 204 (there are none), else the list in the
     * order the current edits (or, without one, the pending edits) were made. A 2xx that is no list is a
     * failure and keeps the list held.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadPunchEdits();
    /** Own gate: ifExpired loads when stale (reachability is not asked), else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadPunchEditsWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<std::vector<older::UserPunchEditsDTO>> punchEdits() const;
    /** The entries of the list held when the last load ended (0 without a list); a purge keeps it. */
    [[nodiscard]] std::size_t punchEditsCount() const;
    /** Sends the employee's answer; on success the edit of that pending id leaves the list (the count stays). */
    [[nodiscard]] QCoro::Task<bool> updatePunchEdit(std::int64_t punchEditId, int option);

    // ---- requests for approval (0x1; shares its date with 0x10000000)

    /** Trades, time-off sets, photos and availability changes awaiting the manager; only a 2xx is stored. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> approvalLoadData();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> approvalLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<older::ApprovalRequestsDTO> approvalRequests() const;

    // The decisions answer whether the server took them; a taken decision changes the held answer in
    // place (the decided item leaves it, a denied pick-up is marked), a refused one changes nothing.

    [[nodiscard]] QCoro::Task<bool> approvalApproveTimeOff(
        std::int64_t employeeId, std::int64_t requestSetId, QString reason);
    [[nodiscard]] QCoro::Task<bool> approvalDenyTimeOff(
        std::int64_t employeeId, std::int64_t requestSetId, QString reason);
    [[nodiscard]] QCoro::Task<bool> approvalApproveImage(std::int64_t imageId);
    [[nodiscard]] QCoro::Task<bool> approvalDenyImage(std::int64_t imageId);
    [[nodiscard]] QCoro::Task<bool> approvalApproveSwap(std::int64_t tradeId, QString employeeId, QString reason);
    /** The same call as approvalApproveSwap(). */
    [[nodiscard]] QCoro::Task<bool> approvalApprovePickup(std::int64_t tradeId, QString employeeId, QString reason);
    [[nodiscard]] QCoro::Task<bool> approvalDenySwap(std::int64_t tradeId, QString employeeId, QString reason);
    /** Marks that employee's pick-ups of the trade denied today; the trade and other pick-ups stay. */
    [[nodiscard]] QCoro::Task<bool> approvalDenyPickup(std::int64_t tradeId, QString employeeId, QString reason);
    [[nodiscard]] QCoro::Task<bool> approvalApproveAvailability(older::AvailabilityApprovalDTO request, QString reason);
    [[nodiscard]] QCoro::Task<bool> approvalDenyAvailability(older::AvailabilityApprovalDTO request, QString reason);

    // ---- the time-off approvals list (0x10000000; shares its date with 0x1)

    /** The request sets awaiting the manager with the store's time-off types; a failure keeps the list held. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> approvalsLoadData();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> approvalsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::ApprovalsDTO> approvals() const;

    // The decisions throw the service's error and change nothing held (the screens reload the list).

    [[nodiscard]] QCoro::Task<void> approvalsDenyRequestId(std::int64_t requestSetId, QString reason);
    [[nodiscard]] QCoro::Task<void> approvalsApproveUnpaidRequestId(std::int64_t requestSetId);
    /**
     * For an employee of an integrated payroll a refusal's body, when it is UTF-8 text, is the server's
     * message to the manager: it is thrown as a PTOError instead.
     */
    [[nodiscard]] QCoro::Task<void> approvePaidRequest(
        std::int64_t requestSetId, QString reason, older::JSONObject adjustments, bool integratedEmployee);
    /** The error of a server message about a time-off request. */
    [[nodiscard]] static std::exception_ptr makeIntegratedErrorWith(const QString &message);

    // ---- the employee's schedule (0x2000), the roster (0x4000), working and not working (0x8000), roles (0x200000)

    /**
     * The employee's shifts of a range; posts "updateSchedule" (object the cache, "schedule" the new
     * parser) after each successful load. Keyed by the range: another range reloads.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftEmpLoadData(QDate start, QDate end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftEmpLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, QDate start, QDate end);
    /** From today to a year and a day later. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::Schedule> shiftEmpParser() const;
    /** The latest time among the held schedule's system messages (those without one skipped); none without any. */
    [[nodiscard]] std::optional<Instant> latestDateForCurrentSystemMessages() const;
    /** True while the employee schedule was never loaded, or was loaded more than 300 seconds ago. */
    [[nodiscard]] bool shiftEmpIsTimeForRefresh() const;

    /** The store's roster of a day (today without one); only the last day loaded is held. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftRosterLoadData(std::optional<QDate> date);
    /** Own gate: ifExpired loads when stale or another day is held, even offline. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftRosterLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, std::optional<QDate> date);
    /** The roster of that day; none when another day (or none) is held. */
    [[nodiscard]] std::shared_ptr<const older::AvailableShiftsParser> shiftRosterParserForDate(QDate date) const;

    /**
     * Who works and who does not on a day part; the non-working employees sorted by their names in the
     * contacts area (without a contact: "NoName"). Only the last day part loaded is held.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftScheduleWorkingNotWorkingLoadData(
        QDate date, QString dayPartId);
    /** Own gate: ifExpired loads when stale or another day part is held, even offline. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftScheduleWorkingNotWorkingLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, QDate date, QString dayPartId);
    [[nodiscard]] std::shared_ptr<const older::AvailableShiftsParser> shiftsParserFromCacheFor(
        QDate date, const QString &dayPartId) const;

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftScheduleAllRoles();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> shiftScheduleAllRolesWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::RolesParser> rolesParser() const;

    // ---- shift trades, and the shifts one can be swapped with (0x8)

    // The writes answer whether the server took them and change nothing held: the screens reload.

    [[nodiscard]] QCoro::Task<bool> tradeCancelReleaseShift(std::int64_t shiftId, QDate date);
    [[nodiscard]] QCoro::Task<bool> tradePickupShift(std::int64_t shiftId, QString reason, QDate date);
    [[nodiscard]] QCoro::Task<bool> tradeCancelPickupShift(std::int64_t shiftId, QDate date);
    /** A release to anyone, or to the one coworker named. */
    [[nodiscard]] QCoro::Task<bool> tradeReleaseShift(std::int64_t shiftId, QString reason, std::int64_t reasonCode,
        QDate date, std::optional<std::int64_t> employeeId);
    [[nodiscard]] QCoro::Task<bool> tradeSwapShift(
        std::int64_t shiftId, std::int64_t swapShiftId, QString reason, std::int64_t reasonCode, QDate date);
    [[nodiscard]] QCoro::Task<bool> tradeAcceptSwapShift(std::int64_t shiftId, std::int64_t tradeId, QDate date);

    /** The coworkers' shifts one shift can be swapped with, their non-working employees sorted by name. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> tradeLoadAvailableSwaps(std::int64_t shiftId, QDate date);
    /** Own gate: ifExpired loads when stale or another shift is held, even offline. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> tradeLoadAvailableSwapsWithRefresh(
        KVDataCacheRefreshPolicy policy, std::int64_t shiftId, QDate date);
    [[nodiscard]] std::shared_ptr<const older::AvailableShiftsParser> availableSwapsParser() const;

    // ---- message folders (0x100; never stale by themselves, the screens decide when to load)

    /**
     * A page of a folder, after the contacts (ifExpired, whatever comes of it) so senders show by name.
     * A first page (time stamp 0) replaces the folder's list, a later one is added to it; a full page
     * means more may follow. The folder keeps the date of its last load and the error of its last transfer.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> messagingLoadDataFolder(
        MessageFolder folder, std::int64_t lastTimeStamp, std::optional<QString> searchTerm, int maxReturns);
    /** Deletes the user's copy named by `recipId`; on success it leaves the folder's list. */
    [[nodiscard]] QCoro::Task<bool> messagingDeleteMessage(QString recipId, MessageFolder folder);
    /** Moves the copies to the deleted status in one call; on success each leaves the folder's list. */
    [[nodiscard]] QCoro::Task<bool> messagingDeleteMessages(QStringList recipIds, MessageFolder folder);
    /** Sets the status of the user's copy named by `recipId`. */
    [[nodiscard]] QCoro::Task<bool> messagingUpdateMessage(QString recipId, int status);
    [[nodiscard]] QCoro::Task<bool> messagingSendMessageTo(
        QStringList recipientIds, QString subject, QString body, int priority, std::optional<QString> replyTo);
    [[nodiscard]] std::optional<older::MessageList> messageList(MessageFolder folder) const;
    [[nodiscard]] std::optional<Instant> messageLastRefresh(MessageFolder folder) const;
    [[nodiscard]] std::exception_ptr messageLastRefreshError(MessageFolder folder) const;

    // ---- weekly availability writes, and the effective-date (VXQ) availability (bit 31 and up)

    /** Sends the weekly availability as the screen changed it; nothing held changes. */
    [[nodiscard]] QCoro::Task<bool> availabilityUpdate(older::AvailabilityDTO availability);
    [[nodiscard]] QCoro::Task<bool> availabilityCancel(older::AvailabilityDTO availability);
    /** The first approving manager of that id; none when there is none. */
    [[nodiscard]] std::optional<older::AvailabilityApprovalManagerDTO> approvalManagerWithId(
        std::int64_t managerId) const;

    /**
     * The employee's entries with the approving managers. The managers' call may fail (no managers);
     * the entries' call decides the load. Keyed apart from the approvals list: each answers only itself.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> vxqAvailabilityLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> vxqAvailabilityLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    /** The entries waiting for the signed-in manager's approval. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> vxqAvailabilityApprovalsLoad();
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> vxqAvailabilityApprovalsLoadWithRefresh(
        KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<older::VXQAvailabilityDTO> vxqAvailability() const;

    // The single effective-date calls change nothing held (the screens reload what they show) and throw
    // the service's error, or the mapping's for an answer that does not fit.

    /** One employee's entries. */
    [[nodiscard]] QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> vxqAvailabilityForEmployeeId(
        QString employeeId);
    /** The approved entry; none when the answer does not read as one. */
    [[nodiscard]] QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> vxqApproveAvailabilityId(QString entryId);
    /** A refusal of the server (any status outside 200 to 299) throws like a transport error. */
    [[nodiscard]] QCoro::Task<void> vxqDenyAvailabilityId(QString entryId, QString reason);
    /** The entries the server made of the request's. */
    [[nodiscard]] QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> vxqCreateAvailability(
        older::JSONValue parameters);
    /** Deletes the entry's whole group. */
    [[nodiscard]] QCoro::Task<void> vxqDeleteEffectiveDate(older::VXQAvailabilityEntryDTO entry);
    [[nodiscard]] QCoro::Task<void> vxqCancelEffectiveDate(older::VXQAvailabilityEntryDTO entry);
    /** The store's cut-off (a date and time, or a day); none when the answer is empty or reads as neither. */
    [[nodiscard]] QCoro::Task<std::optional<Instant>> vxqAvailabilityCutOffDate();
    [[nodiscard]] std::optional<std::vector<older::VXQAvailabilityEntryDTO>> vxqApprovals() const;

    // ---- login preferences (0x2): the user's notification switches

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> authLoadPreferences();
    /** Own gate: ifExpired loads when stale (reachability is not asked), else answers unchanged. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> authLoadPreferencesWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::optional<std::vector<older::LoginPreference>> authPreferences() const;
    /** On success the held switches named in `preferences` take their new values; the date stays. */
    [[nodiscard]] QCoro::Task<bool> authUpdatePushPreferences(QMap<QString, bool> preferences);
    /** Judged by its status (an error page is a failure); on success the held switch of that key follows. */
    [[nodiscard]] QCoro::Task<bool> authUpdateEmailPreference(QString key, bool value);

    // ---- the older requests (0x1000) and time off (0x10000), keyed by range

    /** The employee's requests of a range; a refusal is not shown. Another range reloads within the age. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsLoadData(QDate start, QDate end);
    /**
     * Only the requests' area decides: its load reloads the time off of the range too, whatever its age,
     * and answers the requests' result.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, QDate start, QDate end);
    /** After the contacts (ifExpired, whatever comes of them), from today to six months and a day later. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] std::shared_ptr<const older::RequestsParser> requestsRequestsParser() const;

    /** The employee's time off of a range, grouped into sets; a refusal shows the server's text. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> timeOffLoad(QDate start, QDate end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> timeOffLoadWithRefresh(
        KVDataCacheRefreshPolicy policy, QDate start, QDate end);
    [[nodiscard]] std::shared_ptr<const older::RequestsParser> timeOffParser() const;
    /** The time-off rows in answer order. */
    [[nodiscard]] QList<older::RequestRecord> timeOffsArray() const;
    [[nodiscard]] QMap<QString, QList<older::RequestRecord>> timeOffsByDay() const;
    /** A copy of the time-off sets: changing it changes nothing held. */
    [[nodiscard]] std::vector<older::TimeOffSetRecord> timeOffsBySetId() const;

    // The writes answer whether the server took them. A transfer error or a refusal is shown; a rejected
    // session is sent once more.

    /** The shift mask follows the client shifts of the requests held (empty without them); nothing held changes. */
    [[nodiscard]] QCoro::Task<bool> requestsAddRequest(
        QDate start, QDate end, OlderRequestKind kind, std::set<std::int64_t> clientShiftIds, QString reason);
    /** On success the request's rows leave the requests held. */
    [[nodiscard]] QCoro::Task<bool> requestsDeleteRequest(std::int64_t requestId);
    /** On success the request's first row held takes the reason. */
    [[nodiscard]] QCoro::Task<bool> requestsUpdateRequest(std::int64_t requestId, QString reason);
    /**
     * `shifts` is the shift mask the caller built; without one nothing is sent, the answer is false and an
     * alert asks for a shift. A missing reason is sent empty. Nothing held changes.
     */
    [[nodiscard]] QCoro::Task<bool> timeOffAdd(
        QDate start, QDate end, std::optional<QString> shifts, std::optional<QString> reason);
    /** On success every row of the set takes the reason (empty when none is given) and the sets are regrouped. */
    [[nodiscard]] QCoro::Task<bool> timeOffUpdateSet(std::int64_t requestSetId, std::optional<QString> reason);
    /** On success the set's rows leave the time off held and the sets are regrouped. */
    [[nodiscard]] QCoro::Task<bool> timeOffDeleteSet(std::int64_t requestSetId);

    // ---- request-set writes of the newer time-off screens

    // Each throws the service's error and changes nothing held (the screens reload the list); no alert.

    [[nodiscard]] QCoro::Task<void> createRequest(older::RequestSetDTO set);
    [[nodiscard]] QCoro::Task<void> updateRequest(older::RequestSetDTO set);
    [[nodiscard]] QCoro::Task<void> deleteRequest(older::RequestSetDTO set);
    /** What a deletion of several sets came to when at least one was deleted. */
    struct RequestSetsDeletion {
        /** The last failure when only some were deleted; none when all were. */
        std::exception_ptr partialFailure;
        /** The ids of the sets that were not deleted, in the order of the batch (a set without an id: none). */
        std::vector<std::optional<std::int64_t>> failedRequestIds;
    };
    /** Deletes the sets; throws the last failure when none was deleted. */
    [[nodiscard]] QCoro::Task<RequestSetsDeletion> deleteRequests(std::vector<older::RequestSetDTO> sets);

    // ---- the store log's journals: daily logs (0x20000000) and the staff journal (0x40000000)

    // Every call goes to the store-log service's shared client, which repeats a rejected session by
    // itself; these areas show no alerts (the store-log screens do).

    /**
     * The journal's entries of a range; keyed by the range, so another range reloads. A failed load (the
     * server's error, or an answer that is no list of entries) keeps the journal held and its date.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> dailyLogsLoadData(Instant start, Instant end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> dailyLogsLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, Instant start, Instant end);
    [[nodiscard]] std::shared_ptr<const older::DailyLogsDTO> dailyLogs() const;
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> staffJournalLoadData(Instant start, Instant end);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> staffJournalLoadDataWithRefresh(
        KVDataCacheRefreshPolicy policy, Instant start, Instant end);
    [[nodiscard]] std::shared_ptr<const older::StaffJournalDTO> staffJournal() const;
    /**
     * An entry the screens reloaded takes the place of the held one of its id (nothing when none is held), so
     * a later list built from what is held shows it as reloaded; the journal's date and error stay.
     */
    void dailyLogsReplaceHeld(const older::DailyLogEntryDTO &entry);
    void staffJournalReplaceHeld(const older::StaffJournalEntryDTO &entry);

    /** Loads the daily log's set-up; throws the service's or the mapping's error, keeping the set-up held. */
    [[nodiscard]] QCoro::Task<void> dailyLogSetupLoad();
    /**
     * Loads the staff journal's set-up, then the employees it can name, put on the set-up held. Throws the
     * employees' error when that call failed, else the set-up's; a failed set-up keeps the one held.
     */
    [[nodiscard]] QCoro::Task<void> staffJournalSetupLoad();
    /** A journal whose set-up failed loads nothing more: that failure is its last refresh error. */
    void storeLogSetupFailed(StoreLogJournal journal, std::exception_ptr error);
    /** Set-ups stay until the next set-up load replaces them; only the purge of everything clears them. */
    [[nodiscard]] std::optional<older::DailyLogSetupDTO> dailyLogSetup() const;
    [[nodiscard]] std::optional<older::StaffJournalSetupDTO> staffJournalSetup() const;

    // The entry calls change nothing held (the screens reload the range) and throw the service's error,
    // or the mapping's for an answer that is no entry.

    /** Sends the caller's body (it carries "logDate"); the entry the server stored. */
    [[nodiscard]] QCoro::Task<older::DailyLogEntryDTO> createDailyLog(older::JSONObject body);
    [[nodiscard]] QCoro::Task<older::StaffJournalEntryDTO> createStaffJournal(older::JSONObject body);
    /** Sends the entry's body under its id and business day; the entry as the server now holds it. */
    [[nodiscard]] QCoro::Task<older::DailyLogEntryDTO> updateDailyLog(older::DailyLogEntryDTO entry);
    [[nodiscard]] QCoro::Task<older::StaffJournalEntryDTO> updateStaffJournal(older::StaffJournalEntryDTO entry);
    /** One entry of the server, by its id and business day. */
    [[nodiscard]] QCoro::Task<older::DailyLogEntryDTO> dailyLogsLoadDataWithEntryID(
        std::int64_t entryId, std::optional<Instant> entryLogDate);
    [[nodiscard]] QCoro::Task<older::StaffJournalEntryDTO> staffJournalLoadDataWithEntryID(
        std::int64_t entryId, std::optional<Instant> entryLogDate);
    /** Uploads photos to an entry, or to one of its replies; the attachments the server stored. */
    [[nodiscard]] QCoro::Task<std::vector<older::TarnleyAttachmentDTO>> storeLogUploadAttachments(
        StoreLogJournal journal, std::vector<older::TarnleyLocalAttachmentDTO> attachments, std::int64_t entryId,
        std::optional<std::int64_t> replyId, double logDate);

    // Passed to the service as they are, with the service's answer and errors.

    [[nodiscard]] QCoro::Task<void> storeLogDeleteEntry(StoreLogJournal journal, std::int64_t logId, double logDate);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> storeLogCreateReply(
        StoreLogJournal journal, std::int64_t logId, Instant logDate, older::JSONObject body);
    [[nodiscard]] QCoro::Task<void> storeLogUpdateReply(
        StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate, older::JSONObject body);
    [[nodiscard]] QCoro::Task<void> storeLogDeleteReply(
        StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate);
    [[nodiscard]] QCoro::Task<bool> storeLogMarkAsRead(
        StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate);
    /** The screens keep the result. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> storeLogSearch(
        StoreLogJournal journal, Instant start, Instant end, older::JSONObject searchBody);
    [[nodiscard]] QCoro::Task<void> storeLogDeleteAttachment(StoreLogJournal journal, std::int64_t entryId,
        std::optional<std::int64_t> replyId, std::int64_t attachmentId, double logDate);

private:
    template <typename Record> friend class DataCacheArea;

    using Area = DataCacheAreaState;
    struct Results;

    [[nodiscard]] bool isReachable() const;
    /**
     * Loads the contacts when they are stale, whatever comes of it: the areas that show people by name
     * load them first. Only a cancellation is passed on; the caller checks the cache is still there.
     */
    [[nodiscard]] QCoro::Task<void> contactsLoadFirst();
    [[nodiscard]] static std::uint64_t slotOf(std::uint64_t bit);
    [[nodiscard]] bool isStale(std::uint64_t bit, const std::optional<QString> &key, Instant now) const;
    void clearBit(std::uint64_t bit);
    /** Stores a successful load's date and key and clears the error (under the lock). */
    void markLoaded(std::uint64_t bit, const QString &key);
    void setError(std::uint64_t bit, std::exception_ptr error);
    /** A load's outcome (under the lock): without an error, markLoaded; with one, the error, the date staying. */
    void recordOutcome(std::uint64_t bit, const QString &key, std::exception_ptr error);
    /**
     * The end every area load shares: without an error, `store` puts the result in place and the area
     * is fresh for `key`; with one, the earlier result and date stay and the error is recorded.
     */
    KVDataCacheLoadResult finishLoad(
        std::uint64_t bit, const QString &key, std::exception_ptr error, const std::function<void(Results &)> &store);
    /** One call of an older service, made on a fresh service of the given context. */
    using ServiceCall = std::function<QCoro::Task<RawAnswer>(const KVWebServiceContext &)>;
    /** What a write that the server took changes in the held results (under the lock). */
    using CacheChange = std::function<void(Results &)>;
    /**
     * An older XML write: a transport error is shown and fails; an empty answer fails quietly; a failed
     * envelope runs the call once more after a rejected session (unless `repeatsAfterRejectedSession` is
     * off), else shows the server's text.
     */
    [[nodiscard]] QCoro::Task<bool> envelopeWrite(ServiceCall call, CacheChange change, const char *operation,
        bool alertTransfer = true, std::optional<QString> textWithoutServerText = std::nullopt,
        bool repeatsAfterRejectedSession = true);
    /**
     * A JSON write judged by its status: 2xx passes; else one repeat after a rejected session, else the
     * transfer's error shown, and with `alertsStatus` also a refusal by status.
     */
    [[nodiscard]] QCoro::Task<bool> statusWrite(ServiceCall call, CacheChange change, bool alertsStatus = false);
    /** The checked ask of the cache's own calls, on the main thread; throws when the cache went away meanwhile. */
    [[nodiscard]] QCoro::Task<CheckedRawAnswer> askChecked(ServiceCall call, DataCacheAnswerKind kind);
    void applyChange(const CacheChange &change);
    /** The stored result of a keyed area when it answers `key`. */
    [[nodiscard]] bool holdsKey(std::uint64_t bit, const QString &key) const;
    /**
     * The envelope load every XML area shares: one repeat after a rejected session (none without
     * `repeatsAfterRejectedSession`), the server's text shown when `alertRefusal` (a refusal without a text
     * only when `alertRefusalWithoutText`), the answer handed to `read` to be stored.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> envelopeLoad(std::uint64_t bit, QString key, ServiceCall call,
        std::function<CacheChange(const QByteArray &)> read, bool alertRefusal, bool alertRefusalWithoutText,
        bool repeatsAfterRejectedSession);
    /**
     * The load of an area of one JSON call: its answer judged by its status (one repeat after a rejected
     * session), a failed transfer shown when `showsFailedTransfer`, an empty answer a failure, the rest handed
     * to `read` to be stored as the answer to `key`.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> statusLoad(std::uint64_t bit, QString key, ServiceCall call,
        std::function<CacheChange(const QByteArray &)> read, bool showsFailedTransfer);
    /** An alert "Error" with the envelope's text. */
    void alertEnvelopeError(const std::optional<QString> &error) const;
    /** The requests of a range, then its time off; the requests' result. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> requestsWithTimeOffLoad(QDate start, QDate end);
    /** The store-log service's shared client of the session-manager clients. */
    [[nodiscard]] std::shared_ptr<KVStoreLogsService> storeLogsClient() const;
    /** The range load both journals share. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> storeLogRangeLoad(
        StoreLogJournal journal, Instant start, Instant end);
    /** That load behind the refresh gate, fresh for the same range only. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> storeLogRangeLoadWithRefresh(
        StoreLogJournal journal, KVDataCacheRefreshPolicy policy, Instant start, Instant end);

    Dependencies m_deps;
    std::shared_ptr<KVDataCacheEnvironment> m_environment;
    KVDataCacheCommon m_common;
    std::unique_ptr<KVQTLDataCache> m_qtl;
    mutable QMutex m_mutex;
    std::map<std::uint64_t, Area> m_areas;
    std::unique_ptr<Results> m_results;
};

/** The notification the purge of everything posts, with the data cache as object. */
inline constexpr const char *kvAppDidCleanCachedDataNotification = "KVAppDidCleanCachedData";

} // namespace kv
