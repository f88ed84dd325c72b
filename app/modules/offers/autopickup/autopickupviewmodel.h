#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "autopickuprows.h"

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "models/autopickupparser.h"
#endif

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace kv {

class AlertPresenter;
class AutoPickupAnalytics;
class AutoPickupListController;
class AutoPickupReleaseData;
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

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The list page's own controller. */
    Q_PROPERTY(kv::AutoPickupListController *list READ list CONSTANT)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel *months READ months CONSTANT)
    Q_PROPERTY(QStringList weekdayTitles READ weekdayTitles CONSTANT)
    Q_PROPERTY(bool createMenuShown READ createMenuShown NOTIFY formChanged)

    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    /** The details of a rule opened from the calendar, or on a phone, show in a sheet; a tablet's list keeps them beside it. */
    Q_PROPERTY(bool detailInSheet READ detailInSheet NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailNames READ detailNames NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailValues READ detailValues NOTIFY detailChanged)

    /** One of the employee's own shifts, opened from its calendar marker. */
    Q_PROPERTY(bool shiftDetailShown READ shiftDetailShown NOTIFY shiftDetailChanged)
    Q_PROPERTY(QStringList shiftDetailLines READ shiftDetailLines NOTIFY shiftDetailChanged)
    /** The same past the day, which titles the sheet. */
    Q_PROPERTY(QStringList shiftDetailFacts READ shiftDetailFacts NOTIFY shiftDetailChanged)

    Q_PROPERTY(bool formShown READ formShown NOTIFY formChanged)
    Q_PROPERTY(bool formPickup READ formPickup NOTIFY formChanged)
    Q_PROPERTY(QString formTitle READ formTitle NOTIFY formChanged)
    Q_PROPERTY(QString formWindowText READ formWindowText NOTIFY formChanged)
    Q_PROPERTY(QString formDateText READ formDateText NOTIFY formChanged)
    Q_PROPERTY(QDateTime formDate READ formDateTime NOTIFY formChanged)
    Q_PROPERTY(QDateTime earliestDate READ earliestDateTime NOTIFY formChanged)
    Q_PROPERTY(QDateTime latestDate READ latestDateTime NOTIFY formChanged)
    Q_PROPERTY(QStringList bufferNames READ bufferNames CONSTANT)
    Q_PROPERTY(int formBufferIndex READ formBufferIndex NOTIFY formChanged)
    Q_PROPERTY(QString formBufferText READ formBufferText NOTIFY formChanged)
    Q_PROPERTY(QString formShiftsText READ formShiftsText NOTIFY formChanged)
    Q_PROPERTY(QAbstractItemModel *shiftChoices READ shiftChoices CONSTANT)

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
    };

    /** The buffer choices: the string-table key shown and the hours. */
    struct BufferOption {
        const char *name;
        int hours;
    };
    static const std::array<BufferOption, 11> &bufferOptions();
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

    [[nodiscard]] bool detailShown() const { return m_detail.has_value(); }
    [[nodiscard]] bool detailInSheet() const { return m_detail && (!m_deps.isPad || m_detailFromCalendar); }
    /** The rule the details show; none when closed. */
    [[nodiscard]] std::optional<std::int64_t> detailTradeId() const;
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] QStringList detailNames() const;
    [[nodiscard]] QStringList detailValues() const;

    [[nodiscard]] bool shiftDetailShown() const { return !m_shiftDetail.isEmpty(); }
    /** The shift's day, its day part's name, its times, and its schedule, job and location (with a trade's state). */
    [[nodiscard]] QStringList shiftDetailLines() const { return m_shiftDetail; }
    [[nodiscard]] QStringList shiftDetailFacts() const { return m_shiftDetail.mid(1); }

    [[nodiscard]] bool formShown() const { return m_form.has_value(); }
    [[nodiscard]] bool formPickup() const { return m_form && m_form->pickup; }
    [[nodiscard]] QString formTitle() const;
    [[nodiscard]] QString formWindowText() const;
    [[nodiscard]] QString formDateText() const;
    [[nodiscard]] QDateTime formDateTime() const;
    [[nodiscard]] QDateTime earliestDateTime() const;
    [[nodiscard]] QDateTime latestDateTime() const;
    [[nodiscard]] QStringList bufferNames() const;
    [[nodiscard]] int formBufferIndex() const;
    [[nodiscard]] QString formBufferText() const;
    [[nodiscard]] QString formShiftsText() const;
    [[nodiscard]] QAbstractItemModel *shiftChoices() { return &m_choices; }
    [[nodiscard]] const GadgetListModel<AutoPickupShiftChoice> &choiceRows() const { return m_choices; }
    [[nodiscard]] QDate today() const;

    /** Policy 1 loads now; 2 only when the data is stale. */
    Q_INVOKABLE void load(int policy);
    /** The same, and a tablet's list then opens its first rule beside it. */
    void load(int policy, bool showFirstRule);
    Q_INVOKABLE void openRule(double tradeId);
    Q_INVOKABLE void closeDetail();
    /** Asks before deleting the rule shown. */
    Q_INVOKABLE void askDeleteDetail();
    /** Deletes a rule the calendar shows: whatever the answer, the details close and the data is grouped again. */
    void deleteTrade(std::int64_t tradeId);

    /** The create menu, for a calendar day when given (a long press) or with no day (the add button). */
    Q_INVOKABLE void openCreateMenu();
    Q_INVOKABLE void longPress(int month, int item);
    Q_INVOKABLE void closeCreateMenu();
    Q_INVOKABLE void tapRule(int month, int item, int index);
    /** A marker of one of the employee's shifts: its details, once no other is open. */
    Q_INVOKABLE void tapShift(int month, int item, int index);
    Q_INVOKABLE void closeShiftDetail();
    /** The form for pick-up rules (buffer 2) or release rules (buffer 0). */
    Q_INVOKABLE void openCreate(bool pickup);
    Q_INVOKABLE void setFormDate(const QDateTime &picked);
    Q_INVOKABLE void setFormBuffer(int index);
    /** Chooses or drops a shift; the last chosen one stays. */
    Q_INVOKABLE void toggleShift(int index);
    /** The shift then applies only after that time of day. */
    Q_INVOKABLE void setShiftAfter(int index, int hour, int minute);
    Q_INVOKABLE void resetShiftTimes();
    Q_INVOKABLE void cancelCreate();
    Q_INVOKABLE void saveCreate();

    /** A rule's day in the device's short form; a text in neither of the server's forms as sent. */
    [[nodiscard]] static QString ruleDateText(const QString &text);
    /** "Shift, after 3:30 PM" for a rule that applies only after a time, else the shift. */
    [[nodiscard]] static QString shiftText(const older::AutoTradeRule &rule);

    /** What the form would send: the chosen keys and their times. */
    [[nodiscard]] std::set<QString> formShiftIds() const;
    [[nodiscard]] QMap<QString, QString> formSpecials() const;
    [[nodiscard]] QDate formDate() const { return m_form ? m_form->date : QDate(); }
    [[nodiscard]] int formBufferHours() const { return m_form ? m_form->bufferHours : 0; }

