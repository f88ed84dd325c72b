#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "requestscalendarrows.h"
#include "requestscalendarscreens.h"

#include "datacache/kvdatacachetypes.h"
#include "uicore/cells/popovermenucontroller.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
class KVDataCache;
class MonthCalendarGrid;
class RequestsDelegateImpl;
class RequestsModel;

/**
 * The month calendar of the employee's requests to work and off: 26 weeks from the current one, each day
 * with the employee's shifts, the store's blocked shifts and the requests; a long press on a requestable
 * day (or "+") offers a new request off or to work, a tapped request opens it, a tapped shift or blocked
 * day its details.
 */
class RequestsCalendarViewController : public QObject, public RequestsCalendarCRUDDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the request list opens the calendar")
    Q_PROPERTY(QAbstractItemModel *months READ months CONSTANT)
    Q_PROPERTY(QStringList weekdayTitles READ weekdayTitles CONSTANT)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY changed)
    /** When the requests last came from the server, for the pull's header; invalid before that. */
    Q_PROPERTY(QDateTime lastRefresh READ lastRefresh NOTIFY changed)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(QStringList createMenuTitles READ createMenuTitles CONSTANT)
    Q_PROPERTY(bool createMenuShown READ createMenuShown NOTIFY changed)
    /** The create menu's titles in the shared popover menu. */
    Q_PROPERTY(kv::PopoverMenuController *createMenu READ createMenu CONSTANT)
    Q_PROPERTY(bool dayDetailsShown READ dayDetailsShown NOTIFY changed)
    Q_PROPERTY(QString dayDetailsTitle READ dayDetailsTitle NOTIFY changed)
    Q_PROPERTY(QStringList dayDetailsLines READ dayDetailsLines NOTIFY changed)
    /** The details are a day's blocked entries (else a shift's); their reason sizes the popover. */
    Q_PROPERTY(bool dayDetailsOfBlocks READ dayDetailsOfBlocks NOTIFY changed)
    Q_PROPERTY(QString dayDetailsReason READ dayDetailsReason NOTIFY changed)
    /** The shift shown is in a trade: its state line carries the swap icon. */
    Q_PROPERTY(bool dayDetailsTraded READ dayDetailsTraded NOTIFY changed)
    Q_PROPERTY(kv::RequestsCalendarCreateRequestViewController *createScreen READ createScreen NOTIFY screenChanged)
    Q_PROPERTY(kv::RequestsCalendarReadRequestViewController *readScreen READ readScreen NOTIFY screenChanged)

public:
    static constexpr int numberOfWeeksInCalendar = 26;

    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        /** The first requestable day comes from the requests model; outlives the calendar. */
        const RequestsModel *model = nullptr;
        /** Noon of the current day in the store; the clock's when none. */
        std::optional<Instant> today;
        /** The app's analytics events (category, action, label); none records nothing. */
        std::function<void(const QString &, const QString &, const QString &)> trackEvent;
        /** The app's screen views, by name; none records nothing. */
        std::function<void(const QString &)> trackScreen;
    };

    explicit RequestsCalendarViewController(Dependencies deps, QObject *parent = nullptr);
    ~RequestsCalendarViewController() override;

    [[nodiscard]] QAbstractItemModel *months() { return &m_months; }
    [[nodiscard]] const GadgetListModel<RequestsCalendarMonth> &monthRows() const { return m_months; }
    [[nodiscard]] const MonthCalendarGrid &grid() const { return *m_grid; }
    [[nodiscard]] const RequestsDelegateImpl &requestsDelegate() const { return *m_requests; }
    [[nodiscard]] QStringList weekdayTitles() const;
    [[nodiscard]] bool loadFailed() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] QDateTime lastRefresh() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] QStringList createMenuTitles() const;
    [[nodiscard]] bool createMenuShown() const { return m_createMenuShown; }
    [[nodiscard]] PopoverMenuController *createMenu() { return &m_createMenu; }
    [[nodiscard]] bool dayDetailsShown() const { return m_dayDetailsShown; }
    [[nodiscard]] QString dayDetailsTitle() const { return m_dayDetailsTitle; }
    [[nodiscard]] QStringList dayDetailsLines() const { return m_dayDetailsLines; }
    [[nodiscard]] bool dayDetailsOfBlocks() const { return m_dayDetailsOfBlocks; }
    [[nodiscard]] QString dayDetailsReason() const { return m_dayDetailsReason; }
    [[nodiscard]] bool dayDetailsTraded() const { return m_dayDetailsTraded; }
    [[nodiscard]] RequestsCalendarCreateRequestViewController *createScreen() const { return m_createScreen; }
    [[nodiscard]] RequestsCalendarReadRequestViewController *readScreen() const { return m_readScreen; }
    /** A day may be asked for: no first day known, or from it on and before today + 6 months + 1 day. */
    [[nodiscard]] bool isRequestable(Instant date) const;
    /** The key of the store's day holding the date, as the day maps are keyed. */
    [[nodiscard]] QString dayKey(Instant date) const;

    /** Loads when the data is missing or stale (the calendar comes into view). */
    Q_INVOKABLE void appear();
    /** Loads from the server (pull to refresh). */
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void longPress(int month, int item);
    Q_INVOKABLE void addRequest();
    Q_INVOKABLE void chooseCreate(int index);
    Q_INVOKABLE void closeCreateMenu();
    Q_INVOKABLE void tapShift(int month, int item, int index);
    Q_INVOKABLE void tapBlocked(int month, int item);
    Q_INVOKABLE void tapRequest(int month, int item, int index);
    Q_INVOKABLE void closeDayDetails();
    Q_INVOKABLE void close();

    void createCRUDRequestType(QString requestType, Instant startsDate, Instant endsDate,
        std::set<std::int64_t> clientShifts, QString reason) override;
    void cancelCRUDRequest() override;
    void updateCRUDRequestID(std::int64_t requestId, QString reason) override;
    void deleteCRUDRequestID(std::int64_t requestId) override;

Q_SIGNALS:
    void changed();
    void screenChanged();
    void loadFinished();
    void writeFinished(bool succeeded);
    void closeRequested();

private:
    void fillCreateMenu();
    void load(KVDataCacheRefreshPolicy policy);
    void rebuild();
    void closeScreens();
    [[nodiscard]] Instant cellDate(int month, int item) const;
    [[nodiscard]] QString termOf(const QString &type) const;

    Dependencies m_deps;
    std::unique_ptr<MonthCalendarGrid> m_grid;
    std::unique_ptr<RequestsDelegateImpl> m_requests;
    GadgetListModel<RequestsCalendarMonth> m_months;
    AlertPresenter m_alerts;
    ScreenRequest m_load;
    ScreenRequest m_write;
    bool m_createMenuShown = false;
    PopoverMenuController m_createMenu;
    std::optional<Instant> m_focusDay;
    std::optional<std::pair<int, int>> m_focusCell;
    /** The marker whose details or request are open: which kind, its cell and its index in the cell. */
    struct SelectedMarker {
        enum class Kind { shift, blocked, request } kind;
        int month;
        int item;
        int index;
    };
    std::optional<SelectedMarker> m_selectedMarker;
    bool m_dayDetailsShown = false;
    QString m_dayDetailsTitle;
    QStringList m_dayDetailsLines;
    bool m_dayDetailsOfBlocks = false;
    QString m_dayDetailsReason;
    bool m_dayDetailsTraded = false;
    QPointer<RequestsCalendarCreateRequestViewController> m_createScreen;
    QPointer<RequestsCalendarReadRequestViewController> m_readScreen;
};

} // namespace kv
