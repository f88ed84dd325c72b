#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "reportmath.h"
#include "reportschart.h"
#include "foundation/instant.h"
#endif

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace kv {

class DefaultsStore;
class KVDataCache;
class ReportsEnvironment;
class ReportsRangePickerController;
class ReportsWeekPickerController;

/** One row of three figures in a report table (scheduled, actual, variance). */
struct ReportFigureRow {
    Q_GADGET
    QML_VALUE_TYPE(reportFigureRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString scheduled MEMBER scheduled CONSTANT)
    Q_PROPERTY(QString actual MEMBER actual CONSTANT)
    Q_PROPERTY(QString variance MEMBER variance CONSTANT)
    Q_PROPERTY(bool varianceNegative MEMBER varianceNegative CONSTANT)
    Q_PROPERTY(bool isTotal MEMBER isTotal CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)

public:
    int index = 0;
    QString title;
    QString scheduled;
    QString actual;
    QString variance;
    bool varianceNegative = false;
    bool isTotal = false;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const ReportFigureRow &) const = default;
};

/** One row of the seven-day detail: a category's scheduled, actual or variance figures. */
struct ReportDetailRow {
    Q_GADGET
    QML_VALUE_TYPE(reportDetailRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(bool totalNegative MEMBER totalNegative CONSTANT)
    Q_PROPERTY(QStringList days MEMBER days CONSTANT)
    Q_PROPERTY(QList<bool> daysNegative MEMBER daysNegative CONSTANT)
    Q_PROPERTY(int type MEMBER type CONSTANT)

public:
    int index = 0;
    int type = 0;
    QString title;
    QString total;
    bool totalNegative = false;
    QStringList days;
    QList<bool> daysNegative;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const ReportDetailRow &) const = default;
};

/**
 * The week a tablet's report showed when the store was switched: the side menu makes the report anew for the
 * new store, and that screen takes the week once, for that store only. Lives as long as the module is
 * registered.
 */
struct ReportsWeekAcrossStoreSwitch {
    /** The store switched to. */
    std::int64_t clientId = 0;
    std::optional<reports::ReportRange> range;

    /** The week kept for `client`, once; none for another store or a second time. */
    [[nodiscard]] std::optional<reports::ReportRange> take(std::int64_t client)
    {
        std::optional<reports::ReportRange> kept = client == clientId ? range : std::nullopt;
        range.reset();
        return kept;
    }
};

/**
 * The labour and sales report of one week (or, on a phone, a range of under a month): the sales summary,
 * actual sales against last year, the labour summary, the labour categories by the chosen figure and, on
 * a tablet, the seven-day detail. The figures live in the data cache; the screen loads them fresh when it
 * opens (from the cache while they are under five minutes old), on a pull, a new range and a store switch,
 * and shows a failed or stale load in its error bar.
 */
class ReportsViewModel : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the reports module makes its screen")
    Q_MOC_INCLUDE("reportsrangepickercontroller.h")
    Q_MOC_INCLUDE("reportsweekpickercontroller.h")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(QString rangeTitle READ rangeTitle NOTIFY rangeChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY figuresChanged)
    Q_PROPERTY(bool hasFigures READ hasFigures NOTIFY figuresChanged)
    Q_PROPERTY(kv::ReportFigureRow salesSummary READ salesSummary NOTIFY figuresChanged)
    Q_PROPERTY(kv::ReportFigureRow actualSales READ actualSales NOTIFY figuresChanged)
    Q_PROPERTY(QAbstractItemModel *laborSummary READ laborSummaryRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *categories READ categoryRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *detail READ detailRows CONSTANT)
    Q_PROPERTY(QStringList dayTitles READ dayTitles NOTIFY rangeChanged)
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY figuresChanged)
    /** A phone's own load-data error banner; a tablet opens its front's. */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    Q_PROPERTY(kv::ReportsWeekPickerController *weekPicker READ weekPicker CONSTANT)
    Q_PROPERTY(kv::ReportsRangePickerController *rangePicker READ rangePicker CONSTANT)
    Q_PROPERTY(
        bool showsLaborCurrency READ showsLaborCurrency WRITE setShowsLaborCurrency NOTIFY chartVisibilityChanged)
    Q_PROPERTY(bool showsLaborHours READ showsLaborHours WRITE setShowsLaborHours NOTIFY chartVisibilityChanged)
    Q_PROPERTY(bool showsLaborPercent READ showsLaborPercent WRITE setShowsLaborPercent NOTIFY chartVisibilityChanged)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY figuresChanged)
    Q_PROPERTY(QStringList chartLegend READ chartLegend NOTIFY figuresChanged)

