// The areas of the module data cache that the older screens load: each load runs one older call,
// judges the answer (envelope or status), stores a result only from an answer that passed and could
// be read, and runs once more when the server rejected the session.

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "mobilecore/session/authcachelayer.h"
#include "models/jsonvalue.h"
#include "models/kvmappedmodel.h"
#include "models/readaway.h"
#include "services/kvavailabilityservice.h"
#include "services/kvreportsservice.h"
#include "services/kvrequestservice.h"
#include "services/kvvxqavailabilityservice.h"
#include "services/kvdigitaltarnleyservice.h"
#include "services/kvpreloadservice.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "services/kvuserprofileservice.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

namespace kv {

namespace {

/** The permission that lets an employee be given a to-do. */
constexpr std::int64_t toDoAssigneePermission = 1128;

/** Gives each time-off set of the list the store's type it names; a later matching type wins. */
void linkTimeOffTypes(older::RequestsListDTO &list, const std::vector<older::KVRequestTypeInfoDTO> &types)
{
    // Beyond sparing the loop, this keeps the dereference of unionRequestsSet below from meeting
    // an absent list; the list is then left exactly as it was read.
    if (types.empty() || list.timeOffRequestSets.empty() || !list.unionRequestsSet)
        return;
    for (const older::KVRequestTypeInfoDTO &type : types) {
        for (const older::UserRequestSetPtr &set : *list.unionRequestsSet) {
            // A null set is passed over, and so is a set or a type that carries no id: both ids
            // must be present before they are compared, so two missing ids do not count as a
            // match.
            if (set && set->requestType == older::RequestKind::paidTimeOff && set->timeoffTypeId && type.typeID
                && *set->timeoffTypeId == *type.typeID) {
                // The write goes through the pointer, so it changes the set that the list itself
                // holds and not a copy. This has to happen before the list is stored as a const
                // object.
                set->requestTypeInfoObject = type;
                // The id is kept a second time as a floating-point number: a type with id 12
                // leaves 12.0 here. Whole numbers up to 2^53 survive this conversion exactly.
                set->requestNumberType = static_cast<double>(*type.typeID);
            }
        }
    }
}

/** The store and range a report was asked for. */
QString rangeKey(const KVWebServiceContext &context, QDate start, QDate end)
{
    // The store comes from the session and not from the caller. For client 42 the key is "42/",
    // the start date, "/" and the end date; without an authorization the part before the first
    // slash is empty.
    const QString client = context.authorization ? context.authorization->clientIdString() : QString();
    return client + QLatin1Char('/') + KVRequestService::pathDate(start) + QLatin1Char('/')
        + KVRequestService::pathDate(end);
}

} // namespace

// ---- contacts: the server's refusal is shown, with its text when it gives one.

namespace {

// The parser is built once and moved into a shared const object, so readers can hold the same
// contacts without copying them and cannot change them under each other.
std::shared_ptr<const older::ContactsParser> readContacts(QByteArrayView data)
{
    return std::make_shared<older::ContactsParser>(older::ContactsParser::initWithData(data));
}

} // namespace

// The request and the reader are both part of this source, because neither needs an argument
// beyond the context. That is why contactsLoadData can call load with nothing but the cache.
const DataCacheAreaSource<std::shared_ptr<const older::ContactsParser>> contactsSource{DataCacheKey::contacts,
    [](const KVWebServiceContext &context) { return KVContactsService(context).getContactsBySchedule(); },
    &readContacts, KVDataCache::Gate::whenReachable, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::contactsLoadData()
{
    return m_results->contacts.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->contacts.loadWithRefresh(*this, policy);
}

// Meant for a caller that has no use for the outcome: the result is dropped and a thrown failure
// ends here, so awaiting this tells nobody whether contacts are now held. contactsParser has to be
// asked for that.
QCoro::Task<void> KVDataCache::contactsLoadFirst()
{
    try {
        auto contacts = contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
        const KVDataCacheLoadResult ignored = co_await std::move(contacts);
        (void)ignored;
    } catch (const CancellationError &) {
        // Cancellation has to be caught ahead of the general handler and passed on; otherwise the
        // handler below would swallow it and the awaiting coroutine would carry on as if the load
        // had ended normally.
        throw;
    } catch (...) {
    }
}

std::shared_ptr<const older::ContactsParser> KVDataCache::contactsParser() const
{
    // An area without a value becomes a null pointer, so callers have one thing to test before
    // using the parser.
    return m_results->contacts.value(*this).value_or(nullptr);
}

// Returns nothing when no contacts are held or the id is unknown. A known contact without
// schedules gives an empty list instead, so the two cases can be told apart.
std::optional<QStringList> KVDataCache::contactsSchedulesForContactID(const QString &contactId) const
{
    // The local shared pointer keeps this parser alive for the whole method, even if a load
    // replaces the stored one in the meantime.
    const auto parser = contactsParser();
    if (!parser)
        return std::nullopt;
    const auto contact = parser->contactById(contactId);
    if (!contact)
        return std::nullopt;
    QStringList schedules = parser->getSchedulesForContact(*contact);
    // QString's own order compares character codes, not language or numeric value: "10" comes
    // before "9", and "Zoo" before "apple".
    std::sort(schedules.begin(), schedules.end());
    return schedules;
}

// ---- preloads: the launch sequence's own read, asked for whenever the server is reachable.

const DataCacheAreaSource<std::shared_ptr<const older::PreloadParser>> preloadsSource{DataCacheKey::preloads};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::preloadsLoad()
{
    co_await toMainThread();
    // The cache may be destroyed while the coroutine is suspended. This pointer then turns null,
    // so it is checked after each later co_await before a member is used again.
    const QPointer<KVDataCache> self(this);
    const KVPreloadService service(m_deps.services);
    const RawAnswer answer = co_await service.preloads();
    checkCacheAlive(self);
    // An answer with no bytes ends as a failure here, before the parser is involved, so the
    // dereference of the data below has something to work on. The check is called only for the
    // error it supplies.
    if (answer.error || !answer.data || answer.data->isEmpty())
        co_return KVDataCacheLoadResult::failedResult(checkEnvelopeAnswer(service, answer, 1).error);
    // The lambda keeps its own QByteArray, which shares the bytes by reference count, so the
    // reading does not depend on the lifetime of the answer in this frame.
    auto reading = older::readAway<ReadEnvelopeAnswer<older::PreloadParser>>(
        [data = *answer.data] { return readEnvelopeAnswer<older::PreloadParser>(data); });
    ReadEnvelopeAnswer<older::PreloadParser> read = co_await std::move(reading);
    checkCacheAlive(self);
    // Preloads ask nothing about the session and show nothing: the launch sequence just goes on.
    const DataCacheAnswerCheck check = checkEnvelopeAnswer(service, answer, 1, true, &read.envelope);
    if (!check.passed)
        co_return KVDataCacheLoadResult::failedResult(check.error);
    std::shared_ptr<older::PreloadParser> parser = std::move(read.parser);
    // No date and no error are kept: the launch asks again each time, and nothing shows a failure.
    const QMutexLocker lock(&m_mutex);
    // Nothing suspends between taking the lock and returning. That must stay so: a QMutex has to
    // be unlocked by the thread that locked it, and a coroutine may resume on another one.
    m_results->preloads.stored() = std::move(parser);
    co_return KVDataCacheLoadResult::loadedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::preloadsWithRefresh(KVDataCacheRefreshPolicy policy)
{
    // Preloads are always stale: ifExpired loads whenever the server is reachable.
    return m_results->preloads.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.preloadsLoad(); });
}

std::shared_ptr<const older::PreloadParser> KVDataCache::preloadParser() const
{
    return m_results->preloads.value(*this).value_or(nullptr);
}

// Two steps are handed to envelopeWrite: one builds the request, the other takes the viewed
// preload out of the results held here, so the list can shrink without a new load. Both capture
// the id by value.
QCoro::Task<bool> KVDataCache::markPreloadAsViewed(std::int64_t preloadId)
{
    auto write = envelopeWrite(
        [preloadId](
            const KVWebServiceContext &context) { return KVPreloadService(context).markPreloadAsViewed(preloadId); },
        [preloadId](Results &r) {
            // There are two layers to test: the optional may be empty, and the pointer inside it
            // may be null. In either case there is no list to shorten.
            auto &held = r.preloads.stored();
            if (!held || !*held)
                return;
            const auto &preloads = (*held)->preloadArray;
            // The search stops at the first preload with this id, so one entry is removed per
            // call. An id that is not held leaves the stored parser untouched and makes no copy.
            const auto found = std::find_if(preloads.begin(), preloads.end(),
                [preloadId](const older::Preload &preload) { return preload.preloadId == preloadId; });
            if (found == preloads.end())
                return;
            // The parser held is shared with readers: the shorter list is a new one.
            auto shorter = std::make_shared<older::PreloadParser>(**held);
            // The iterator found belongs to the old array and may not be used on the copy, so its
            // position is carried over instead: a match at index 2 erases index 2 of the new
            // array.
            shorter->preloadArray.erase(shorter->preloadArray.begin() + (found - preloads.begin()));
            // Readers that fetched the earlier pointer keep seeing the full list; the shorter one
            // reaches them when they ask preloadParser again.
            held = std::move(shorter);
        },
        "markPreloadAsViewed", true, std::nullopt, false);
    const bool taken = co_await std::move(write);
    co_return taken;
}

// ---- labour detail: the server's refusal is shown, with its text when it gives one.

namespace {

std::shared_ptr<const older::MetricsParser> readLaborDetail(QByteArrayView data)
{
    return std::make_shared<older::MetricsParser>(older::MetricsParser::initWithData(data));
}

} // namespace

// The request is left null because it needs a store and two dates that are known only per call;
// loadLaborDetail hands it to load as a lambda together with the range key.
const DataCacheAreaSource<std::shared_ptr<const older::MetricsParser>> laborDetailSource{
    DataCacheKey::laborDetail, nullptr, &readLaborDetail, KVDataCache::Gate::whenReachable, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadLaborDetail(std::int64_t clientId, QDate start, QDate end)
{
    // The report is always the session's store: the key names what was sent.
    return m_results->laborDetail.load(
        *this,
        [clientId, start, end](const KVWebServiceContext &context) {
            return KVReportsService(context).loadLaborDetail(clientId, start, end);
        },
        rangeKey(m_deps.services, start, end));
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadLaborDetailWithRefresh(
    KVDataCacheRefreshPolicy policy, std::int64_t clientId, QDate start, QDate end)
{
    // The key is built by the same helper that loadLaborDetail uses. Both must stay in step, since
    // the key is what tells a report for one range from a report for another.
    return m_results->laborDetail.loadWithRefresh(*this, policy, rangeKey(m_deps.services, start, end),
        [clientId, start, end](KVDataCache &cache) { return cache.loadLaborDetail(clientId, start, end); });
}

std::shared_ptr<const older::MetricsParser> KVDataCache::reportsMetrics() const
{
    // No range is passed here, so the caller is not told which dates the held report covers and
    // has to have asked for the right ones beforehand.
    return m_results->laborDetail.value(*this).value_or(nullptr);
}

// The daily chart is not asked again after a rejected session; its refusal is shown, text or none.

namespace {

std::shared_ptr<const older::ReportsChartParser> readLaborDetailByDay(QByteArrayView data)
{
    return std::make_shared<older::ReportsChartParser>(older::ReportsChartParser::initWithData(data));
}

} // namespace

// Apart from its key and reader, this source differs from laborDetailSource in the two extra
// values at the end, which carry the different treatment of refusals and rejected sessions.
const DataCacheAreaSource<std::shared_ptr<const older::ReportsChartParser>> laborDetailByDaySource{
    DataCacheKey::laborDetailByDay, nullptr, &readLaborDetailByDay, KVDataCache::Gate::whenReachable, false, true, true,
    true, false};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadLaborDetailByDay(std::int64_t clientId, QDate start, QDate end)
{
    return m_results->laborDetailByDay.load(
        *this,
        [clientId, start, end](const KVWebServiceContext &context) {
            return KVReportsService(context).loadLaborDetailByDay(clientId, start, end);
        },
        rangeKey(m_deps.services, start, end));
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadLaborDetailByDayWithRefresh(
    KVDataCacheRefreshPolicy policy, std::int64_t clientId, QDate start, QDate end)
{
    return m_results->laborDetailByDay.loadWithRefresh(*this, policy, rangeKey(m_deps.services, start, end),
        [clientId, start, end](KVDataCache &cache) { return cache.loadLaborDetailByDay(clientId, start, end); });
}

std::shared_ptr<const older::ReportsChartParser> KVDataCache::reportsChart() const
{
    return m_results->laborDetailByDay.value(*this).value_or(nullptr);
}

// ---- user profile and premade avatars

const DataCacheAreaSource<older::UserProfileDTO> userProfileSource{
    DataCacheKey::userProfile, nullptr, nullptr, KVDataCache::Gate::evenOffline};

// Loads the profile with one request and without the shared ask routine, so each outcome of the
// check is turned into a result here: a profile, an unreadable body, a rejected session or another
// failure.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    const KVUserProfileService service(m_deps.services);
    const RawAnswer answer = co_await service.profile();
    checkCacheAlive(self);
    // The rule may count the rejection (and refresh the token), but the profile load is not repeated.
    const DataCacheAnswerCheck check = checkStatusAnswer(service, answer, 0);
    // The error starts as the check's own. The branches below replace it for a passed or rejected
    // answer; for other failures it goes to finishLoad as it is.
    std::exception_ptr error = check.error;
    std::optional<older::UserProfileDTO> profile;
    if (check.passed) {
        // A 2xx without a readable profile keeps the stored one: an empty answer is no "no profile".
        error = failureOf([&] {
            // An empty body is not handed to the reader. The profile then stays unset without an
            // exception, and the test that follows supplies the error for it; an exception from
            // the reader keeps its own error.
            if (answer.data && !answer.data->isEmpty())
                profile = older::UserProfileDTO::initWithJSONData(*answer.data);
        });
        if (!profile && !error)
            error = badBodyError(QStringLiteral("The profile answer holds no profile."));
    } else if (check.reissue) {
        // The check would have the request sent again, which this method does not do, so the
        // rejection becomes a plain status error. It carries the response's status code, or 0 when
        // the answer holds no response.
        error = std::make_exception_ptr(KVDataCacheError(KVDataCacheError::Kind::status,
            QStringLiteral("The server rejected the session."), answer.response ? answer.response->statusCode : 0));
    }
    if (!profile)
        co_return finishLoad(DataCacheKey::userProfile, {}, error, nullptr);
    // The session's employee record follows the profile's e-mail: the settings offer e-mail items by it.
    if (const auto &authorization = m_deps.services.authorization)
        if (const std::shared_ptr<AuthCacheLayer> session = authorization->authCache())
            if (const auto info = session->clientInfo(); info && info->employeeInfo)
                info->employeeInfo->userEmail = profile->email.value_or(QString());
    // The profile is moved out inside the lambda, so the e-mail has to be copied to the employee
    // record before this point; a profile without one has set an empty e-mail there. The lambda
    // refers to locals of this frame and must be run before finishLoad returns.
    co_return finishLoad(
        DataCacheKey::userProfile, {}, nullptr, [&](Results &r) { r.userProfile.stored() = std::move(profile); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->userProfile.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.userProfileLoad(); });
}

std::optional<older::UserProfileDTO> KVDataCache::userProfileUserProfile() const
{
    return m_results->userProfile.value(*this);
}

const DataCacheAreaSource<QJsonArray> premadeAvatarsSource{
    DataCacheKey::premadeAvatars, nullptr, nullptr, KVDataCache::Gate::evenOffline};

// Works like userProfileLoad, with one request and its own judging, but an empty list is a valid
// answer here: "[]" is stored and replaces the avatars held before.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::premadeAvatarsLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    const KVUserProfileService service(m_deps.services);
    const RawAnswer answer = co_await service.premadeAvatars();
    checkCacheAlive(self);
    // The avatars are sent without the session: there is no rejection to repeat.
    const DataCacheAnswerCheck check = checkStatusAnswer(service, answer, 1);
    std::exception_ptr error = check.error;
    // Only a failed transfer is told; a refusal by status is not.
    if (!check.passed && answer.error)
        m_common.alertError(answer.error);
    std::optional<QJsonArray> avatars;
    if (check.passed) {
        // A missing body is parsed as empty bytes, which give a null document. That is no array,
        // so it ends in the same error as malformed JSON or a JSON object.
        const QJsonDocument document = QJsonDocument::fromJson(answer.data.value_or(QByteArray()));
        if (document.isArray())
            avatars = document.array();
        else
            error = badBodyError(QStringLiteral("The avatars answer is not a list."));
    }
    if (!avatars)
        co_return finishLoad(DataCacheKey::premadeAvatars, {}, error, nullptr);
    co_return finishLoad(
        DataCacheKey::premadeAvatars, {}, nullptr, [&](Results &r) { r.premadeAvatars.stored() = std::move(avatars); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::premadeAvatarsLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->premadeAvatars.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.premadeAvatarsLoad(); });
}

std::optional<QJsonArray> KVDataCache::userProfilePremadeAvatars() const
{
    return m_results->premadeAvatars.value(*this);
}

// ---- weekly availability and its managers: a failed transfer is shown through the one alert routine, the
// server's refusal is not, and a fresh copy answers even offline.

const DataCacheAreaSource<older::AvailabilityDTO> weeklyAvailabilitySource{DataCacheKey::availability,
    [](const KVWebServiceContext &context) { return KVAvailabilityService(context).availability(); },
    &older::AvailabilityDTO::initWithJSONData, KVDataCache::Gate::evenOffline, true};

// The reader is the list builder itself, used directly as a function pointer, so its signature has
// to keep matching what the source expects of a reader.
const DataCacheAreaSource<std::vector<older::AvailabilityApprovalManagerDTO>> approvalManagersSource{
    DataCacheKey::availabilityApprovalManagers,
    [](const KVWebServiceContext &context) { return KVAvailabilityService(context).availabilityApprovalManagers(); },
    &older::AvailabilityApprovalManagerDTO::createAvailabilityApprovalMangagersWithJSONData,
    KVDataCache::Gate::evenOffline, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::availabilityLoad()
{
    return m_results->availability.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::availabilityLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->availability.loadWithRefresh(*this, policy);
}

std::optional<older::AvailabilityDTO> KVDataCache::availability() const
{
    return m_results->availability.value(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::availabilityApprovalManagersLoad()
{
    return m_results->approvalManagers.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::availabilityApprovalManagersLoadWithRefresh(
    KVDataCacheRefreshPolicy policy)
{
    return m_results->approvalManagers.loadWithRefresh(*this, policy);
}

std::vector<older::AvailabilityApprovalManagerDTO> KVDataCache::approvalManagers() const
{
    // Nothing held and a held list without managers both come out as an empty vector. A caller
    // that must tell them apart cannot do it through this method, unlike with availability.
    return m_results->approvalManagers.value(*this).value_or(std::vector<older::AvailabilityApprovalManagerDTO>{});
}

// ---- to-dos

const DataCacheAreaSource<ToDoLists> toDosSource{DataCacheKey::toDos};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::qtlToDosLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // The employee's own to-dos, then the ones made for others; a rejected session repeats both.
    std::vector<DataCacheCall> calls;
    // The order matters: false is sent first and true second, and the code below takes answers[0]
    // as the employee's own list and answers[1] as the other one.
    for (const bool creator : {false, true}) {
        // The flag is captured by value because the calls run after this loop has ended, and may
        // run a second time.
        calls.emplace_back([creator](const KVWebServiceContext &context) {
            return KVDigitalTarnleyService(context).toDoCreator(creator);
        });
    }
    auto ask = askDataCacheCheckedInTurn(
        QPointer<QObject>(this), m_deps.services, std::move(calls), DataCacheAnswerKind::status);
    const std::vector<CheckedRawAnswer> answers = co_await std::move(ask);
    checkCacheAlive(self);
    // There is an answer to take: the ask returns only from a round without a rejection, and such
    // a round with calls in it adds at least one. Asking stops at the first failure, so the last
    // answer is the one that failed, if one did.
    const CheckedRawAnswer &last = answers.back();
    if (answers.size() < 2 || !last.check.passed)
        co_return finishLoad(DataCacheKey::toDos, {}, last.check.error, nullptr);
    const RawAnswer &mine = answers[0].answer;
    const RawAnswer &others = answers[1].answer;
    std::exception_ptr error;
    // An empty body is no error here: its list simply stays unset, and the pair stored below then
    // has no list in that place.
    std::optional<std::vector<older::ToDoItemDTO>> myToDos;
    std::optional<std::vector<older::ToDoItemDTO>> otherToDos;
    // Both lists are read before either is stored: a bad second answer keeps both old lists.
    error = failureOf([&] {
        if (mine.data && !mine.data->isEmpty())
            myToDos = older::ToDoItemDTO::buildToDoWithJSONData(*mine.data);
        if (others.data && !others.data->isEmpty())
            otherToDos = older::ToDoItemDTO::buildToDoWithJSONData(*others.data);
    });
    // The error of the reading and the storing step go to finishLoad together, unlike in the loads
    // that choose between two calls. The error is null when both bodies were read or empty.
    co_return finishLoad(DataCacheKey::toDos, {}, error, [&](Results &r) {
        r.toDos.stored() = ToDoLists{std::move(myToDos), std::move(otherToDos)};
    });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::qtlToDosLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->toDos.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.qtlToDosLoad(); });
}

std::optional<std::vector<older::ToDoItemDTO>> KVDataCache::qtlMyToDos() const
{
    // Absence has two causes that look the same to the caller: no pair has been stored, or the
    // pair has no list of this kind.
    const std::optional<ToDoLists> lists = m_results->toDos.value(*this);
    return lists ? lists->mine : std::nullopt;
}

std::optional<std::vector<older::ToDoItemDTO>> KVDataCache::qtlOtherToDos() const
{
    const std::optional<ToDoLists> lists = m_results->toDos.value(*this);
    return lists ? lists->others : std::nullopt;
}

void KVDataCache::qtlToDosChangeHeld(std::int64_t toDoId, const std::function<void(older::ToDoItemDTO &)> &change)
{
    // The given change runs while this mutex is held. It should be short and must not wait for
    // another thread that needs the cache's mutex.
    const QMutexLocker lock(&m_mutex);
    std::optional<ToDoLists> &held = m_results->toDos.stored();
    if (!held)
        return;
    // One to-do may stand in both lists, so the search does not end at the first match; each entry
    // with this id is changed, and the two screens' lists stay in agreement.
    for (auto *list : {&held->mine, &held->others}) {
        if (!*list)
            continue;
        for (older::ToDoItemDTO &toDo : **list) {
            if (toDo.toDoId == toDoId)
                change(toDo);
        }
    }
}

void KVDataCache::qtlToDosRemoveHeld(std::int64_t toDoId)
{
    const QMutexLocker lock(&m_mutex);
    std::optional<ToDoLists> &held = m_results->toDos.stored();
    if (!held)
        return;
    // Each entry with this id goes from both lists. A list that loses its last entry stays as an
    // empty list and does not turn into an absent one.
    for (auto *list : {&held->mine, &held->others}) {
        if (*list)
            std::erase_if(**list, [toDoId](const older::ToDoItemDTO &toDo) { return toDo.toDoId == toDoId; });
    }
}

// ---- assignable employees of to-dos

const DataCacheAreaSource<std::vector<older::TaskListEmployeeDTO>> toDosAssignableSource{
    DataCacheKey::toDosAssignable, nullptr, nullptr, KVDataCache::Gate::evenOffline};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::qtlToDosAssignableLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto ask = askDataCacheChecked(
        QPointer<QObject>(this), m_deps.services,
        [](const KVWebServiceContext &context) {
            TaskListEmployeeQuery query;
            query.perms.push_back(toDoAssigneePermission);
            query.active = true;
            query.asc = false;
            query.addSelf = true;
            return KVDigitalTarnleyService(context).tasklistEmployee(std::move(query));
        },
        DataCacheAnswerKind::status);
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkCacheAlive(self);
    const RawAnswer &answer = checked.answer;
    // From here the error is either the check's own or replaced by a reading failure below. As
    // long as employees is unset, nothing is stored and this error is what finishLoad receives.
    std::exception_ptr error = checked.check.error;
    std::optional<std::vector<older::TaskListEmployeeDTO>> employees;
    if (checked.check.passed) {
        if (!answer.data || answer.data->isEmpty())
            co_return KVDataCacheLoadResult::loadedResult(); // nothing new: the list held stays
        // The builder reads anything that is no list as no employees: an error page must not empty the list.
        if (!QJsonDocument::fromJson(*answer.data).isArray()) {
            error = badBodyError(QStringLiteral("The employees answer is not a list."));
        } else {
            // A list that cannot be built leaves employees unset and the exception as the error,
            // so the earlier employees survive a half-readable answer.
            error = failureOf(
                [&] { employees = older::TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(*answer.data); });
        }
    }
    if (!employees)
        co_return finishLoad(DataCacheKey::toDosAssignable, {}, error, nullptr);
    co_return finishLoad(DataCacheKey::toDosAssignable, {}, nullptr,
        [&](Results &r) { r.toDosAssignable.stored() = std::move(employees); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::qtlToDosAssignableWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->toDosAssignable.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.qtlToDosAssignableLoad(); });
}

std::optional<std::vector<older::TaskListEmployeeDTO>> KVDataCache::qtlToDosAssignable() const
{
    return m_results->toDosAssignable.value(*this);
}

// ---- security questions

const DataCacheAreaSource<std::vector<older::SecurityQuestionDTO>> securityQuestionsSource{
    DataCacheKey::securityQuestions, nullptr, nullptr, KVDataCache::Gate::evenOffline};
// The answers have their own place in the results but share the questions' key, because
// securityQuestionsLoad fetches both.
const DataCacheAreaSource<std::vector<older::SecurityQuestionAnswerDTO>> securityQuestionAnswersSource{
    DataCacheKey::securityQuestions};

// The answers are fetched first and the questions second: the stored answers get their question
// texts from the question list, so they have to be in place when it arrives.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::securityQuestionsLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    const KVUserProfileService service(m_deps.services);
    std::optional<std::vector<older::SecurityQuestionAnswerDTO>> answers;
    // The flag tells a successful read that brought nothing from a failed one; the optional is
    // empty in both cases. Only a successful read may replace the earlier answers.
    bool answersRead = false;
    try {
        auto answersCall = service.securityQuestionsAnswers();
        auto read = co_await std::move(answersCall);
        answers = std::move(read);
        answersRead = true;
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        // The earlier answers stay; the question list decides the load.
    }
    // This stands after the try block because both ways out of it, a read and a swallowed failure,
    // have been through a suspension.
    checkCacheAlive(self);
    // Stored before the second request is sent, so the new answers are kept even if the question
    // list then fails.
    if (answersRead)
        m_results->securityQuestionAnswers.store(*this, std::move(answers));

    const RawAnswer answer = co_await service.securityQuestions();
    checkCacheAlive(self);
    // The rule may count a rejection, but this load is not repeated.
    const DataCacheAnswerCheck check = checkStatusAnswer(service, answer, 0);
    std::exception_ptr error = check.error;
    std::optional<std::vector<older::SecurityQuestionDTO>> questions;
    if (check.passed) {
        // Unlike the profile, an empty body counts here: it gives an empty list of questions,
        // which is set and therefore stored, and the load succeeds.
        error = failureOf([&] {
            questions = answer.data && !answer.data->isEmpty()
                ? older::KVMappedModel::modelsOfClass<older::SecurityQuestionDTO>(*answer.data)
                : std::vector<older::SecurityQuestionDTO>{};
        });
    } else if (answer.error) {
        // A failed transfer is shown to the user at this place. A refusal by status alone reaches
        // only the load's result.
        m_common.alertError(answer.error);
    }
    if (!questions)
        co_return finishLoad(DataCacheKey::securityQuestions, {}, error, nullptr);
    co_return finishLoad(DataCacheKey::securityQuestions, {}, nullptr, [&](Results &r) {
        // The name answers means the stored list here, not the local one above. It may be an
        // earlier list whose refresh failed, and its texts are renewed all the same. With no
        // questions the texts already held are left alone.
        if (auto &answers = r.securityQuestionAnswers.stored(); !questions->empty() && answers) {
            for (older::SecurityQuestionAnswerDTO &held : *answers)
                held.questionStringFromQuestions(*questions);
        }
        // The move has to come last, since the loop above still reads the questions.
        r.securityQuestions.stored() = std::move(questions);
    });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::securityQuestionsLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->securityQuestions.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.securityQuestionsLoad(); });
}

