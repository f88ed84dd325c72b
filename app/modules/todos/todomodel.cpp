#include "todomodel.h"

#include "todomodelenvironment.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "models/contactsparser.h"
#include "services/kvdigitaltarnleyservice.h"
#include "services/olderroadfailure.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kv::todos {

namespace {

constexpr double toDoStaleSeconds = 300;

// The model can be destroyed while a coroutine waits, which nulls the QPointer. Call this after
// each co_await and before using a member; the throw leaves the coroutine without touching the
// destroyed object.
void checkToDoModelAlive(const QPointer<ToDoModel> &model)
{
    if (!model)
        throw CancellationError();
}

// A write's answer that did not pass: its failure, as every older screen shows it.
[[noreturn]] void throwToDoFailure(const CheckedRawAnswer &checked)
{
    throw olderRoadError(checked.check.error);
}

// The parameters are taken by value so that they live in the coroutine's own frame while it is
// suspended; references could outlive what they point to.
QCoro::Task<CheckedRawAnswer> askToDoService(QPointer<QObject> owner, KVWebServiceContext context, DataCacheCall call)
{
    auto ask = askDataCacheChecked(std::move(owner), std::move(context), std::move(call), DataCacheAnswerKind::status);
    CheckedRawAnswer checked = co_await std::move(ask);
    co_return checked;
}

} // namespace

// The lists start with whatever the cache already holds, so a screen can show to-dos before the
// first load. The assignable employees stay empty until a load fetches them.
ToDoModel::ToDoModel(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    takeListsFromCache();
}

ToDoModel::~ToDoModel() = default;

void ToDoModel::takeListsFromCache()
{
    // Without a cache the current lists stay. With a cache that holds no list, value_or empties
    // the copy instead.
    if (!m_deps.cache)
        return;
    m_myToDos = m_deps.cache->qtlMyToDos().value_or(std::vector<older::ToDoItemDTO>());
    m_otherToDos = m_deps.cache->qtlOtherToDos().value_or(std::vector<older::ToDoItemDTO>());
}

template <class Patch> void ToDoModel::patchHeld(std::int64_t toDoId, Patch patch)
{
    for (auto *list : {&m_myToDos, &m_otherToDos})
        for (auto &toDo : *list)
            if (toDo.toDoId == toDoId)
                patch(toDo);
}

QCoro::Task<ToDoLoad> ToDoModel::loadToDoData(KVDataCacheRefreshPolicy policy)
{
    const QPointer<ToDoModel> self(this);
    // The cache is tracked apart from the model because either can go away during a wait; it is
    // tested again after each one.
    const QPointer<KVDataCache> cache = m_deps.cache;
    if (!cache)
        co_return ToDoLoad{KVDataCacheLoadResponse::failed, nullptr};
    auto lists = cache->qtlToDosLoadWithRefresh(policy);
    const KVDataCacheLoadResult loaded = co_await std::move(lists);
    // A model gone meanwhile answers quietly: the screen that asked went with it.
    if (!self)
        co_return ToDoLoad{KVDataCacheLoadResponse::unchanged, nullptr};
    if (loaded.response == KVDataCacheLoadResponse::failed)
        co_return ToDoLoad{loaded.response, loaded.error};
    takeListsFromCache();
    // Emitted before the employees are asked for, so the to-dos show without waiting for them. No
    // signal follows the employee step: whoever needs the new assignables awaits the task.
    Q_EMIT toDosChanged();
    if (!cache)
        co_return ToDoLoad{loaded.response, nullptr};
    auto employees = cache->qtlToDosAssignableWithRefresh(policy);
    const KVDataCacheLoadResult assignable = co_await std::move(employees);
    if (!self)
        co_return ToDoLoad{loaded.response, nullptr};
    if (cache) {
        auto sorted = cache->qtlToDosAssignable().value_or(std::vector<older::TaskListEmployeeDTO>());
        // The stable sort keeps the cache's order for employees whose full names are equal.
        std::stable_sort(
            sorted.begin(), sorted.end(), [](const older::TaskListEmployeeDTO &a, const older::TaskListEmployeeDTO &b) {
                return a.fullName() < b.fullName();
            });
        m_assignables = std::move(sorted);
    }
    // The response speaks for the lists alone, while the error is that of the employee load. A
    // caller can therefore get a response other than failed together with an error.
    co_return ToDoLoad{loaded.response, assignable.error};
}

