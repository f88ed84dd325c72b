#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "todorows.h"
#include "todorules.h"

#include "datacache/kvdatacachetypes.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class AlertPresenter;
class ScreenRequest;

namespace todos {

class ToDoDetailViewController;
class ToDoFormViewController;
class ToDoModel;
class ToDosEnvironment;

/**
 * The to-do module's list: the user's to-dos (and, with the right to assign, those the user assigned to
 * others) in three sections by due day in the store's calendar, the filter, each row's complete button,
 * status and delete menus, and links to one to-do. It makes the module's detail and form, which open
 * over it (the detail beside it on a tablet); all three share the one model.
 */
class ToDoListViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do coordinator makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("tododetailviewcontroller.h")
    Q_MOC_INCLUDE("todoformviewcontroller.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(kv::todos::ToDoDetailViewController *detail READ detail CONSTANT)
    Q_PROPERTY(kv::todos::ToDoFormViewController *form READ form CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY listChanged)
    /** The phone's load-data error banner: the last successful load's date (a tablet shows the front's). */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    Q_PROPERTY(int segment READ segment NOTIFY listChanged)
    Q_PROPERTY(bool offersAssignedSegment READ offersAssignedSegment CONSTANT)
    Q_PROPERTY(int filter READ filter NOTIFY listChanged)
    Q_PROPERTY(QStringList filterTitles READ filterTitles CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ToDoModel> model; ///< never null
        std::shared_ptr<ToDosEnvironment> environment; ///< never null
        bool isPad = false;
        /** Where photos are picked from; the user's pictures folder when empty. */
        QString photoLibrary;
        /** Where picked photos are kept until they are sent; a "ToDo" folder in the temporary folder when empty. */
        QString photoFolder;
    };

    explicit ToDoListViewController(Dependencies deps, QObject *parent = nullptr);
    ~ToDoListViewController() override;

    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<ToDoListRow> &listRows() const { return m_rows; }
    [[nodiscard]] ToDoDetailViewController *detail() const { return m_detail; }
    [[nodiscard]] ToDoFormViewController *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] ToDoModel &model() const { return *m_deps.model; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    [[nodiscard]] int segment() const { return m_segment; }
    [[nodiscard]] bool offersAssignedSegment() const;
    [[nodiscard]] int filter() const { return int(m_filter); }
    [[nodiscard]] QStringList filterTitles() const;
    /** The days of the work week after today, as the list was last built. */
    [[nodiscard]] int remainingDays() const { return m_remainingDays; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSegment(int segment);
    Q_INVOKABLE void setFilter(int filter);
    /** A row's tap: the detail of its to-do. */
    Q_INVOKABLE void openToDo(const QString &toDoId);
    void openToDo(std::int64_t toDoId);
    /** The row's complete button: complete when open, back to not started when complete. */
    Q_INVOKABLE bool completeToDo(const QString &toDoId);
    bool completeToDo(std::int64_t toDoId);
    /** The row's status menu: 0 not started, 1 in progress, 2 complete; in the user's own list only. */
    Q_INVOKABLE bool setRowStatus(const QString &toDoId, int status);
    bool setRowStatus(std::int64_t toDoId, int status);
    /** The row's delete menu, for the to-do's creator; a whole series reloads both lists. */
    Q_INVOKABLE bool deleteRowToDo(const QString &toDoId, bool allOccurrences);
    bool deleteRowToDo(std::int64_t toDoId, bool allOccurrences);
    /** The add button: the create form. */
    Q_INVOKABLE bool openCreate();
    /** The filter chooser, the row's status menu and its delete menu showed: each is recorded. */
    Q_INVOKABLE void filterShown();
    Q_INVOKABLE void rowStatusMenuShown();
    Q_INVOKABLE void rowDeleteMenuShown();

Q_SIGNALS:
    void listChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    void didBecomeActiveNotification(const Notification &notification) override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    void loadList(KVDataCacheRefreshPolicy policy);
    void rebuildList();
    void scheduleAlerts();
    void watchFront();
    void frontInfoChanged();
    /** A link to a to-do waits with the front: the lists are loaded afresh to find it. */
    [[nodiscard]] bool toDoLinkPending() const;
    /** The front's busy animation follows the list's load. */
    void loadBusyChanged();
    void detailBusyChanged();
    /** Opens the to-do a pending link names once the lists are loaded; says so when it is gone. False without one. */
    bool followPendingLink();
    /** On a tablet the detail pane shows the first to-do of the list on show; empty without one. */
    void selectFirstRow();
    /** Sends the status of a list row's to-do; the row is busy until the answer. */
    [[nodiscard]] bool writeRowStatus(const older::ToDoItemDTO &toDo);
    [[nodiscard]] QTimeZone storeZone() const;

    Dependencies m_deps;
    GadgetListModel<ToDoListRow> m_rows;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    std::unique_ptr<ScreenRequest> m_loadRequest;
    ToDoDetailViewController *m_detail;
    ToDoFormViewController *m_form;
    bool m_loaded = false;
    int m_segment = 0;
    ToDoFilter m_filter = ToDoFilter::showAll;
    Instant m_timeNow;
    int m_remainingDays = 0;
    /** The to-do last opened in each list, which a tablet shows again when its list comes back; 0 for none. */
    std::array<std::int64_t, 2> m_selectedIds{};
    /** A to-do asked for while the detail still loads another; it opens once that one is in. */
    std::int64_t m_pendingOpenId = 0;
};

} // namespace todos
} // namespace kv