std::optional<std::vector<older::SecurityQuestionDTO>> KVDataCache::userProfileSecurityQuestions() const
{
    return m_results->securityQuestions.value(*this);
}

std::optional<std::vector<older::SecurityQuestionAnswerDTO>> KVDataCache::userProfileSecurityQuestionsAnswers() const
{
    return m_results->securityQuestionAnswers.value(*this);
}

// ---- request sets with the store's time-off set-up

const DataCacheAreaSource<std::shared_ptr<const older::RequestsListDTO>> requestsListSource{
    DataCacheKey::requestsAndTimeOff};
const DataCacheAreaSource<QJsonArray> rangedBlockedDaysSource{DataCacheKey::requestsAndTimeOff};

// Three requests in a row build one result: the store's set-up, the request list, and for some
// clients the blocked ranges. Only a failure of the list itself leaves the stored list as it was.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsAndTimeOffLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // A cache made without these clients cannot run this load at all, so it throws to the awaiting
    // caller before sending anything and does not report an ordinary failed load.
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    const auto client = KVTimeOffAndRequestsService::sharedClient(*m_deps.webClients);
    const QString zone
        = m_deps.services.authorization ? m_deps.services.authorization->clientTimeZoneName() : QString();

    std::optional<older::TimeOffClientMetaDTO> meta;
    try {
        auto call = KVTimeOffAndRequestsService::timeOffClient(client);
        const std::optional<QByteArray> body = co_await std::move(call);
        if (body)
            meta = older::TimeOffClientMetaDTO::initWithJSONData(*body);
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        // Without the store's set-up the list still loads, only without it.
    }
    checkCacheAlive(self);

    std::optional<older::RequestsListDTO> list;
    // A failure comes back as a value with either an error or a body, while cancellation still
    // ends the coroutine. A missing body is read as empty bytes, and the reader decides what that
    // means.
    const auto answer = co_await settledUnlessCancelled(KVTimeOffAndRequestsService::timeOffRequestList(client));
    std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        list = older::RequestsListDTO::initWithJSONData(answer.value->value_or(QByteArray()), zone);
    });
    checkCacheAlive(self);
    if (!list)
        co_return finishLoad(DataCacheKey::requestsAndTimeOff, {}, error, nullptr);
    // The set-up is applied while the list is still a local, changeable object; once stored it is
    // shared as const. Without the set-up these fields keep what the list's own reader gave them.
    if (meta) {
        list->setClientShiftsMeta(meta->clientShifts);
        // A set-up without a configuration sets both dates to nothing. The time zone goes into the
        // earliest date but not into the cut-off date.
        list->earliestRequestDate = meta->config ? meta->config->earliestDate(zone) : std::nullopt;
        list->cutOffRequestDate = meta->config ? meta->config->cutOffDate() : std::nullopt;
        list->timeOffTypeInfo = meta->timeOffTypeInfo;
        linkTimeOffTypes(*list, meta->timeOffTypeInfo);
    }

    // Read once and kept, so that asking for the ranges and storing them follow the same decision
    // even if the client changes during the wait.
    const bool asksBlockedRanges = client->hasTimeRanges();
    std::optional<QJsonArray> blocked;
    if (asksBlockedRanges) {
        const auto ranges = co_await settledUnlessCancelled(KVTimeOffAndRequestsService::rangedBlockedDays(client));
        const QJsonDocument document
            = QJsonDocument::fromJson(ranges.value ? ranges.value->value_or(QByteArray()) : QByteArray());
        // The transfer error is tested first, because a failed transfer also leaves an empty
        // document and would otherwise be reported as a malformed list. The error is still null on
        // arrival here, since the list was read.
        if (ranges.error)
            error = ranges.error;
        else if (!document.isArray())
            error = std::make_exception_ptr(
                KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The blocked ranges are no list.")));
        else
            blocked = document.array();
        checkCacheAlive(self);
    }

    // The list is shown even when the blocked ranges failed; the load is then incomplete and asked again.
    Results &r = *m_results;
    // The lambda moves the list and the ranges out of this frame by reference, so neither may be
    // used after this call.
    co_return r.requestsList.storeWithOutcome(*this, error, [&] {
        // When ranges were asked for, their place is overwritten even with nothing, so a failed
        // ask drops the earlier ranges and does not pair them with a newer list. When they were
        // not asked for, that place is untouched.
        r.requestsList.stored() = std::make_shared<const older::RequestsListDTO>(std::move(*list));
        if (asksBlockedRanges)
            r.rangedBlockedDays.stored() = std::move(blocked);
    });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::requestsAndTimeOffLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->requestsList.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.requestsAndTimeOffLoad(); });
}

std::shared_ptr<const older::RequestsListDTO> KVDataCache::requestsList() const
{
    return m_results->requestsList.value(*this).value_or(nullptr);
}

std::optional<QJsonArray> KVDataCache::rangedBlockedDays() const
{
    return m_results->rangedBlockedDays.value(*this);
}

} // namespace kv