QCoro::Task<bool> ToDoModel::loadAssignable(KVDataCacheRefreshPolicy policy)
{
    const QPointer<ToDoModel> self(this);
    const QPointer<KVDataCache> cache = m_deps.cache;
    if (!cache)
        co_return false;
    auto employees = cache->qtlToDosAssignableWithRefresh(policy);
    const KVDataCacheLoadResult assignable = co_await std::move(employees);
    if (!self)
        co_return false;
    // The refresh above runs either way, but a list that is already filled is left as it is;
    // loadToDoData is what replaces it.
    if (cache && m_assignables.empty()) {
        auto sorted = cache->qtlToDosAssignable().value_or(std::vector<older::TaskListEmployeeDTO>());
        std::stable_sort(
            sorted.begin(), sorted.end(), [](const older::TaskListEmployeeDTO &a, const older::TaskListEmployeeDTO &b) {
                return a.fullName() < b.fullName();
            });
        m_assignables = std::move(sorted);
    }
    co_return assignable.response != KVDataCacheLoadResponse::failed;
}

QCoro::Task<ToDoDetailLoad> ToDoModel::loadDetailsForToDo(std::int64_t toDoId)
{
    // Offline the held copy is all there is: the screen says so instead of passing it off as fresh.
    if (!m_deps.environment->isReachable())
        co_return ToDoDetailLoad{false};
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services, [toDoId](const KVWebServiceContext &context) {
        return KVDigitalTarnleyService(context).toDoID(std::uint64_t(toDoId));
    });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    // An answer that passed with an empty body leaves the held copy alone and still counts as
    // fresh.
    if (checked.answer.data && !checked.answer.data->isEmpty()) {
        older::ToDoItemDTO fresher;
        try {
            fresher = older::ToDoItemDTO::initWithJSONData(*checked.answer.data);
        } catch (...) {
            // An answer that can't be read reaches the caller through the same conversion as a
            // refused one, so the screen handles both alike.
            throw olderRoadError(std::current_exception());
        }
        patchHeld(toDoId, [&](older::ToDoItemDTO &held) { held.updateDetailsFromObject(fresher); });
        Q_EMIT toDosChanged();
    }
    co_return ToDoDetailLoad{true};
}

// The held lists are not touched and no signal is sent; the new to-do appears here once the lists
// are loaded again.
QCoro::Task<std::int64_t> ToDoModel::createToDo(older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services,
        [toDo](const KVWebServiceContext &context) { return KVDigitalTarnleyService(context).createToDo(toDo); });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    const QJsonObject answer = QJsonDocument::fromJson(checked.answer.data.value_or(QByteArray())).object();
    // A body that is no JSON object, or has no numeric id, gives 0 here, without a throw.
    const std::int64_t id = answer.value(QStringLiteral("id")).toInteger();
    co_return id;
}

QCoro::Task<void> ToDoModel::updateToDo(older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services,
        [toDo](const KVWebServiceContext &context) { return KVDigitalTarnleyService(context).updateToDo(toDo); });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    // The write took: a failed reload afterwards still reports success.
    auto reload = loadToDoData(KVDataCacheRefreshPolicy::always);
    // The reload has to finish before the answer is patched in, since it replaces both held lists
    // and would wipe out an earlier patch.
    const ToDoLoad reloaded = co_await std::move(reload);
    Q_UNUSED(reloaded);
    checkToDoModelAlive(self);
    if (checked.answer.data && !checked.answer.data->isEmpty()) {
        try {
            const older::ToDoItemDTO fresher = older::ToDoItemDTO::initWithJSONData(*checked.answer.data);
            patchHeld(toDo.toDoId, [&](older::ToDoItemDTO &held) { held.updateFromObject(fresher); });
            Q_EMIT toDosChanged();
        } catch (...) {
            // An answer that is no to-do leaves the reloaded copy as it is.
        }
    }
}

