#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/response.h"
#include "mobilecore/session/appmodule.h"
#include "offline/requestqueuestore.h"
#include "offline/syncresult.h"
#include "offline/tasklistfollowuptarget.h"
#include "offline/tasklisttarget.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QSet>
#include <QTimeZone>
#include <QTimer>

#include <memory>
#include <optional>

namespace kv {

class AppSynchronizer;
class AsyncEvent;
class AuthSession;
class FollowUpCacheUpdating;
class FlagSubscription;
class NotificationCenter;
class ReachabilityBridge;
class TaskListSynchronizerEnvironment;
struct OfflineProviderSettings;

namespace older {
class TaskListControlDTO;
}

/** The texts of an alert the synchronizer asks to be shown. */
struct OfflineAlertText {
    QString title;
    QString message;
};

/**
 * The one object the task-list screens send their writes through, and the one that brings failed writes
 * to the server later. Every write goes out at once and is kept in the offline queue until the server
 * accepts it; while kept writes of this user, store and server wait, the no-network banner shows and,
 * whenever the network is reachable, they are replayed in the order they were made.
 *
 * The data manager builds one per signed-in user and store, calls start(), binds its banner to
 * showNoNetworkConnectionBanner, and drops it (or calls dispose()) on a store change or a purge.
 */
class TaskListSynchronizer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool hasUnsavedData READ hasUnsavedData NOTIFY pendingCountChanged)
    Q_PROPERTY(bool showNoNetworkConnectionBanner READ showNoNetworkConnectionBanner NOTIFY
            showNoNetworkConnectionBannerChanged)
    Q_PROPERTY(bool isSynchronizerInProgress READ isSynchronizerInProgress NOTIFY isSynchronizerInProgressChanged)
    Q_PROPERTY(bool canWorkOffline READ canWorkOffline CONSTANT)
    Q_PROPERTY(int refusedCount READ refusedCount NOTIFY refusedWritesChanged)