public:
    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        /** The session's store, the clock and the analytics. */
        std::shared_ptr<ReportsEnvironment> environment;
        /** Where the figure choice is kept per store; none keeps nothing. */
        DefaultsStore *defaults = nullptr;
        QLocale locale;
        bool isPad = false;
        /** Where a tablet keeps its week for the screen made after a store switch; none keeps nothing. */
        std::shared_ptr<ReportsWeekAcrossStoreSwitch> weekAcrossStoreSwitch;
    };

    explicit ReportsViewModel(Dependencies deps, QObject *parent = nullptr);
    ~ReportsViewModel() override;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] QString rangeTitle() const;
    [[nodiscard]] QString currencyCode() const;
    [[nodiscard]] bool hasFigures() const;
    [[nodiscard]] ReportFigureRow salesSummary() const { return m_salesSummary; }
    [[nodiscard]] ReportFigureRow actualSales() const { return m_actualSales; }
    [[nodiscard]] QAbstractItemModel *laborSummaryRows() { return &m_laborSummary; }
    [[nodiscard]] QAbstractItemModel *categoryRows() { return &m_categories; }
    [[nodiscard]] QAbstractItemModel *detailRows() { return &m_detail; }
    [[nodiscard]] const GadgetListModel<ReportFigureRow> &categoryModel() const { return m_categories; }
    [[nodiscard]] const GadgetListModel<ReportFigureRow> &laborSummaryModel() const { return m_laborSummary; }
    [[nodiscard]] const GadgetListModel<ReportDetailRow> &detailModel() const { return m_detail; }
    [[nodiscard]] QStringList dayTitles() const;
    [[nodiscard]] int selection() const { return m_selection; }
    void setSelection(int segment);
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    [[nodiscard]] QDate startDate() const { return m_range.start; }
    [[nodiscard]] QDate endDate() const { return m_range.end; }
    [[nodiscard]] QDate currentWeekStart() const { return m_week.start; }

    // The tablet's labour chart of the days shown.
    [[nodiscard]] const reports::LaborChart &laborChart() const { return m_chart; }
    [[nodiscard]] bool hasChart() const { return m_chart.plotted; }
    [[nodiscard]] reports::ChartVisibility chartVisibility() const { return m_chartVisibility; }
    /** The detail of the chart's i-th day; none past its days. */
    [[nodiscard]] std::optional<reports::ChartDayDetail> chartDayDetail(int day) const;
    /** The legend's texts, one per series in drawing order; the money series name the store's currency. */
    [[nodiscard]] QStringList chartLegend() const;
    [[nodiscard]] bool showsLaborCurrency() const { return m_chartVisibility.laborCurrency; }
    void setShowsLaborCurrency(bool shown);
    [[nodiscard]] bool showsLaborHours() const { return m_chartVisibility.laborHours; }
    void setShowsLaborHours(bool shown);
    [[nodiscard]] bool showsLaborPercent() const { return m_chartVisibility.laborPercent; }
    void setShowsLaborPercent(bool shown);

    /** Loads the range: 1 always from the server, 2 only when the figures are over five minutes old. */
    Q_INVOKABLE void load(int policy);

    /** The tablet's week picker; the week it chooses shows and loads. */
    [[nodiscard]] ReportsWeekPickerController *weekPicker() const { return m_weekPicker; }
    /** The phone's range picker; the range it applies shows and loads. */
    [[nodiscard]] ReportsRangePickerController *rangePicker() const { return m_rangePicker; }

Q_SIGNALS:
    void rangeChanged();
    void figuresChanged();
    void selectionChanged();
    void chartVisibilityChanged();
    /** A load ended and the tables show it. */
    void loadFinished();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    [[nodiscard]] Instant now() const;
    [[nodiscard]] QDate today() const;
    [[nodiscard]] reports::FigureFormatter formatter() const;
    [[nodiscard]] QString selectionKey() const;
    [[nodiscard]] bool isStale(std::uint64_t bit) const;
    /**
     * The week's last load; on a tablet the earlier of its two loads (none while one never loaded), which the
     * banner dates, or the later, which the refresh control shows.
     */
    [[nodiscard]] std::optional<Instant> loadDate(bool later) const;
    /** The front's spinner covers each load, and its touches wait. */
    void loadBusyChanged();
    void resetToCurrentWeek();
    void restoreSelection();
    void restoreChartVisibility();
    [[nodiscard]] QString chartKey(const char *name) const;
    /** Shows or hides a pair (0 labour cost, 1 hours, 2 labour percentage) and keeps the choice for the store. */
    void setChartShown(int pair, bool shown);
    void publish();
    void publishCategories();
    /** Shows the range and loads it from the server. */
    void showRange(reports::ReportRange range);

    Dependencies m_deps;
    ScreenRequest m_load;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    reports::ReportRange m_range;
    reports::ReportRange m_week;
    int m_selection = 0;
    bool m_loadedOnce = false;
    int m_pendingPolicy = 0;
    /** This screen was made for a store switched to: its first load asks the server. */
    bool m_madeForStoreSwitch = false;
    ReportFigureRow m_salesSummary;
    ReportFigureRow m_actualSales;
    GadgetListModel<ReportFigureRow> m_laborSummary;
    GadgetListModel<ReportFigureRow> m_categories;
    GadgetListModel<ReportDetailRow> m_detail;
    reports::LaborChart m_chart;
    reports::ChartVisibility m_chartVisibility;
    ReportsWeekPickerController *m_weekPicker;
    ReportsRangePickerController *m_rangePicker;
};

} // namespace kv
