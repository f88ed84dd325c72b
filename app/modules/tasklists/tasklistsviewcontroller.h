#pragma once

#include "tasklistdetailcontroller.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistscreenrows.h"
#include "tasklisttaskrowcontroller.h"

#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/cells/nodatacellmodel.h"
#include "uicore/cells/problemloadingpagecellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include "mobilecore/network/domainerror.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <qqmlregistration.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class KVBLETempFacade;
class KVDataManager;
class NotificationCenter;
class TaskListModel;
class TaskListSynchronizer;
class TaskListsEnvironment;

/** The task-list synchronizer the data manager holds for the module; none while the module is off. */
[[nodiscard]] TaskListSynchronizer *taskListSynchronizerOf(KVDataManager *dataManager);

/**
 * The task-list module's first screen: the day's, week's and month's task lists (or the follow-ups) under
 * the offline banner, the day picker, and the links into the module. An entry opens its list in the
 * list's own controller (`detail`), whose rows the row editor (`editor`) edits.
 */
class TaskListsViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *lists READ lists CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY listsChanged)
    /** The shared problem-loading row on top of the lists while they are stale. */
    Q_PROPERTY(kv::ProblemLoadingPageCellModel *problemLoadingCell READ problemLoadingCell CONSTANT)
    /** Writes wait in the offline queue. */
    Q_PROPERTY(bool showOfflineBanner READ showOfflineBanner NOTIFY offlineBannerChanged)
    /** The queue was just emptied: the banner says the connection is back before it goes. */
    Q_PROPERTY(bool offlineBannerRestored READ offlineBannerRestored NOTIFY offlineBannerChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The screen's one-button alert, as the user reads it ("title\nmessage"); empty while none shows. */
    Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::TaskListFollowUpsController *followUps READ followUps CONSTANT)
    /** The open task list. */
    Q_PROPERTY(kv::TaskListDetailController *detail READ detail CONSTANT)
    /** The row editor of the open list. */
    Q_PROPERTY(kv::TaskListTaskRowController *editor READ editor CONSTANT)
    /** A past business day: every input is read only. */
    Q_PROPERTY(bool browsingPast READ browsingPast NOTIFY listsChanged)
    /** The follow-ups counted on the follow-ups' segment: empty for none, "99+" above 99. */
    Q_PROPERTY(QString followUpBadge READ followUpBadge NOTIFY followUpBadgeChanged)
    /** 0 the task lists, 1 the follow-ups. */
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        QPointer<KVDataManager> dataManager;
        /** The signed-in user, the network path, the store's calendar and its thermometers; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        bool isPad = false;
        /** Where created and deleted follow-ups are announced; may be none. */
        NotificationCenter *center = nullptr;
        /** The screens under this one, made by the coordinator; this screen takes them over. Never null. */
        TaskListFollowUpsController *followUps = nullptr;
        TaskListDetailController *detail = nullptr;
        TaskListTaskRowController *editor = nullptr;
    };

    explicit TaskListsViewController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListsViewController() override;

    [[nodiscard]] QAbstractItemModel *lists() { return &m_lists; }
    [[nodiscard]] const GadgetListModel<TaskListEntryRow> &listRows() const { return m_lists; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] ProblemLoadingPageCellModel *problemLoadingCell() { return &m_problemLoadingCell; }
    /** The shared empty-list row of a section (0 the day, 1 the week, 2 the month); null past them. */
    Q_INVOKABLE kv::NoDataCellModel *emptyCell(int section) const;
    [[nodiscard]] bool showOfflineBanner() const { return m_offlineBanner; }
    [[nodiscard]] bool offlineBannerRestored() const { return m_bannerRestored.isActive(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] QString alertText() const;
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] TaskListModel &model() const { return *m_deps.model; }
    [[nodiscard]] TaskListFollowUpsController *followUps() const { return m_deps.followUps; }
    [[nodiscard]] TaskListDetailController *detail() const { return m_deps.detail; }
    [[nodiscard]] TaskListTaskRowController *editor() const { return m_deps.editor; }
    [[nodiscard]] int segment() const { return m_segment; }
    [[nodiscard]] QString followUpBadge() const;
    [[nodiscard]] int followUpBadgeCount() const { return m_followUpBadge; }
    [[nodiscard]] bool browsingPast() const;
    void setSegment(int segment);
    /** How the last link into a list ended: none when it found a row out of range. */
    [[nodiscard]] const std::optional<DomainError> &linkError() const { return m_linkError; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTaskList(const QString &taskListId);
    void openTaskList(qint64 taskListId);
    /**
     * The system's back: the row's comments and photos, then the editor, then the list close; refused
     * (false) while a prompt or a follow-up form holds them.
     */
    Q_INVOKABLE bool goBack();
    /** The alert's OK, as a tap on it. */
    Q_INVOKABLE void dismissAlert();

    /**
     * The calendar button: true when an earlier day may be chosen; while writes wait offline it says a
     * connection is required instead.
     */
    Q_INVOKABLE bool openDayPicker();
    /** The picker's day (the one shown), and its first and last days (a year back, today), at the store. */
    Q_INVOKABLE QDateTime pickerDate() const;
    Q_INVOKABLE QDateTime pickerEarliest() const;
    Q_INVOKABLE QDateTime pickerLatest() const;
    /** Loads the lists of the chosen day (today's store day loads today's); an earlier one is read only. */
    Q_INVOKABLE void pickDay(const QDateTime &picked);

Q_SIGNALS:
    void listsChanged();
    void offlineBannerChanged();
    void alertChanged();
    void segmentChanged();
    void followUpBadgeChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    /** A link still waiting when the app comes back is followed from the module's first screen. */
    void didBecomeActiveNotification(const Notification &notification) override;

private:
    void watchFront();
    void frontInfoChanged();
    /** The task-list link the front holds; none for another module's. */
    [[nodiscard]] std::optional<DeepLinkingTransitionCoordinator> pendingLink() const;
    /** Once the day's lists are loaded: the linked list opens, or the follow-ups show the linked one. */
    void followPendingLink();
    /** Once the linked list is loaded: its first row out of range opens (phone) or scrolls up (tablet). */
    void followLinkIntoList();
    void finishLink(std::optional<DomainError> error);
    /** A load that failed with an error ends the link it was made for (0: the day's lists). */
    void loadFailedForLink(std::uint64_t taskListId);
    void followUpLinkMissing();
    /** Back to the module's first screen, as far as open forms allow. */
    void closePages();
    void onLoad(const QVariantMap &info);
    void rebuildLists();
    void setListsLoading(bool loading);
    void showListsLoading();
    void setFollowUpBadge(int count);
    void updateOfflineBanner();
    void setAlert(const QString &text);
    /** The queue cannot keep writes: why, with "OK" and "Terminate". */
    void showOfflineBrokenAlert();
    [[nodiscard]] TaskListSynchronizer *synchronizer() const;
    [[nodiscard]] KVBLETempFacade *thermometers() const;
    [[nodiscard]] QDate storeToday() const;

    Dependencies m_deps;
    GadgetListModel<TaskListEntryRow> m_lists;
    ProblemLoadingPageCellModel m_problemLoadingCell;
    /** One per section, made with the screen and told its text at each rebuild. */
    std::array<NoDataCellModel *, 3> m_emptyCells{};
    bool m_loaded = false;
    bool m_offlineBanner = false;
    /** The network as the entries' covers last showed it. */
    bool m_reachable = true;
    /** The day's lists were asked for and have not come. */
    bool m_listsLoading = false;
    /** Runs while the banner shows the restored connection. */
    QTimer m_bannerRestored;
    AlertPresenter m_alerts;
    int m_segment = 0;
    int m_followUpBadge = 0;
    /** A link into a list, from the list's opening until its rows have been looked through. */
    std::optional<DeepLinkingTransitionCoordinator> m_listLink;
    std::optional<DomainError> m_linkError;
};

} // namespace kv
