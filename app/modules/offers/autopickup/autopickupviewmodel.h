#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "autopickuprows.h"

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "models/autopickupparser.h"
#endif

#include "uicomponents/scene/screenrequest.h"
#include "uicore/cells/popovermenucontroller.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace kv {

class AlertPresenter;
class AutoPickupAnalytics;
class AutoPickupDetailController;
class AutoPickupFormController;
class AutoPickupListController;
class AutoPickupReleaseData;
class AutoPickupShiftDetailController;
class KVDataCache;
class MonthCalendarGrid;
struct Instant;

/**
 * The auto pick-up and release module: the employee's standing rules as a list (a tap opens one, which
 * may be deleted) and, on tablets, as a month calendar with his shifts; the create form makes one rule per
 * chosen store shift for a day of the next thirty.
 */
class AutoPickupViewModel : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the auto pick-up module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("autopickuplistcontroller.h")
    Q_MOC_INCLUDE("autopickupformcontroller.h")
    Q_MOC_INCLUDE("autopickupdetailcontroller.h")
    Q_MOC_INCLUDE("autopickupshiftdetailcontroller.h")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The list page's own controller. */
    Q_PROPERTY(kv::AutoPickupListController *list READ list CONSTANT)
    /** The create form's own controller. */
    Q_PROPERTY(kv::AutoPickupFormController *form READ form CONSTANT)
    /** The rule details' own controller. */
    Q_PROPERTY(kv::AutoPickupDetailController *detail READ detail CONSTANT)
    /** The details of one of the employee's own shifts, opened from its calendar marker. */
    Q_PROPERTY(kv::AutoPickupShiftDetailController *shiftDetail READ shiftDetail CONSTANT)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel *months READ months CONSTANT)
    Q_PROPERTY(QStringList weekdayTitles READ weekdayTitles CONSTANT)
    Q_PROPERTY(bool createMenuShown READ createMenuShown NOTIFY formChanged)
    /** A tablet's create menu: pick-up and release in the shared popover menu. */
    Q_PROPERTY(kv::PopoverMenuController *createMenu READ createMenu CONSTANT)
    /** The tablet calendar's month header: the month's name, and what follows it ("January", " 2027"). */
    Q_PROPERTY(QString monthHeaderName READ monthHeaderName NOTIFY monthHeaderChanged)
    Q_PROPERTY(QString monthHeaderRest READ monthHeaderRest NOTIFY monthHeaderChanged)
    /** The header's month is later than the one it showed before (it comes in from the top). */
    Q_PROPERTY(bool monthHeaderLater READ monthHeaderLater NOTIFY monthHeaderChanged)