public:
    struct Settings {
        NetworkEnvironment environment;
        std::weak_ptr<AuthSession> session;
        /** None: the queue could not be opened; writes still go out but a failed one cannot be kept. */
        std::shared_ptr<RequestQueueStore> store;
        QString baseURL;
        std::int64_t employeeId = notFoundMarker;
        std::int64_t storeId = notFoundMarker;
        AppModule module = AppModule::taskList;
        /** Replays start when it reports a path; none: the network counts as reachable. */
        ReachabilityBridge *reachability = nullptr;
        /** Where the logout request and the navigation to the module are posted; may be none. */
        NotificationCenter *notifications = nullptr;
        /** The log-book cache the follow-up writes keep in step; none: nothing cached to update. */
        FollowUpCacheUpdating *followUpCache = nullptr;
        int daysToKeepRequest = 5;
    };

    TaskListSynchronizer(
        Settings settings, std::shared_ptr<TaskListSynchronizerEnvironment> environment, QObject *parent = nullptr);
    ~TaskListSynchronizer() override;

    /** Counts the stored writes and starts watching the queue and the network; a replay may start at once. */
    void start();
    /** Starts a replay when the network is reachable, none runs and writes wait. */
    void synchronize();
    /** The running replay ends before its next write. */
    void stopSynchronization();
    /** Stops watching and stops the replay. */
    void dispose();

    [[nodiscard]] int pendingCount() const { return m_pendingCount; }
    [[nodiscard]] bool hasUnsavedData() const { return m_pendingCount > 0; }
    [[nodiscard]] bool showNoNetworkConnectionBanner() const { return m_banner; }
    [[nodiscard]] bool isSynchronizerInProgress() const { return m_inProgress; }
    [[nodiscard]] bool canWorkOffline() const { return m_settings.store != nullptr; }
    [[nodiscard]] int refusedCount() const;
    /** Writes the server refused for good, with the reason to show. */
    [[nodiscard]] std::vector<RefusedRequest> refusedWrites() const;
    /** Forgets a refused write once the user has seen it. */
    void dismissRefusedWrite(const QString &operationId);
    /**
     * The file names the stored uploads carry, waiting or refused: the device's photos they were made from.
     * None when the queue could not be read.
     */
    [[nodiscard]] std::optional<QSet<QString>> queuedFileNames() const;
    [[nodiscard]] const std::optional<SyncResult> &lastSyncResult() const { return m_lastResult; }
    [[nodiscard]] const QueueFilter &filter() const { return m_filter; }

    /** The alert shown when writes cannot be kept: "Storage Full" below 500 MB free. */
    [[nodiscard]] OfflineAlertText offlineBrokenAlert() const;
    /** "Go to Task List" of the sync alert: asks the side menu to open the module. */
    void goToModule() const;

    // The writes. Each sends at once and throws what the request layer threw unless the server answered
    // 2xx; a failed write other than a 409 waits in the queue.

    /** One control of a task row; writes of controls go out one after another, in call order. */
    [[nodiscard]] QCoro::Task<void> update(std::int64_t taskListId, std::int64_t taskId,
        std::shared_ptr<older::TaskListControlDTO> control, std::optional<QDateTime> completionDate);
    [[nodiscard]] QCoro::Task<void> addComments(std::int64_t taskListId, std::vector<TaskListComment> comments);
    [[nodiscard]] QCoro::Task<void> addTaskRowComments(
        std::int64_t taskListId, std::int64_t taskRowId, std::vector<TaskListComment> comments);
    /** A photo whose upload waits in the queue names the stored parts in its `localMultipartKeys`. */
    [[nodiscard]] QCoro::Task<void> addTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, std::shared_ptr<TaskRowPhoto> photo);
    [[nodiscard]] QCoro::Task<void> deleteTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, std::int64_t photoId);

    // The follow-up writes. Each goes out at once under an id that names the write and the follow-up, so a
    // later failed write of the same kind replaces the one waiting; the answers keep the follow-up and the
    // log-book cache in step.

    /**
     * Sends a new follow-up with its photos. True when the server created it (2xx; its id is taken from
     * the answer), false when it refused (a 409 merges the task row's existing follow-up in; an alert says
     * why). Throws when no answer came: the creation then waits in the queue and the cache lists it.
     */
    [[nodiscard]] QCoro::Task<bool> create(std::shared_ptr<TaskListFollowUp> followUp);
    /**
     * Saves an edited follow-up: its added comments, removed and added photos at once, then its fields (by
     * its author) or its status (by anyone else). One the server does not know yet is created instead.
     * Reports nothing: each failed part waits in the queue on its own.
     */
    [[nodiscard]] QCoro::Task<void> update(std::shared_ptr<TaskListFollowUp> followUp);
    /** Saves a status change; throws unless the server took it. One not on the server yet is created instead. */
    [[nodiscard]] QCoro::Task<void> updateStatus(std::shared_ptr<TaskListFollowUp> followUp);
    /**
     * Deletes a follow-up on the server (throws unless it took the deletion), or, for one the server never
     * saw, forgets its stored creation.
     */
    [[nodiscard]] QCoro::Task<void> deleteFollowUp(std::shared_ptr<TaskListFollowUp> followUp);
    /** Forgets the queued upload of a photo removed before it reached the server; false when none waited. */
    bool deleteLocal(const std::shared_ptr<TaskRowPhoto> &photo);

    /** The id a follow-up's creation is stored under: its create prefix and its suffix ("12,34,0"). */
    [[nodiscard]] static QString followUpCreationOperationId(
        std::int64_t taskListId, std::int64_t taskId, const QString &offlineOperationIdSuffix);
    /** Forgets the stored creation of a follow-up the server never saw; false when none was stored. */
    bool forgetUnsentFollowUp(std::int64_t taskListId, std::int64_t taskId, const QString &offlineOperationIdSuffix);
    /** Forgets the queued upload of a photo that has no server id yet, given its stored parts' ids. */
    bool forgetUnsentPhoto(std::int64_t photoId, const QStringList &localMultipartKeys);

    /** The sync message of a task list: its cached name, a blank and today's date at the store; "" when unknown. */
    [[nodiscard]] QString formattedMessage(std::int64_t taskListId) const;

