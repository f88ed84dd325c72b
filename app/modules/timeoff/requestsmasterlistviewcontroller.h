#pragma once

#include "timeoffrows.h"

#include "uicore/cells/popovermenucontroller.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/scene/screenrequest.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "requestscalendarviewcontroller.h"
#include "requestsdetailviewcontroller.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroFwd>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class KVDataCache;
class RequestsHelper;
class RequestsMasterListEnvironment;
class RequestsModel;
struct Alert;

/**
 * The employee's request list, the landing screen of Time Off & Requests: every current request with
 * its kind, days, shifts and state, the paid-time-off balance block, and the deletion of several
 * requests at once in edit mode. Loads on first display and after every write; a failed load leaves
 * what the data cache holds and shows the load-error bar, no alert.
 */
class RequestsMasterListViewController : public kv::KVModuleMasterViewController, public RequestsCRUDDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the time-off coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *requests READ requests CONSTANT)
    Q_PROPERTY(QAbstractItemModel *balances READ balances CONSTANT)
    Q_PROPERTY(int balanceBlockHeight READ balanceBlockHeight NOTIFY listChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY editingChanged)
    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)
    Q_PROPERTY(QStringList createMenuTitles READ createMenuTitles CONSTANT)
    Q_PROPERTY(int createMenuSlots READ createMenuSlots CONSTANT)
    /** A tablet's create menu: the shared popover menu of the kinds. */
    Q_PROPERTY(kv::PopoverMenuController *createMenu READ createMenu CONSTANT)
    Q_PROPERTY(bool createMenuShown READ createMenuShown NOTIFY requestFormChanged)
    Q_PROPERTY(kv::RequestsDetailViewController *requestForm READ requestForm NOTIFY requestFormChanged)
    Q_PROPERTY(kv::RequestsCalendarViewController *calendar READ calendar NOTIFY calendarChanged)
    Q_PROPERTY(bool blockedDaysShown READ blockedDaysShown NOTIFY blockedDaysChanged)
    Q_PROPERTY(QStringList blockedDayTitles READ blockedDayTitles NOTIFY blockedDaysChanged)
    Q_PROPERTY(QStringList blockedDayReasons READ blockedDayReasons NOTIFY blockedDaysChanged)
    Q_PROPERTY(bool formCoversList READ formCoversList NOTIFY formStateChanged)
    Q_PROPERTY(QString selectedRequestId READ selectedRequestId NOTIFY selectionChanged)

public:
    struct Dependencies {
        std::shared_ptr<RequestsModel> model; ///< never null
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        std::shared_ptr<RequestsMasterListEnvironment> environment; ///< never null
        bool isPad = false;
        /** A borrowed employee asks only to work or not to work. */
        bool isBorrowed = false;
        /** The older requests of the calendar. */
        QPointer<KVDataCache> dataCache;
        /** The app's analytics events (category, action, label), handed to the calendar. */
        std::function<void(const QString &, const QString &, const QString &)> trackEvent;
        /** The app's screen views, by name, handed to the calendar. */
        std::function<void(const QString &)> trackScreen;
        /** Records that the list was opened (a page view); none records nothing. */
        std::function<void()> logViewed;
    };

    explicit RequestsMasterListViewController(Dependencies deps, QObject *parent = nullptr);
    ~RequestsMasterListViewController() override;

    [[nodiscard]] RequestsModel &model() const { return *m_deps.model; }
    [[nodiscard]] QAbstractItemModel *requests() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *balances() { return &m_balances; }
    [[nodiscard]] const GadgetListModel<TimeOffRequestRow> &requestRows() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<PTOBalanceRow> &balanceRows() const { return m_balances; }
    [[nodiscard]] int balanceBlockHeight() const;
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool empty() const { return m_rows.rowCount() == 0; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] int selectedCount() const { return int(m_selected.size()); }
    [[nodiscard]] bool canEdit() const { return m_canEdit; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] RequestsHelper &helper() const { return *m_helper; }
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] QStringList createMenuTitles() const;
    /**
     * The kinds the module offers before the user's rights leave some out: the tablet's menu keeps a
     * 44-point place for each, so its size does not depend on who asks.
     */
    [[nodiscard]] int createMenuSlots() const;
    [[nodiscard]] bool createMenuShown() const { return m_createMenuShown; }
    [[nodiscard]] PopoverMenuController *createMenu() { return &m_createMenu; }
    [[nodiscard]] RequestsDetailViewController *requestForm() const { return m_form; }
    /**
     * Whether the open form keeps the list waiting: on a phone any form, a sheet over the list; on a tablet
     * only a form that edits or creates, since the one reading the selected request sits beside the list.
     */
    [[nodiscard]] bool formCoversList() const;
    /** The request whose form the tablet's detail pane shows; 0 for none (and always on a phone). */
    [[nodiscard]] QString selectedRequestId() const;
    [[nodiscard]] RequestsCalendarViewController *calendar() const { return m_calendar; }
    [[nodiscard]] bool blockedDaysShown() const { return m_blockedDaysShown; }
    /** Per blocked day: its date and shifts ("All Day" for every shift); empty when the store blocks none. */
    [[nodiscard]] QStringList blockedDayTitles() const;
    [[nodiscard]] QStringList blockedDayReasons() const;

    Q_INVOKABLE void openCalendar();
    Q_INVOKABLE void closeCalendar();
    Q_INVOKABLE void openBlockedDays();
    Q_INVOKABLE void closeBlockedDays();
    /** Asks to confirm the deletion of one request (a swipe); "Delete" deletes it. */
    Q_INVOKABLE void swipeDelete(const QString &requestId);
    void swipeDelete(qint64 requestId);

    /** Opens a request of the list to read (and change, when it may be changed). */
    Q_INVOKABLE void openRequest(const QString &requestId);
    void openRequest(qint64 requestId);
    /** The create menu: the kinds the user may create. */
    Q_INVOKABLE void addRequest();
    Q_INVOKABLE void closeCreateMenu();
    /** Opens the form on a new request of the menu's kind at `index`. */
    Q_INVOKABLE void chooseCreateKind(int index);
    /** A new paid time-off request, when the user may ask for one (the voice assistant's link); false if not. */
    bool openPaidTimeOffRequest();
    Q_INVOKABLE void closeRequestForm();

    void createRequest(older::RequestSetDTO set) override;
    void updateRequest(older::RequestSetDTO set) override;
    void deleteRequest(older::RequestSetDTO set) override;

    /**
     * Reloads the list (the policy is passed on and changes nothing: every load is a full one). On a
     * tablet the pane then shows the first request, or, after a deletion, the request now at its row.
     */
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setEditing(bool editing);
    /** Picks or unpicks a request for deletion; a request that cannot be deleted is never picked. */
    Q_INVOKABLE void toggleSelected(const QString &requestId);
    void toggleSelected(qint64 requestId);
    /** Asks to confirm the deletion of the picked requests; nothing without any. */
    Q_INVOKABLE void deleteSelected();
    /** Deletes the picked requests, as the confirmation's "Delete" does. */
    Q_INVOKABLE void confirmDeleteSelected();

