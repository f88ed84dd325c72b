/*
 * Keeps one task-list synchronizer matched to the signed-in user, store and server, and passes
 * sync requests on to it. The factory at the end returns a function that makes adapters, and the
 * adapters it makes share one queue store, opened when first needed. An adapter builds its
 * synchronizer from a scope, gives it an environment that answers from the app and the data
 * manager, connects its signals to the banner and the alerts, and starts it last. Each sync
 * request first compares the current scope with the one built for and rebuilds when they differ.
 */
#include "offline/tasklistsynchronizeradapter.h"

#include "datacache/kvdatamanager.h"
#include "mobilecore/network/authsession.h"
#include "offline/offlinelog.h"
#include "offline/requestqueuestore.h"
#include "offline/tasklistofflineenvironment.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizerenvironment.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLocale>
#include <QStorageInfo>

namespace kv {

TaskListOfflineEnvironment::~TaskListOfflineEnvironment() = default;

namespace {

// Text that is no whole number, or one too large for 64 bits, gives notFoundMarker: "42" gives 42,
// while "" and "4x" give the marker, which build() takes to mean that nobody is signed in.
std::int64_t scopeId(const QString &text)
{
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    return ok ? std::int64_t(id) : notFoundMarker;
}

// The module is not compared: a scope that differs only there keeps the running synchronizer and
// the module it was built with.
bool sameScope(const TaskListSynchronizerScope &a, const TaskListSynchronizerScope &b)
{
    return a.baseURL == b.baseURL && a.employeeId == b.employeeId && a.storeId == b.storeId;
}

qint64 freeHomeBytes()
{
    const QStorageInfo storage(QDir::homePath());
    // 0 also stands for a file system that could not be read, so callers cannot tell that from a
    // full disk.
    return storage.isValid() ? storage.bytesAvailable() : 0;
}

/** The free space of the home folder's file system in whole megabytes, as "12,345 MB". */
QString freeSpaceInMegabytes()
{
    // Megabytes are decimal and the remainder is dropped: 1,999,999 bytes read as "1 MB".
    return QLocale().toString(freeHomeBytes() / 1'000'000) + QStringLiteral(" MB");
}

// The manager reloads the cached lists; a manager gone meanwhile has nothing left to reload.
QCoro::Task<void> refreshThroughManager(QPointer<KVDataManager> manager, QList<std::int64_t> ids)
{
    if (!manager)
        co_return;
    std::vector<std::uint64_t> taskListIds;
    for (const std::int64_t id : ids) {
        // The manager takes unsigned ids, and a negative one would turn into a huge number: -1
        // would become 18446744073709551615.
        if (id > 0)
            taskListIds.push_back(std::uint64_t(id));
    }
    auto refresh = manager->refreshCachedTaskList(std::move(taskListIds));
    co_await std::move(refresh);
}

// A synchronizer of the running app: the session's screens and caches, the manager's reload, the wall clock
// and the home folder's free space.
class ManagedSynchronizerEnvironment final : public TaskListSynchronizerEnvironment {
public:
    ManagedSynchronizerEnvironment(std::shared_ptr<TaskListOfflineEnvironment> app, QPointer<KVDataManager> manager)
        : m_app(std::move(app)), m_manager(std::move(manager))
    {
    }

