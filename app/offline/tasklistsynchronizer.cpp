/*
 * Sends task-list writes through the offline provider and replays the ones kept in the queue.
 * After start(), queue changes and reachability changes lead to synchronize(), which allows one
 * replay run at a time; runReplay() awaits it and finishRun() reports the result, arms the retry
 * timer and may schedule another run. The public write methods build a target and pass it to
 * send(), control edits in a chain so that they go out in order. Callbacks from elsewhere are
 * queued to this object's thread, and coroutines hold it by QPointer because they can outlive it.
 */
#include "offline/tasklistsynchronizer.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/util/notificationcenter.h"
#include "models/tasklistcontrol.h"
#include "offline/appsynchronizer.h"
#include "offline/appsynchronizerenvironment.h"
#include "offline/offlinelog.h"
#include "offline/offlineprovider.h"
#include "offline/tasklistsynchronizerenvironment.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QLocale>

#include <utility>

namespace kv {

TaskListSynchronizerEnvironment::~TaskListSynchronizerEnvironment() = default;

namespace {

constexpr auto navigateToModuleNotification = u"KVAppShouldNavigateToModuleNotification";
constexpr auto logoutRequestNotification = u"KVAuthenticationLogoutRequestNotification";
constexpr auto sessionEndedAlertNotification = u"KVShowAlertOnSessionEnded";

// Looks the text up in the "TaskListSynchronizer" translation context; Qt returns the text itself
// when there is no translation.
QString synchronizerText(const char *text)
{
    return QCoreApplication::translate("TaskListSynchronizer", text);
}

} // namespace

// The replay asks for its clock and for a logout through its synchronizer.
class TaskListSynchronizer::ReplayEnvironment final : public AppSynchronizerEnvironment {
public:
    ReplayEnvironment(std::shared_ptr<TaskListSynchronizerEnvironment> app, QPointer<TaskListSynchronizer> synchronizer)
        : m_app(std::move(app)), m_synchronizer(std::move(synchronizer))
    {
    }

