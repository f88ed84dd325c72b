#pragma once

#include "tasklistcommentscontroller.h"
#include "tasklistgridlayout.h"
#include "tasklistscreenrows.h"
#include "tasklistsummary.h"

#include "uicore/cells/problemloadingpagecellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class NotificationCenter;
class TaskListDTO;
class TaskListModel;
class TaskListSynchronizer;
class TaskListTaskRowController;
class TaskListsEnvironment;

/**
 * One open task list: on a phone its summary over one line per row (a row opens in the row editor), on
 * a tablet its summary over a grid of all its rows, whose cells the row editor edits in place; the
 * probe's live reading over the grid, the list's more menu and its own comments.
 */
class TaskListDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list coordinator makes it")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(bool detailLoading READ detailLoading NOTIFY detailChanged)
    /** The open list is stale (not on the device, or the day's lists not read for five minutes) once it answered. */
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY detailChanged)
    Q_PROPERTY(kv::ProblemLoadingPageCellModel *problemLoadingCell READ problemLoadingCell CONSTANT)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    /** The open list's business day. */
    Q_PROPERTY(QString detailDate READ detailDate NOTIFY detailChanged)
    /** The summary above the open list's rows; empty until the list's first load has answered. */
    Q_PROPERTY(kv::TaskListSummary detailSummary READ detailSummary NOTIFY detailChanged)
    Q_PROPERTY(bool detailHasComments READ detailHasComments NOTIFY detailChanged)
    /** When the task lists last came, as the pull over the open list's rows says; invalid before. */
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY detailChanged)
    /** The phone's lines of the open list. */
    Q_PROPERTY(QAbstractItemModel *taskRows READ taskRows CONSTANT)
    /** The tablet's grid of the open list. */
    Q_PROPERTY(QAbstractItemModel *gridRows READ gridRows CONSTANT)
    /** The probe's current reading while the tablet's list holds a temperature; empty otherwise. */
    Q_PROPERTY(QString liveReading READ liveReading NOTIFY liveReadingChanged)
    /** The tablet's grid row a link led to (its place among the grid's rows), scrolled to the top; -1 for none. */
    Q_PROPERTY(int linkedGridIndex READ linkedGridIndex NOTIFY linkedRowChanged)
    /** The open list's more menu shows. */
    Q_PROPERTY(bool listMenuOpen READ listMenuOpen NOTIFY listMenuChanged)
    /** The open list's own comments. */
    Q_PROPERTY(kv::TaskListCommentsController *listComments READ listComments CONSTANT)
    /**
     * The grid's cell that holds the keyboard ("<row id> <control index>"): the one Tab or Shift+Tab moved to
     * or the one last focused; its cell takes the focus back when its row is made again. Empty for none.
     */
    Q_PROPERTY(QString gridFocusCell READ gridFocusCell NOTIFY gridFocusChanged)

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        /** The network path, the store's calendar and its thermometers; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
        /** The editor of the list's rows, and of the grid's cells; never null. */
        TaskListTaskRowController *rows = nullptr;
        bool isPad = false;
        /** The thermometer notifications; none where there are no thermometers. */
        NotificationCenter *center = nullptr;
    };

    explicit TaskListDetailController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListDetailController() override;

    /** Opens a list of the day shown and loads it in full; the rows show once it has answered. */
    void open(std::uint64_t taskListId, const QString &title);
    /** The model answered a task-list load while a list is open: the rows, the grid and the editor follow. */
    void taskListLoaded(const QVariantMap &info);
    /** A link's row on the tablet, scrolled to the top. */
    void showLinkedRow(std::uint64_t rowId);
    [[nodiscard]] std::uint64_t taskListId() const { return m_taskListId; }
    [[nodiscard]] std::shared_ptr<TaskListDTO> currentList() const;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool detailOpen() const { return m_taskListId != 0; }
    [[nodiscard]] bool detailLoading() const { return m_detailLoading; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] ProblemLoadingPageCellModel *problemLoadingCell() { return &m_problemLoadingCell; }
    [[nodiscard]] QString detailTitle() const { return m_detailTitle; }
    [[nodiscard]] QString detailDate() const;
    [[nodiscard]] TaskListSummary detailSummary() const;
    [[nodiscard]] bool detailHasComments() const;
    [[nodiscard]] QDateTime lastUpdated() const;
    [[nodiscard]] QAbstractItemModel *taskRows() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *gridRows() { return &m_grid; }
    [[nodiscard]] const GadgetListModel<TaskListRowSummary> &rowSummaries() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<TaskListGridRow> &gridRowItems() const { return m_grid; }
    [[nodiscard]] const TaskListGridLayout &gridLayout() const { return m_layout; }
    [[nodiscard]] QString liveReading() const { return m_liveReading; }
    [[nodiscard]] int linkedGridIndex() const;
    [[nodiscard]] bool listMenuOpen() const { return m_listMenuOpen; }
    [[nodiscard]] TaskListCommentsController *listComments() const { return m_listComments; }
    [[nodiscard]] QString gridFocusCell() const { return m_gridFocusCell; }

    /** Back from the list: refused (false) while a prompt or a follow-up form holds its rows. */
    Q_INVOKABLE bool close();
    /** A pull over the open list's rows: the list is read again, its rows kept in view meanwhile. */
    Q_INVOKABLE void reload();
    /** A phone's line of a task row: the row opens in the row editor. */
    Q_INVOKABLE void openTaskRow(const QString &rowId);
    void openTaskRow(qint64 rowId);
    /** A task row's more menu: its follow-up, its comments and photos. */
    Q_INVOKABLE void openTaskRowMenu(const QString &rowId);
    void openTaskRowMenu(qint64 rowId);
    /** The grid's width: column widths and row heights follow it (heights are measured once per row). */
    Q_INVOKABLE void setGridWidth(double width);
    /** The open list's more menu: its comments. */
    Q_INVOKABLE void openListMenu();
    Q_INVOKABLE void closeListMenu();
    /** The open list's comments, with those added to it in this session. */
    Q_INVOKABLE void openListComments();
    /**
     * Tab (or Shift+Tab with `forward` false) in the grid's cell of that row and control: the keyboard goes
     * to the next cell that takes input, across the row and then the following task rows (headings,
     * instructions and the controls of a row marked not applicable are passed over). False when there is
     * none: the keyboard leaves the grid.
     */
    Q_INVOKABLE bool moveGridFocus(const QString &rowId, int index, bool forward);
    bool moveGridFocus(qint64 rowId, int index, bool forward);
    /**
     * The field bar's previous and next: the keyboard goes from that cell to the nearest typed field (number,
     * temperature, pH, text) that takes a value, before it or after it across the grid's task rows. False
     * when there is none.
     */
    Q_INVOKABLE bool moveTypedFocus(const QString &rowId, int index, bool forward);
    /** Whether there is such a typed field before (or after) that cell. */
    Q_INVOKABLE bool hasTypedField(const QString &rowId, int index, bool forward) const;
    /** The edit ended for good (the bar's Done): no cell takes the keyboard back when its row is made again. */
    Q_INVOKABLE void leaveGridFocus();
    /** A cell of the grid took the keyboard (tapped, or reached by Tab). */
    Q_INVOKABLE void noteGridFocus(const QString &rowId, int index);
    /**
     * The cell that holds the keyboard was made again (its row changed): once the events under way are
     * handled, and the cell it replaces is gone, gridRefocusDue() lets it take the keyboard back.
     */
    Q_INVOKABLE void refocusGridLater();