    [[nodiscard]] std::optional<QString> taskListName(std::int64_t taskListId) const override
    {
        return m_app->taskListName(taskListId);
    }
    [[nodiscard]] QCoro::Task<void> refreshCachedTaskLists(QList<std::int64_t> taskListIds) override
    {
        return refreshThroughManager(m_manager, std::move(taskListIds));
    }
    [[nodiscard]] AppModule selectedModule() const override { return m_app->selectedModule(); }
    [[nodiscard]] QDateTime clock() const override { return clockNowUtc(); }
    [[nodiscard]] QTimeZone storeTimeZone() const override
    {
        // Read at each message: the store's zone may come with the session after the synchronizer was made.
        const QTimeZone zone(m_app->storeTimeZoneName().toUtf8());
        // A name the system does not know makes an invalid zone; the device's own zone then serves
        // instead.
        return zone.isValid() ? zone : QTimeZone::systemTimeZone();
    }
    [[nodiscard]] qint64 freeDiskBytes() const override { return freeHomeBytes(); }

private:
    std::shared_ptr<TaskListOfflineEnvironment> m_app;
    // Turns null when the manager is destroyed, as this object does not own it;
    // refreshThroughManager() checks for that.
    QPointer<KVDataManager> m_manager;
};

} // namespace

// May end without a synchronizer when the scope names no user or store; a later synchronize()
// tries again.
TaskListSynchronizerAdapter::TaskListSynchronizerAdapter(std::shared_ptr<const TaskListSynchronizerWiring> wiring,
    std::shared_ptr<TaskListOfflineEnvironment> app, RequestQueueStoreOpener openStore, TaskListSynchronizerScope scope,
    KVDataManager &manager)
    : m_wiring(std::move(wiring)), m_app(std::move(app)), m_openStore(std::move(openStore)), m_manager(&manager)
{
    build(scope);
}

// Defined where TaskListSynchronizer is a complete type, which the owning pointer needs to delete
// it.
TaskListSynchronizerAdapter::~TaskListSynchronizerAdapter() = default;

void TaskListSynchronizerAdapter::build(const TaskListSynchronizerScope &scope)
{
    // The old synchronizer goes first, so that two never work on the shared queue at once. On the
    // early return below none is left, and the methods that use it check for that.
    m_synchronizer.reset();
    m_scope = scope;
    const std::int64_t employeeId = scopeId(scope.employeeId);
    const std::int64_t storeId = scopeId(scope.storeId);
    if (employeeId == notFoundMarker || storeId == notFoundMarker || scope.baseURL.isEmpty())
        return; // nobody signed in: no rows can be theirs

    TaskListSynchronizer::Settings settings;
    settings.environment = m_wiring->environment;
    settings.session = m_app->session();
    // Opened (and its rows left by an ended process recovered) before the synchronizer can keep or send any.
    settings.store = m_openStore();
    settings.baseURL = scope.baseURL;
    settings.employeeId = employeeId;
    settings.storeId = storeId;
    settings.module = scope.module;
    settings.reachability = m_wiring->environment.reachability;
    settings.notifications = m_wiring->notifications;
    settings.followUpCache = m_wiring->followUpCache;
    QPointer<KVDataManager> manager = m_manager;
    m_synchronizer = std::make_unique<TaskListSynchronizer>(
        std::move(settings), std::make_shared<ManagedSynchronizerEnvironment>(m_app, manager));
    if (manager) {
        QObject::connect(m_synchronizer.get(), &TaskListSynchronizer::showNoNetworkConnectionBannerChanged, manager,
            [manager](bool show) {
                if (manager)
                    manager->setShowNoNetworkConnectionBanner(show);
            });
        // The manager may still show the banner of the synchronizer just dropped, so it gets a
        // starting value here; later ones come through the signal.
        manager->setShowNoNetworkConnectionBanner(m_synchronizer->hasUnsavedData());
    }
    // The replay asks for its alert only when the user is in another module.
    QObject::connect(m_synchronizer.get(), &TaskListSynchronizer::syncCompletedAlertRequested, m_synchronizer.get(),
        [app = m_app, synchronizer = QPointer<TaskListSynchronizer>(m_synchronizer.get())](
            const QString &title, const QString &message) {
            // The alert may be answered after a rebuild has destroyed this synchronizer; the
            // guarded pointer is then null and the answer does nothing.
            app->showSyncCompletedAlert(title, message, [synchronizer] {
                if (synchronizer)
                    synchronizer->goToModule();
            });
        });
    QObject::connect(m_synchronizer.get(), &TaskListSynchronizer::followUpAlertRequested, m_synchronizer.get(),
        [app = m_app](const QString &title, const QString &message) { app->showFollowUpAlert(title, message); });
    // Comes after the connections because a replay may start at once, and signals sent before them
    // would be lost.
    m_synchronizer->start();
}

bool TaskListSynchronizerAdapter::hasUnsavedData() const
{
    return m_synchronizer && m_synchronizer->hasUnsavedData();
}

void TaskListSynchronizerAdapter::synchronize()
{
    const TaskListSynchronizerScope current = m_app->currentScope();
    // A change of store from "12" to "15" rebuilds here. While nobody is signed in there is no
    // synchronizer, so each call tries to build again.
    if (!sameScope(current, m_scope) || !m_synchronizer)
        build(current);
    if (m_synchronizer)
        m_synchronizer->synchronize();
}

// The synchronizer stays in place, so a later synchronize() can start a new replay.
void TaskListSynchronizerAdapter::stopSynchronization()
{
    if (m_synchronizer)
        m_synchronizer->stopSynchronization();
}

std::optional<QString> taskListNameIn(const std::optional<QJsonObject> &taskListLists, std::int64_t taskListId)
{
    // Ids below 1 are turned away here, which keeps the -1 used below for an entry without a valid
    // id from ever matching.
    if (!taskListLists || taskListId < 1)
        return std::nullopt;
    // A missing "list", or one that is not an array, reads as an empty array and ends in no name.
    for (const QJsonValue &entry : taskListLists->value(QStringLiteral("list")).toArray()) {
        const QJsonObject list = entry.toObject();
        if (list.value(QStringLiteral("id")).toInteger(-1) != taskListId)
            continue;
        // The first list of that id decides, a nameless one too.
        const QJsonValue name = list.value(QStringLiteral("name"));
        return name.isString() ? std::optional<QString>(name.toString()) : std::nullopt;
    }
    return std::nullopt;
}

TaskListSynchronizerFactory makeTaskListSynchronizerFactory(
    TaskListSynchronizerWiring wiring, std::shared_ptr<TaskListOfflineEnvironment> app)
{
    // Shared by the opener and the returned function, so it lives as long as either does. It holds
    // neither of them, which avoids an ownership cycle.
    struct FactoryState {
        std::shared_ptr<const TaskListSynchronizerWiring> wiring;
        std::shared_ptr<TaskListOfflineEnvironment> app;
        std::shared_ptr<RequestQueueStore> store;
        bool opened = false;
    };
    auto state = std::make_shared<FactoryState>();
    state->wiring = std::make_shared<const TaskListSynchronizerWiring>(std::move(wiring));
    state->app = std::move(app);
    // Synchronizers are made on the main thread, so is the queue: one try, kept for the app's life.
    RequestQueueStoreOpener openStore = [state]() -> std::shared_ptr<RequestQueueStore> {
        if (!state->opened) {
            // Set before the attempt, so a failed opening is not repeated: later calls return the
            // null store, and synchronizers built with it cannot work offline.
            state->opened = true;
            const QString path
                = state->wiring->queuePath.isEmpty() ? RequestQueueStore::defaultPath() : state->wiring->queuePath;
            try {
                state->store = std::make_shared<RequestQueueStore>(path);
            } catch (const std::exception &error) {
                // A full disk is the usual cause, so the line says how much room is left.
                offlineWarning(QStringLiteral("The offline queue could not be opened: %1. Free space: %2")
                                   .arg(QString::fromUtf8(error.what()), freeSpaceInMegabytes()));
            }
        }
        return state->store;
    };
    return [state, openStore](const TaskListSynchronizerScope &scope,
               KVDataManager &manager) -> std::unique_ptr<TaskListSynchronizing> {
        return std::make_unique<TaskListSynchronizerAdapter>(state->wiring, state->app, openStore, scope, manager);
    };
}

} // namespace kv