QCoro::Task<void> ToDoModel::updateToDoStatus(older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services,
        [toDo](const KVWebServiceContext &context) { return KVDigitalTarnleyService(context).updateToDoStatus(toDo); });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    const std::uint64_t status = toDo.status;
    // A to-do that is not complete takes the reference date, 1 January 1970, as the server lists it.
    const Instant completion
        = status == older::ToDoItemDTO::completeStatus ? Instant::now() : Instant::fromMilliseconds(0);
    const auto changeStatus = [status, completion](older::ToDoItemDTO &held) {
        held.status = status;
        held.completionDate = completion;
    };
    patchHeld(toDo.toDoId, changeStatus);
    // The cache needs the change too: a later load that finds nothing new still copies the cache's
    // lists over these, and would bring the old status back.
    if (m_deps.cache)
        m_deps.cache->qtlToDosChangeHeld(toDo.toDoId, changeStatus);
    Q_EMIT toDosChanged();
}

QCoro::Task<void> ToDoModel::deleteToDo(older::ToDoItemDTO toDo, bool allOccurrences)
{
    const QPointer<ToDoModel> self(this);
    const std::uint64_t id = std::uint64_t(allOccurrences ? toDo.recurringId : toDo.toDoId);
    auto ask = askToDoService(this, m_deps.services, [id, allOccurrences](const KVWebServiceContext &context) {
        return KVDigitalTarnleyService(context).deleteToDo(id, allOccurrences);
    });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    // Just the to-do that was passed in leaves the held lists, even when the whole series was
    // deleted. Its other occurrences stay until the lists are loaded again.
    for (auto *list : {&m_myToDos, &m_otherToDos})
        std::erase_if(*list, [&](const older::ToDoItemDTO &held) { return held.toDoId == toDo.toDoId; });
    if (m_deps.cache)
        m_deps.cache->qtlToDosRemoveHeld(toDo.toDoId);
    Q_EMIT toDosChanged();
}

QCoro::Task<void> ToDoModel::addComment(older::ToDoCommentDTO comment, older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services, [comment, toDo](const KVWebServiceContext &context) {
        return KVDigitalTarnleyService(context).addComment(comment, toDo);
    });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        throwToDoFailure(checked);
    const auto addTo = [&comment](older::ToDoItemDTO &held) {
        // The comments are optional and may be absent on a held to-do, so an empty list is made
        // before the first one is appended.
        if (!held.comments)
            held.comments.emplace();
        held.comments->push_back(comment);
        held.hasComments = true;
    };
    patchHeld(toDo.toDoId, addTo);
    if (m_deps.cache)
        m_deps.cache->qtlToDosChangeHeld(toDo.toDoId, addTo);
    Q_EMIT toDosChanged();
}

// A refused upload answers 0 where the other writes throw, but a model destroyed meanwhile still
// ends in CancellationError. The held to-do does not gain the photo here.
QCoro::Task<std::int64_t> ToDoModel::addPhoto(older::TarnleyPhotoDTO photo, older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services, [photo, toDo](const KVWebServiceContext &context) {
        return KVDigitalTarnleyService(context).addToDoPhoto(toDo, photo);
    });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        co_return std::int64_t(0);
    const QJsonDocument answer = QJsonDocument::fromJson(checked.answer.data.value_or(QByteArray()));
    if (!answer.isObject())
        co_return std::int64_t(0);
    const std::int64_t id = answer.object().value(QStringLiteral("id")).toInteger();
    co_return id;
}