Q_SIGNALS:
    void listChanged();
    void editingChanged();
    /** A load ended, with or without its data. */
    void loadFinished();
    /** A bulk deletion ended; `failedRequestIds` names the requests the server kept. */
    void deletionFinished(const QList<qint64> &failedRequestIds);
    void requestFormChanged();
    void calendarChanged();
    void blockedDaysChanged();
    /** The open form started or stopped editing, or closed. */
    void formStateChanged();
    void selectionChanged();
    /** A create, update or single deletion ended (and the reload after it started). */
    void writeFinished(bool succeeded);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    void rebuildRows();
    void present(Alert alert) const;
    void openForm(
        older::UserRequestSet request, std::optional<QString> status, RequestsDetailViewController::Mode mode);
    void runWrite(std::function<QCoro::Task<void>()> write, bool deletion = false);
    /** Answers the front's pending link once the list has loaded (a new paid request, or one request). */
    void handlePendingLink(bool loaded);
    [[nodiscard]] bool hasPendingLink() const;
    /** Phone: closes whatever covers the list, as a link brings the list back to the top of its screens. */
    void showListOnTop();
    /** Loads; on a tablet then selects the first row, or after an earlier deletion the row now at its place. */
    void load(bool afterDeletion);
    /** Tablet: selects the first request into the pane, or empties the pane for an empty list. */
    void selectFirstRow();
    /** Tablet: selects the request at `row` (the last when fewer remain) into the pane. */
    void selectNextRow(int row);
    void showInPane(int row);
    /** Tablet: the pane shows nothing. */
    void emptyPane();
    [[nodiscard]] int rowOfRequest(std::int64_t requestId) const;

    Dependencies m_deps;
    std::unique_ptr<RequestsHelper> m_helper;
    QPointer<RequestsDetailViewController> m_form;
    bool m_createMenuShown = false;
    PopoverMenuController m_createMenu;
    QPointer<RequestsCalendarViewController> m_calendar;
    bool m_blockedDaysShown = false;
    GadgetListModel<TimeOffRequestRow> m_rows;
    GadgetListModel<PTOBalanceRow> m_balances;
    ScreenRequest m_load;
    ScreenRequest m_write;
    std::set<std::int64_t> m_selected;
    bool m_loaded = false;
    bool m_editing = false;
    bool m_canEdit = false;
    /** Tablet: the request of the pane. */
    std::optional<std::int64_t> m_selectedId;
    /**
     * Tablet: the row of the last single deletion; later loads select the request that moved up into it.
     * Forgotten only when a deletion is cancelled.
     */
    std::optional<int> m_deletedRow;
};

} // namespace kv