Q_SIGNALS:
    void pendingCountChanged(int count);
    void showNoNetworkConnectionBannerChanged(bool show);
    void isSynchronizerInProgressChanged(bool running);
    void refusedWritesChanged();
    /** A replay run ended (not after a stop). */
    void syncFinished(const kv::SyncResult &result);
    /** After a replay, while the user is elsewhere: title, message; its actions are "Go to Task List" and "Cancel". */
    void syncCompletedAlertRequested(const QString &title, const QString &message);
    /** A write failed and could not be kept: show offlineBrokenAlert(). */
    void offlineBrokenAlertRequested();
    /** The server refused a follow-up's creation: title and message of the alert to show. */
    void followUpAlertRequested(const QString &title, const QString &message);

private:
    class ReplayEnvironment;

    static QCoro::Task<void> runReplay(QPointer<TaskListSynchronizer> self, std::weak_ptr<AppSynchronizer> replay);
    static QCoro::Task<void> send(QPointer<TaskListSynchronizer> self, TaskListTarget target, QString operationId);
    static QCoro::Task<void> sendControl(QPointer<TaskListSynchronizer> self, TaskListTarget target,
        QString operationId, std::shared_ptr<AsyncEvent> previous, std::shared_ptr<AsyncEvent> done);
    static QCoro::Task<bool> createFollowUp(
        QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp);
    static QCoro::Task<void> updateFollowUp(
        QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp);
    static QCoro::Task<void> updateFollowUpStatus(
        QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp);
    static QCoro::Task<void> removeFollowUp(
        QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp);
    static QCoro::Task<Response> sendFollowUp(
        QPointer<TaskListSynchronizer> self, TaskListFollowUpTarget target, QString operationId, bool filtered);
    static QCoro::Task<bool> sendFollowUpPart(
        QPointer<TaskListSynchronizer> self, TaskListFollowUpTarget target, QString operationId);
    static QCoro::Task<void> sendFollowUpPhoto(QPointer<TaskListSynchronizer> self,
        std::shared_ptr<TaskListFollowUp> followUp, std::shared_ptr<TaskRowPhoto> photo);
    static QCoro::Task<void> editFollowUp(
        QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp);
    void handleCreateFollowUpResponse(const Response &response, TaskListFollowUp &followUp);
    void resolveConflict(TaskListFollowUp &followUp, const QByteArray &conflictData);
    void updateMeta(TaskListFollowUp &followUp);
    [[nodiscard]] OfflineProviderSettings providerSettings() const;
    /** Today's date at the store, as the sync messages write it. */
    [[nodiscard]] QString todayText() const;
    void onQueueChanged();
    void updatePending();
    void onReachabilityChanged(bool reachable);
    void finishRun(const SyncResult &result);
    void setInProgress(bool running);
    void requestLogout();
    [[nodiscard]] QDateTime now() const;

    Settings m_settings;
    std::shared_ptr<TaskListSynchronizerEnvironment> m_environment;
    QueueFilter m_filter;
    std::shared_ptr<AppSynchronizer> m_replay;
    std::unique_ptr<FlagSubscription> m_reachabilitySubscription;
    QMetaObject::Connection m_queueConnection;
    bool m_started = false;
    bool m_reachable = true;
    bool m_inProgress = false;
    bool m_runActive = false;
    bool m_rerun = false;
    bool m_banner = false;
    /** This run has asked for the logout: its other refused writes ask nothing more. */
    bool m_logoutRequested = false;
    int m_pendingCount = 0;
    std::optional<SyncResult> m_lastResult;
    QStringList m_unshownMessages;
    QTimer m_retryTimer;
    std::shared_ptr<AsyncEvent> m_lastControlWrite;
};

} // namespace kv