Q_SIGNALS:
    void segmentChanged();
    void listChanged();
    void detailChanged();
    void formChanged();
    void shiftDetailChanged();
    void loadFinished();
    void writeFinished(int taken);

protected:
    /** Records that the module was shown. */
    void viewDidLoad() override;

private:
    struct Form {
        bool pickup = true;
        QDate date;
        int bufferHours = 0;
        QSet<QString> shiftIds;
        QMap<QString, QString> specials;
    };

    [[nodiscard]] Instant now() const;
    void rebuild();
    void rebuildChoices();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    std::unique_ptr<AutoPickupReleaseData> m_data;
    std::unique_ptr<MonthCalendarGrid> m_grid;
    AutoPickupListController *m_list;
    GadgetListModel<AutoPickupCalendarMonth> m_months;
    GadgetListModel<AutoPickupShiftChoice> m_choices;
    ScreenRequest m_load;
    ScreenRequest m_write;
    int m_segment = 0;
    int m_pendingPolicy = 0;
    bool m_pendingFirstRule = false;
    bool m_loadedOnce = false;
    bool m_detailFromCalendar = false;
    bool m_createMenuShown = false;
    std::optional<QDate> m_focusDay;
    std::optional<std::pair<int, int>> m_focusCell;
    std::optional<older::AutoTradeRule> m_detail;
    QStringList m_shiftDetail;
    std::optional<Form> m_form;
};

} // namespace kv