    [[nodiscard]] QDateTime clock() const override { return m_app->clock(); }
    void logoutRequested() override
    {
        // The replay may call from its own thread; the notification belongs to the synchronizer's.
        QMetaObject::invokeMethod(
            m_synchronizer,
            [self = m_synchronizer] {
                if (self)
                    self->requestLogout();
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<TaskListSynchronizerEnvironment> m_app;
    // A guarded back reference: the synchronizer owns the replay, and the replay owns this
    // environment.
    QPointer<TaskListSynchronizer> m_synchronizer;
};

TaskListSynchronizer::TaskListSynchronizer(
    Settings settings, std::shared_ptr<TaskListSynchronizerEnvironment> environment, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_environment(std::move(environment))
{
    // Set before the replay is made and before updatePending(), as both use it: it limits them to
    // this server, module, employee and store.
    m_filter = {m_settings.baseURL, std::int64_t(appModuleRawValue(m_settings.module)), m_settings.employeeId,
        m_settings.storeId};
    m_retryTimer.setSingleShot(true);
    // A single-shot timer is no longer active when timeout is emitted, so the isActive() check in
    // synchronize() lets this call through.
    connect(&m_retryTimer, &QTimer::timeout, this, &TaskListSynchronizer::synchronize);
    // Without a store there is no replay: the pending count is never read, and start() and
    // synchronize() do nothing.
    if (m_settings.store) {
        AppSynchronizer::Settings replay;
        replay.environment = m_settings.environment;
        replay.session = m_settings.session;
        replay.store = m_settings.store;
        replay.filter = m_filter;
        replay.daysToKeepRequest = m_settings.daysToKeepRequest;
        m_replay = std::make_shared<AppSynchronizer>(std::move(replay),
            std::make_shared<ReplayEnvironment>(m_environment, QPointer<TaskListSynchronizer>(this)));
        // The data manager reads the banner state right after creation.
        updatePending();
    }
}

TaskListSynchronizer::~TaskListSynchronizer()
{
    dispose();
}

QDateTime TaskListSynchronizer::now() const
{
    return m_environment->clock();
}

// A second call returns at once, so the store and the reachability are subscribed to once.
void TaskListSynchronizer::start()
{
    if (m_started || !m_settings.store)
        return;
    m_started = true;
    // Queued, so a change is handled from the event loop on this object's thread and not inside
    // the store call that caused it.
    m_queueConnection = connect(m_settings.store.get(), &RequestQueueStore::changed, this,
        &TaskListSynchronizer::onQueueChanged, Qt::QueuedConnection);
    onQueueChanged();
    if (m_settings.reachability) {
        QPointer<TaskListSynchronizer> self(this);
        // The handler is posted to this object's thread instead of running inside the bridge's
        // callback. Keep the subscription in the member: dispose() cancels it through that.
        m_reachabilitySubscription
            = std::make_unique<FlagSubscription>(m_settings.reachability->subscribeIsReachable([self](bool reachable) {
                  QMetaObject::invokeMethod(
                      self, [self, reachable] { self->onReachabilityChanged(reachable); }, Qt::QueuedConnection);
              }));
    } else {
        synchronize();
    }
}

// Cuts off the triggers first (queue, reachability, timer) and stops the run last, so that none of
// them starts a new one in between. It can be called again, as the destructor does after an
// explicit call.
void TaskListSynchronizer::dispose()
{
    QObject::disconnect(m_queueConnection);
    if (m_reachabilitySubscription)
        m_reachabilitySubscription->cancel();
    m_reachabilitySubscription.reset();
    m_retryTimer.stop();
    stopSynchronization();
}

void TaskListSynchronizer::onQueueChanged()
{
    updatePending();
    if (m_started)
        synchronize();
}

void TaskListSynchronizer::updatePending()
{
    if (!m_settings.store)
        return;
    // Starts from the known count, so that a failed read leaves count and banner as they were
    // instead of reporting an empty queue.
    int count = m_pendingCount;
    try {
        count = m_settings.store->count(m_filter);
    } catch (const std::exception &error) {
        offlineWarning(QStringLiteral("The offline queue could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    // The two signals are separate: going from 0 to 3 emits both, from 3 to 2 only the count.
    if (count != m_pendingCount) {
        m_pendingCount = count;
        Q_EMIT pendingCountChanged(count);
    }
    const bool banner = count > 0;
    if (banner != m_banner) {
        m_banner = banner;
        Q_EMIT showNoNetworkConnectionBannerChanged(banner);
    }
    // Emitted on each pass, changed or not, since refused writes are not compared here; listeners
    // should read refusedWrites() again.
    Q_EMIT refusedWritesChanged();
}

void TaskListSynchronizer::onReachabilityChanged(bool reachable)
{
    m_reachable = reachable;
    // Losing the host ends up in the else branch, and so does reaching it with nothing unsaved.
    if (reachable && hasUnsavedData()) {
        offlineDebug(QStringLiteral("sync"));
        synchronize();
    } else {
        stopSynchronization();
    }
}

void TaskListSynchronizer::setInProgress(bool running)
{
    if (running == m_inProgress)
        return;
    m_inProgress = running;
    Q_EMIT isSynchronizerInProgressChanged(running);
}

// Can be called at any time: each check that fails simply leaves the writes queued for a later
// trigger. Two flags are involved: m_inProgress is what the user interface sees and drops as soon
// as a run is stopped, while m_runActive stays set until the coroutine of that run has ended.
void TaskListSynchronizer::synchronize()
{
    if (!m_reachable) {
        offlineDebug(QStringLiteral("Synchronization execution deferred because host is not reachable"));
        return;
    }
    if (m_inProgress) {
        offlineDebug(
            QStringLiteral("Synchronization operation canceled because TaskList Synchronizer already running"));
        return;
    }
    if (!hasUnsavedData() || !m_replay) {
        offlineDebug(
            QStringLiteral("Synchronization operation canceled because there is no unsaved data for Task List Module"));
        return;
    }
    if (m_retryTimer.isActive())
        return; // a kept write waits for its back-off; the timer starts the run
    setInProgress(true);
    if (m_runActive) {
        // A stopped run is still waiting for its last answer; go on once it has ended.
        m_rerun = true;
        return;
    }
    m_runActive = true;
    // Allows one logout request per run; requestLogout() sets the flag again.
    m_logoutRequested = false;
    // The returned task is dropped on purpose: a QCoro task starts at once and goes on without its
    // handle.
    runReplay(this, m_replay);
}

// Clears m_rerun so that the stopped run, when it ends, does not start another. m_runActive is
// left alone, because the coroutine may still be waiting for an answer.
void TaskListSynchronizer::stopSynchronization()
{
    setInProgress(false);
    m_rerun = false;
    if (m_replay)
        m_replay->stop();
}

// The parameters are copied into the coroutine's frame and stay valid after the synchronizer is
// gone. The replay is held weakly, so this frame does not extend its life.
QCoro::Task<void> TaskListSynchronizer::runReplay(
    QPointer<TaskListSynchronizer> self, std::weak_ptr<AppSynchronizer> replay)
{
    std::optional<SyncResult> result;
    try {
        SyncResult finished = co_await AppSynchronizer::run(replay);
        result = std::move(finished);
    } catch (const CancellationError &) {
    } catch (const std::exception &error) {
        // Any other standard exception becomes a failed result, so the failure is reported by
        // finishRun() like that of an ordinary run.
        SyncResult failed;
        failed.error = QString::fromUtf8(error.what());
        result = std::move(failed);
    }
    // The synchronizer may have been destroyed during the await; no member may be touched before
    // this check.
    if (!self)
        co_return;
    self->m_runActive = false;
    if (result)
        self->finishRun(*result);
}

void TaskListSynchronizer::finishRun(const SyncResult &result)
{
    // Read before it is cleared, because the value is needed again at the end to schedule the next
    // run.
    const bool rerun = m_rerun;
    m_rerun = false;
    // A run that was stopped ends quietly, without result or signal. If synchronize() was called
    // meanwhile, it skips the reporting below but still reaches the restart at the end.
    if (result.stopped && !rerun) {
        setInProgress(false);
        return;
    }
    m_lastResult = result;
    // Also needed for a rerun: synchronize() had set the flag when it asked for one, and would
    // otherwise turn the restart away as already running.
    setInProgress(false);
    if (!result.stopped) {
        if (result.completed())
            offlineDebug(QStringLiteral("Finished offline synchronization"));
        else
            offlineDebug(QStringLiteral("Offline synchronization for %1 module\nFAILED with :%2")
                             .arg(appModuleName(m_settings.module), result.error));
        Q_EMIT syncFinished(result);
        // Messages add up over several runs until an alert is shown, and duplicates are removed,
        // so a list synced twice is named once.
        m_unshownMessages.append(result.successMessages());
        m_unshownMessages.removeDuplicates();
        const QList<std::int64_t> ids = result.associatedObjectIds();
        QPointer<TaskListSynchronizer> self(this);
        // May run long after this method, once the cached lists have been refreshed. It therefore
        // checks that the synchronizer still exists and reads the module in front at that moment.
        auto alert = [self] {
            if (!self || self->m_unshownMessages.isEmpty())
                return;
            const AppModule front = self->m_environment->selectedModule();
            if (front == self->m_settings.module)
                return; // the user sees the lists reload; the messages wait for a later alert
            const QString message = synchronizerText("Your offline Task List data has synced successfully.\n")
                + self->m_unshownMessages.join(QLatin1Char('\n'));
            self->m_unshownMessages.clear();
            Q_EMIT self->syncCompletedAlertRequested(synchronizerText("Task List Data Sync Completed"), message);
        };
        // With affected lists the alert waits for their refresh, so the lists are up to date when
        // the user goes to them. Without ids but with rows handled it is raised at once; a run
        // that reached no row raises none.
        if (!ids.isEmpty()) {
            QCoro::connect(m_environment->refreshCachedTaskLists(ids), this, [alert] { alert(); });
        } else if (!result.rows.empty()) {
            alert();
        }
        if (result.retryAt) {
            // A retry time already past gives 0, an immediate start. The cap of 24 hours,
            // 86,400,000 ms, keeps the value within int: 30 days would be 2,592,000,000 ms, above
            // the limit of 2,147,483,647.
            const qint64 wait = std::max<qint64>(0, now().msecsTo(*result.retryAt));
            m_retryTimer.start(int(std::min<qint64>(wait, 24LL * 3600 * 1000)));
        }
    }
    // The run may have removed or refused rows, so count and banner are read again before deciding
    // about another run.
    updatePending();
    // Writes stored while the run went through wait for the next one; a run that reached no row (they are
    // all being sent directly) does not start another at once.
    if (rerun || (result.completed() && !result.rows.empty() && hasUnsavedData()))
        QTimer::singleShot(0, this, &TaskListSynchronizer::synchronize);
}

void TaskListSynchronizer::requestLogout()
{
    // The exchange both tests and sets the flag, so several rejected writes in one run lead to a
    // single logout request. Without a notification centre the flag is not touched.
    if (!m_settings.notifications || std::exchange(m_logoutRequested, true))
        return;
    // The server no longer takes the session: the login form says so, once, rather than come up as if the
    // user had signed out. The writes stay queued for the next sign-in.
    m_settings.notifications->post(QString::fromUtf16(sessionEndedAlertNotification));
    m_settings.notifications->post(QString::fromUtf16(logoutRequestNotification));
}

void TaskListSynchronizer::goToModule() const
{
    if (m_settings.notifications) {
        // Observers get the module's raw value under "moduleID", with no sender object.
        m_settings.notifications->post(QString::fromUtf16(navigateToModuleNotification), nullptr,
            {{QStringLiteral("moduleID"), appModuleRawValue(m_settings.module)}});
    }
}

int TaskListSynchronizer::refusedCount() const
{
    return int(refusedWrites().size());
}

// A queue that cannot be read looks the same as one without refused writes. Where that difference
// matters, follow queuedFileNames(), which reports it.
std::vector<RefusedRequest> TaskListSynchronizer::refusedWrites() const
{
    if (!m_settings.store)
        return {};
    try {
        return m_settings.store->refused(m_filter);
    } catch (const std::exception &) {
        return {};
    }
}

void TaskListSynchronizer::dismissRefusedWrite(const QString &operationId)
{
    if (m_settings.store)
        m_settings.store->dismissRefused(operationId);
}

// No value means the queue could not be read and the names are unknown; an empty set means no
// stored part names a file. A caller that removes leftover files must not treat the first as the
// second.
std::optional<QSet<QString>> TaskListSynchronizer::queuedFileNames() const
{
    QSet<QString> names;
    if (!m_settings.store)
        return names;
    const auto addNames = [&names](const NetworkQueue &row) {
        for (const NetworkMultipart &part : row.multipartsData)
            if (part.fileName && !part.fileName->isEmpty())
                names.insert(*part.fileName);
    };
    try {
        for (const NetworkQueue &row : m_settings.store->rows(m_filter))
            addNames(row);
        // Refused writes count too, since their rows still hold the parts with those file names.
        for (const RefusedRequest &refused : m_settings.store->refused(m_filter))
            addNames(refused.row);
    } catch (const std::exception &) {
        offlineDebug(QStringLiteral("the queue could not be read for its files"));
        return std::nullopt;
    }
    return names;
}

OfflineAlertText TaskListSynchronizer::offlineBrokenAlert() const
{
    const qint64 free = m_environment->freeDiskBytes();
    // Compares decimal megabytes: 400,000,000 free bytes give 400 and the storage text,
    // 600,000,000 give 600 and the general one.
    if (double(free) * 1e-6 < 500) {
        return {synchronizerText("Storage Full"),
            synchronizerText("You have < 1% free disk space.\nOffline features disabled.\nFree up space by deleting "
                             "unneeded apps, videos, or music")};
    }
    return {synchronizerText("Failed to load offline module"), QStringLiteral("Offline editing not available")};
}

// Gives the list's name and today's date, or an empty text for an id below 1 or a list that is not
// cached. send() stores it with the write as its completion message.
QString TaskListSynchronizer::formattedMessage(std::int64_t taskListId) const
{
    if (taskListId < 1)
        return {};
    const auto name = m_environment->taskListName(taskListId);
    if (!name)
        return {};
    return *name + QLatin1Char(' ') + todayText();
}

QString TaskListSynchronizer::todayText() const
{
    // The day is the store's, not the device's: at 02:00 UTC a store five hours behind is still on
    // the previous day. Only the format follows the user's locale.
    const QDate today = now().toTimeZone(m_environment->storeTimeZone()).date();
    return QLocale().toString(today, QLocale::ShortFormat);
}

// No follow-up is needed, since the path of this case uses just the two ids. For list 12, row 34
// and suffix "12,34,0" the result is "TLFollowUpCreateV2", the method's name,
// "/kv/rest/qtl/tasklist/12/task/34/followup/v2" and "12,34,0", joined without separators.
QString TaskListSynchronizer::followUpCreationOperationId(
    std::int64_t taskListId, std::int64_t taskId, const QString &offlineOperationIdSuffix)
{
    // Meta action, method and path of the multipart creation, then the follow-up's suffix.
    return TaskListFollowUpTarget::createV2(nullptr, taskListId, taskId).offlineOperationPrefixId()
        + offlineOperationIdSuffix;
}

// True only when the store removed the waiting creation. False covers a missing store, no such row
// and a failed removal alike, so it does not prove that the write was sent.
bool TaskListSynchronizer::forgetUnsentFollowUp(
    std::int64_t taskListId, std::int64_t taskId, const QString &offlineOperationIdSuffix)
{
    if (!m_settings.store)
        return false;
    try {
        if (m_settings.store->remove(followUpCreationOperationId(taskListId, taskId, offlineOperationIdSuffix)))
            return true;
        offlineDebug(QStringLiteral("Something went wrong! Please DEBUG"));
    } catch (const std::exception &error) {
        offlineWarning(QString::fromUtf8(error.what()));
    }
    return false;
}

bool TaskListSynchronizer::forgetUnsentPhoto(std::int64_t photoId, const QStringList &localMultipartKeys)
{
    // A photo with a server id has been uploaded, and one without part keys has no stored upload,
    // so in both cases there is nothing to remove.
    if (!m_settings.store || photoId != 0 || localMultipartKeys.isEmpty())
        return false;
    try {
        return m_settings.store->removePartsAndTheirUpload(localMultipartKeys);
    } catch (const std::exception &error) {
        offlineWarning(QString::fromUtf8(error.what()));
        return false;
    }
}

OfflineProviderSettings TaskListSynchronizer::providerSettings() const
{
    OfflineProviderSettings settings;
    settings.environment = m_settings.environment;
    settings.session = m_settings.session;
    settings.store = m_settings.store;
    // The const_cast is needed because the callback emits a signal, which this const method could
    // not do through `this`.
    QPointer<TaskListSynchronizer> self(const_cast<TaskListSynchronizer *>(this));
    // Queued, so the alert is requested from this object's thread, whichever thread the provider
    // calls from.
    settings.offlineBroken = [self] {
        QMetaObject::invokeMethod(
            self, [self] { Q_EMIT self->offlineBrokenAlertRequested(); }, Qt::QueuedConnection);
    };
    return settings;
}

QCoro::Task<void> TaskListSynchronizer::send(
    QPointer<TaskListSynchronizer> self, TaskListTarget target, QString operationId)
{
    // Matters for control writes, which may have waited for an earlier one while the synchronizer
    // was destroyed. There is no suspension between this check and the request, so `self` stays
    // valid while the context is filled.
    if (!self)
        throw CancellationError();
    NetworkQueueContext context;
    context.moduleId = self->m_settings.module;
    context.employeeId = self->m_settings.employeeId;
    context.companyId = self->m_settings.storeId;
    context.assosiatedObjectId = target.assosiatedObjectId();
    context.operationId = std::move(operationId);
    context.outgoingCompletionMessage = self->formattedMessage(target.taskListId());
    // Called once, before the target is moved away: the ids of these parts are the ones the write
    // is stored with.
    context.multipartsData = target.networkMultipart();
    const auto provider = makeOfflineProvider<TaskListTarget>(self->providerSettings(), std::move(context));
    // The provider holds the parts it stores; the request carries the same bytes.
    co_await provider.asyncRequest(std::move(target));
}

// Sends control edits one after another: each waits for the event of the one before and sets its
// own when finished. The first has no predecessor and starts at once.
QCoro::Task<void> TaskListSynchronizer::sendControl(QPointer<TaskListSynchronizer> self, TaskListTarget target,
    QString operationId, std::shared_ptr<AsyncEvent> previous, std::shared_ptr<AsyncEvent> done)
{
    if (previous)
        co_await *previous;
    try {
        co_await send(std::move(self), std::move(target), std::move(operationId));
    } catch (...) {
        // Set on failure as well, otherwise the next control write would wait forever. The error
        // still reaches this write's caller, and a failed write does not hold back the following
        // ones.
        done->set();
        throw;
    }
    done->set();
}

QCoro::Task<void> TaskListSynchronizer::update(std::int64_t taskListId, std::int64_t taskId,
    std::shared_ptr<older::TaskListControlDTO> control, std::optional<QDateTime> completionDate)
{
    const older::JSONArray rows{older::JSONValue(controlSynchronizableJSON(*control, taskId, completionDate))};
    // Cleared once the values are captured, not when the write has been sent. An edit made while
    // it waits can mark the control dirty again, and that mark is not lost.
    control->dirty = false;
    const std::optional<QString> server
        = m_settings.baseURL.isEmpty() ? std::nullopt : std::optional<QString>(m_settings.baseURL);
    // Derived from the control, employee, store and server instead of being random like the ids
    // below. An empty base URL is passed as no server.
    QString operationId = controlOperationId(*control, m_settings.employeeId, m_settings.storeId, server);
    // Swaps in its own event before sendControl() starts, so that the next update() finds it. For
    // edits A, B and C, B waits for A's event and C for B's.
    auto previous = m_lastControlWrite;
    auto done = std::make_shared<AsyncEvent>();
    m_lastControlWrite = done;
    return sendControl(
        this, TaskListTarget::update(taskListId, rows), std::move(operationId), std::move(previous), std::move(done));
}

// Comments and photo writes each get a new random id, so two of them never share an operation id,
// and they do not wait for one another as control edits do.
QCoro::Task<void> TaskListSynchronizer::addComments(std::int64_t taskListId, std::vector<TaskListComment> comments)
{
    return send(this, TaskListTarget::addComments(taskListId, std::move(comments)), newOperationUuid());
}

QCoro::Task<void> TaskListSynchronizer::addTaskRowComments(
    std::int64_t taskListId, std::int64_t taskRowId, std::vector<TaskListComment> comments)
{
    return send(this, TaskListTarget::addRowComments(taskListId, taskRowId, std::move(comments)), newOperationUuid());
}

QCoro::Task<void> TaskListSynchronizer::addTaskRowPhoto(
    std::int64_t taskListId, std::int64_t taskRowId, std::shared_ptr<TaskRowPhoto> photo)
{
    return send(this, TaskListTarget::addTaskRowPhoto(taskListId, taskRowId, std::move(photo)), newOperationUuid());
}

// Needs the id the server gave the photo. One that is still waiting to be uploaded has none and is
// dropped with forgetUnsentPhoto() instead.
QCoro::Task<void> TaskListSynchronizer::deleteTaskRowPhoto(
    std::int64_t taskListId, std::int64_t taskRowId, std::int64_t photoId)
{
    return send(this, TaskListTarget::deleteTaskRowPhoto(taskListId, taskRowId, photoId), newOperationUuid());
}

} // namespace kv