QCoro::Task<bool> ToDoModel::deletePhotos(std::vector<std::int64_t> photoIds, older::ToDoItemDTO toDo)
{
    const QPointer<ToDoModel> self(this);
    // Each deletion is awaited before the next is sent. An empty list sends nothing and answers
    // true.
    for (const std::int64_t photoId : photoIds) {
        auto ask = askToDoService(this, m_deps.services, [photoId, toDo](const KVWebServiceContext &context) {
            return KVDigitalTarnleyService(context).deleteToDoPhoto(toDo, std::uint64_t(photoId));
        });
        const CheckedRawAnswer checked = co_await std::move(ask);
        checkToDoModelAlive(self);
        // The photos after a failed one are not tried; those already deleted stay deleted.
        if (!checked.check.passed)
            co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> ToDoModel::photoAddress(older::TarnleyPhotoDTO photo, older::ToDoItemDTO toDo)
{
    // A photo that already carries its address is answered without asking the server.
    if (photo.URL)
        co_return photo.URL;
    const QPointer<ToDoModel> self(this);
    auto ask = askToDoService(this, m_deps.services, [photo, toDo](const KVWebServiceContext &context) {
        return KVDigitalTarnleyService(context).getToDoPhotoURL(toDo, photo);
    });
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkToDoModelAlive(self);
    if (!checked.check.passed)
        co_return std::nullopt;
    const QJsonDocument answer = QJsonDocument::fromJson(checked.answer.data.value_or(QByteArray()));
    // The server answers with an array, of which the first entry counts. An empty array, another
    // JSON shape or a first entry that is no string gives an empty text, and so no address.
    const QString address = answer.isArray() ? answer.array().at(0).toString() : QString();
    if (address.isEmpty())
        co_return std::nullopt;
    co_return address;
}

std::optional<older::TaskListEmployeeDTO> ToDoModel::assignableWithID(std::int64_t employeeId) const
{
    // Both ids are compared as signed 64-bit values.
    for (const auto &employee : m_assignables)
        if (std::int64_t(employee.employeeID) == employeeId)
            return employee;
    return std::nullopt;
}

// Answers a copy: later patches to the held lists don't reach it, and changing it leaves them as
// they are.
std::optional<older::ToDoItemDTO> ToDoModel::findCachedToDoItemWithID(std::int64_t toDoId) const
{
    for (const auto *list : {&m_myToDos, &m_otherToDos})
        for (const auto &toDo : *list)
            if (toDo.toDoId == toDoId)
                return toDo;
    return std::nullopt;
}

std::optional<Instant> ToDoModel::dataLoadDate() const
{
    return m_deps.cache ? m_deps.cache->lastRefresh(DataCacheKey::toDos) : std::nullopt;
}

std::exception_ptr ToDoModel::dataLoadError() const
{
    return m_deps.cache ? m_deps.cache->lastRefreshError(DataCacheKey::toDos) : nullptr;
}

bool ToDoModel::isDataStale() const
{
    const auto loaded = dataLoadDate();
    // The limit itself still counts as fresh: a load exactly 300 seconds old is not stale, one 301
    // seconds old is.
    return !loaded || Instant::now().secondsSince(*loaded) > toDoStaleSeconds;
}

QString ToDoModel::contactFullName(std::int64_t contactId) const
{
    const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr;
    if (!parser)
        return {};
    // The directory is keyed by the id's decimal text, so contact 42 is looked up as "42". An
    // entry may hold a null contact, which is tested before its name is read.
    const auto found = parser->contactsById.find(QString::number(contactId));
    return found != parser->contactsById.end() && found->second ? older::ContactsParser::getFullName(*found->second)
                                                                : QString();
}

std::int64_t ToDoModel::userId() const
{
    return m_deps.environment->userId();
}

bool ToDoModel::isCurrentUserTheCreatorOf(const older::ToDoItemDTO &toDo) const
{
    return userId() == toDo.creatorId;
}

} // namespace kv::todos