public:
    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        /** Where failures and questions show; the model's own when none. */
        AlertPresenter *alerts = nullptr;
        bool isPad = false;
        /** The clock; the device's when none. */
        std::function<Instant()> now;
        /** Where the screens' use is recorded; nothing is when none. */
        std::shared_ptr<AutoPickupAnalytics> analytics;
        /** The store's zone, whose calendar the server holds new rules to; the device's when none. */
        QTimeZone storeZone = QTimeZone::systemTimeZone();
    };

    /** Weeks of the month calendar past the current one. */
    static constexpr int numberOfWeeksInCalendar = 10;

    explicit AutoPickupViewModel(Dependencies deps, QObject *parent = nullptr);
    ~AutoPickupViewModel() override;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] int segment() const { return m_segment; }
    void setSegment(int segment);
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] AutoPickupListController *list() const { return m_list; }
    [[nodiscard]] AutoPickupFormController *form() const { return m_form; }
    [[nodiscard]] AutoPickupDetailController *detail() const { return m_detail; }
    [[nodiscard]] AutoPickupShiftDetailController *shiftDetail() const { return m_shiftDetail; }
    /** Where the screens' use is recorded; none records nothing. */
    [[nodiscard]] const std::shared_ptr<AutoPickupAnalytics> &analytics() const { return m_deps.analytics; }
    /** A load has ended since the screen was made. */
    [[nodiscard]] bool hasLoadedOnce() const { return m_loadedOnce; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] QAbstractItemModel *months() { return &m_months; }
    [[nodiscard]] const GadgetListModel<AutoPickupCalendarMonth> &monthRows() const { return m_months; }
    [[nodiscard]] const MonthCalendarGrid &grid() const { return *m_grid; }
    [[nodiscard]] const AutoPickupReleaseData &data() const { return *m_data; }
    [[nodiscard]] AutoPickupReleaseData &dataHolder() { return *m_data; }
    [[nodiscard]] QStringList weekdayTitles() const;
    [[nodiscard]] bool createMenuShown() const { return m_createMenuShown; }
    [[nodiscard]] PopoverMenuController *createMenu() { return &m_createMenu; }
    [[nodiscard]] QString monthHeaderName() const;
    [[nodiscard]] QString monthHeaderRest() const;
    [[nodiscard]] bool monthHeaderLater() const { return m_monthHeaderLater; }
    /** The calendar was scrolled to that month's section: the header names it. */
    Q_INVOKABLE void showMonth(int section);

    /** The rule the details show; none when closed. */
    [[nodiscard]] std::optional<std::int64_t> detailTradeId() const;

    /** The calendar's today: the device's. */
    [[nodiscard]] QDate today() const;
    /** The first day a new rule can take: the later of the device's today and the store's, as a day already
     *  over at the store is refused there. */
    [[nodiscard]] QDate firstRuleDay() const;

    /** Policy 1 loads now; 2 only when the data is stale. */
    Q_INVOKABLE void load(int policy);
    /** The same, and a tablet's list then opens its first rule beside it. */
    void load(int policy, bool showFirstRule);
    Q_INVOKABLE void openRule(const QString &tradeId);
    void openRule(std::int64_t tradeId);
    /** Empties the details; the list no longer marks their rule. */
    void closeDetail();
    /** A tap anywhere on the tablet's details: list and details back side by side. */
    Q_INVOKABLE void detailTapped();
    /** A row started to be swiped aside: a tablet's list widens beside the details. */
    Q_INVOKABLE void rowSwipeBegan();
    /** Deletes a rule the calendar shows: whatever the answer, the details close and the data is grouped again. */
    void deleteTrade(std::int64_t tradeId);

    /** The create menu, for a calendar day when given (a long press) or with no day (the add button). */
    Q_INVOKABLE void openCreateMenu();
    Q_INVOKABLE void longPress(int month, int item);
    Q_INVOKABLE void closeCreateMenu();
    Q_INVOKABLE void tapRule(int month, int item, int index);
    /** A marker of one of the employee's shifts: its details, once no other is open. */
    Q_INVOKABLE void tapShift(int month, int item, int index);
    /** A rule's day in the device's short form; a text in neither of the server's forms as sent. */
    [[nodiscard]] static QString ruleDateText(const QString &text);
    /** A day as the module writes it: the short date style of the server's locale ("1/3/27"). */
    [[nodiscard]] static QString dayText(QDate day);
    /** "Shift, after 3:30 PM" for a rule that applies only after a time, else the shift. */
    [[nodiscard]] static QString shiftText(const older::AutoTradeRule &rule);

    /** The form for pick-up rules (buffer 2) or release rules (buffer 0), on the pressed day or today. */
    Q_INVOKABLE void openCreate(bool pickup);
    /** The form has gone: the day it was opened for is no longer marked. */
    void formClosed();

Q_SIGNALS:
    void segmentChanged();
    void listChanged();
    void formChanged();
    void loadFinished();
    void monthHeaderChanged();
    /** The calendar goes back to its first day. */
    void calendarReset();
    /** A deletion from the calendar's details answered: 1 when the server took it. */
    void writeFinished(int taken);

protected:
    /** Records that the module was shown. */
    void viewDidLoad() override;

private:
    void fillCreateMenu();
    /** The month in view as the locale writes "MMMM y"; empty before there is one. */
    [[nodiscard]] QString monthHeaderText() const;
    [[nodiscard]] Instant now() const;
    void rebuild();
    void setMonthHeader(std::optional<int> section);
    /** A marker's details closed: the marker is no longer selected. */
    void markerDetailChanged();

    /** The calendar marker whose details are open. */
    struct SelectedMarker {
        int month = 0;
        int item = 0;
        bool rule = false;
        int index = 0;
    };

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    AutoPickupDetailController *m_detail;
    AutoPickupShiftDetailController *m_shiftDetail;
    std::unique_ptr<AutoPickupReleaseData> m_data;
    std::unique_ptr<MonthCalendarGrid> m_grid;
    AutoPickupListController *m_list;
    AutoPickupFormController *m_form;
    GadgetListModel<AutoPickupCalendarMonth> m_months;
    ScreenRequest m_load;
    ScreenRequest m_write;
    int m_segment = 0;
    int m_pendingPolicy = 0;
    bool m_pendingFirstRule = false;
    bool m_loadedOnce = false;
    bool m_createMenuShown = false;
    PopoverMenuController m_createMenu;
    std::optional<QDate> m_focusDay;
    std::optional<std::pair<int, int>> m_focusCell;
    std::optional<SelectedMarker> m_selectedMarker;
    /** The month section the header names; none leaves it empty. */
    std::optional<int> m_monthHeaderSection;
    bool m_monthHeaderLater = false;
    /** The next load's end names the first month (the calendar shown afresh). */
    bool m_headerFromFirstMonth = true;
};

} // namespace kv