Q_SIGNALS:
    void detailChanged();
    void liveReadingChanged();
    void linkedRowChanged();
    void listMenuChanged();
    void gridFocusChanged();
    /** The keyboard moved to a cell of the grid row at that place, which is brought into view. */
    void gridFocusMoved(int gridIndex);
    void gridRefocusDue();
    /** What the open list holds changed: its entry in the list of lists and the offline banner follow. */
    void listEdited();
    /** The list closed. */
    void closed();
    void alertRequested(const QString &text);

private:
    [[nodiscard]] bool browsingPast() const;
    void rebuildRows();
    void rebuildGrid();
    void updateLiveReading();
    void onThermometer(bool connectionChanged);
    void rowChanged(qint64 taskListId);

    Dependencies m_deps;
    std::uint64_t m_taskListId = 0;
    bool m_detailLoading = false;
    QString m_detailTitle;
    ProblemLoadingPageCellModel m_problemLoadingCell;
    GadgetListModel<TaskListRowSummary> m_rows;
    GadgetListModel<TaskListGridRow> m_grid;
    TaskListGridLayout m_layout;
    double m_gridWidth = 0;
    QString m_liveReading;
    std::uint64_t m_linkedRowId = 0;
    bool m_listMenuOpen = false;
    QString m_gridFocusCell;
    struct GridPlace {
        int row = 0;
        qint64 rowId = 0;
        int index = 0;
    };
    /** The nearest cell past the given one, in reading order, that `stops` at; none at either end. */
    [[nodiscard]] std::optional<GridPlace> gridNeighbour(
        qint64 rowId, int index, bool forward, bool (*stops)(const TaskListGridCell &)) const;
    void moveGridFocusTo(const GridPlace &place);
    TaskListCommentsController *m_listComments = nullptr;
    /** What lists hold after comments were added to them here. */
    std::map<std::uint64_t, std::vector<TaskListCommentsController::Comment>> m_keptListComments;
};

} // namespace kv
