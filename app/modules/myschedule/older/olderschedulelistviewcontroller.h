#pragma once

#include <QAbstractItemModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "availableshiftsfilterviewmodel.h"
#include "myschedulehelper.h"
#include "myschedule/broadcastmessagelistviewmodel.h"
#include "olderschedulerows.h"
#include "olderschedulezantobanner.h"

#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace older {
class Shift;
} // namespace older

struct Alert;
class AnalyticsLoggerProtocol;
class ClientServiceProtocol;
class MyScheduleStoreProtocol;
class WidgetCenterProtocol;

/**
 * The oldest schedule's week list (22 weeks from today, each day with the user's shifts and the count of
 * shifts to pick up) and its day detail (day part by day part, the user's shifts and the available ones),
 * with the pick-up of an available shift and its optional reason. On phones the day detail covers the
 * list; on tablets it sits beside it. Every load goes through the helper, which refreshes all sources.
 */
class OlderScheduleListViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older schedule's coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *detailRows READ detailRows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY scheduleChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY scheduleChanged)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailTimeOff READ detailTimeOff NOTIFY detailChanged)
    Q_PROPERTY(bool pickupShown READ pickupShown NOTIFY pickupChanged)
    Q_PROPERTY(QString pickupTitle READ pickupTitle NOTIFY pickupChanged)
    Q_PROPERTY(QString pickupOverlap READ pickupOverlap NOTIFY pickupChanged)
    Q_PROPERTY(QString pickupReason READ pickupReason WRITE setPickupReason NOTIFY pickupChanged)
    Q_PROPERTY(kv::ScreenRequest *tradeRequest READ tradeRequest CONSTANT)
    /** The alerts of a shown sheet (pick-up, release), drawn over it. */
    Q_PROPERTY(kv::AlertPresenter *sheetAlerts READ sheetAlerts CONSTANT)
    Q_PROPERTY(bool releaseShown READ releaseShown NOTIFY releaseChanged)
    Q_PROPERTY(QString releaseTitle READ releaseTitle NOTIFY releaseChanged)
    Q_PROPERTY(QString releaseSubtitle READ releaseSubtitle NOTIFY releaseChanged)
    Q_PROPERTY(int releaseReasonCode READ releaseReasonCode NOTIFY releaseChanged)
    Q_PROPERTY(bool releaseOtherShown READ releaseOtherShown NOTIFY releaseChanged)
    Q_PROPERTY(QString releaseReason READ releaseReason NOTIFY releaseChanged)
    Q_PROPERTY(QStringList reasonTitles READ reasonTitles CONSTANT)
    Q_PROPERTY(bool swapShown READ swapShown NOTIFY swapChanged)
    Q_PROPERTY(bool swapLoaded READ swapLoaded NOTIFY swapChanged)
    Q_PROPERTY(QString swapTitle READ swapTitle NOTIFY swapChanged)
    Q_PROPERTY(QString swapSubtitle READ swapSubtitle NOTIFY swapChanged)
    Q_PROPERTY(QAbstractItemModel *swapRows READ swapRows CONSTANT)
    Q_PROPERTY(bool swapWithShown READ swapWithShown NOTIFY swapChanged)
    Q_PROPERTY(QString swapWithTitle READ swapWithTitle NOTIFY swapChanged)
    Q_PROPERTY(QString swapWithSubtitle READ swapWithSubtitle NOTIFY swapChanged)
    Q_PROPERTY(QString swapOverlap READ swapOverlap NOTIFY swapChanged)
    Q_PROPERTY(int swapReasonCode READ swapReasonCode NOTIFY swapChanged)
    Q_PROPERTY(bool swapOtherShown READ swapOtherShown NOTIFY swapChanged)
    Q_PROPERTY(QString swapReason READ swapReason NOTIFY swapChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY filterChanged)
    Q_PROPERTY(bool filterEmpty READ filterEmpty NOTIFY filterChanged)
    Q_PROPERTY(kv::AvailableShiftsFilterViewModel *filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(bool broadcastBannerShown READ broadcastBannerShown NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastHeader READ broadcastHeader NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastTitle READ broadcastTitle NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastBody READ broadcastBody NOTIFY broadcastChanged)
    Q_PROPERTY(kv::BroadcastMessageListViewModel *broadcastList READ broadcastList NOTIFY broadcastChanged)
    Q_PROPERTY(bool announceWidgetShown READ announceWidgetShown NOTIFY announceWidgetChanged)
    Q_PROPERTY(QUrl announceWidgetHelpURL READ announceWidgetHelpURL CONSTANT)
    Q_PROPERTY(kv::OlderScheduleZantoBanner *zantoBanner READ zantoBanner CONSTANT)

public:
    enum RowKind {
        WeekHeader = OlderScheduleRowKind::WeekHeader,
        Day = OlderScheduleRowKind::Day,
        DayPart = OlderScheduleRowKind::DayPart,
        OwnShift = OlderScheduleRowKind::OwnShift,
        AvailableShift = OlderScheduleRowKind::AvailableShift,
        NoShifts = OlderScheduleRowKind::NoShifts,
        BulkOffer = OlderScheduleRowKind::BulkOffer,
    };
    Q_ENUM(RowKind)

    /** The longest reason the pick-up takes, in UTF-16 units. */
    static constexpr int maximumReasonLength = 256;

    struct Dependencies {
        MyScheduleHelper::Dependencies helper;
        /** Shows an alert over the screen; none drops it. */
        std::function<void(Alert)> presentAlert;
        /** The store's broadcast messages' last-seen mark; none shows no banner. */
        std::shared_ptr<ClientServiceProtocol> clientService;
        /** The schedule bus on which a new last-seen mark is announced. */
        std::shared_ptr<MyScheduleStoreProtocol> scheduleStore;
        /** Records the filter sheet's buttons; none records nothing. */
        std::shared_ptr<AnalyticsLoggerProtocol> analytics;
        /** The placed home-screen widgets; none never tells about the widget. */
        std::shared_ptr<WidgetCenterProtocol> widgetCenter;
        /** The host of the help article on adding widgets. */
        QString widgetHelpHost;
        /** Opens the companion pay-card app for the banner; none opens nothing. */
        std::shared_ptr<ZantoAppLinker> zantoLinker;
        bool isPad = false;
    };

    explicit OlderScheduleListViewController(Dependencies deps, QObject *parent = nullptr);
    ~OlderScheduleListViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleRow> &rowModel() const { return m_rows; }
    [[nodiscard]] QAbstractItemModel *detailRows() { return &m_detailRows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleDetailRow> &detailRowModel() const { return m_detailRows; }
    [[nodiscard]] MyScheduleHelper &helper() { return m_helper; }
    [[nodiscard]] const std::vector<OlderScheduleWeek> &weeks() const { return m_weeks; }
    [[nodiscard]] const OlderScheduleLoadReport &lastReport() const { return m_lastReport; }

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    /** Set when the schedule itself could not be loaded: what the list shows is not fresh. */
    [[nodiscard]] QString loadErrorText() const { return m_loadErrorText; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }

    /** Loads every source (1 now, 2 only what is stale); a load asked for while one runs follows it. */
    Q_INVOKABLE void load(int policy);

    // ---- the day detail

    [[nodiscard]] bool detailShown() const { return m_detailDate.has_value(); }
    [[nodiscard]] std::optional<QDate> detailDate() const { return m_detailDate; }
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] QString detailTimeOff() const;
    /** Opens the day at that place of the list; nothing for a place outside it. */
    Q_INVOKABLE void openDay(int weekIndex, int dayIndex);
    Q_INVOKABLE void closeDay();

    // ---- the pick-up of an available shift

    [[nodiscard]] bool pickupShown() const { return m_pickupShiftId.has_value(); }
    [[nodiscard]] QString pickupShiftId() const { return m_pickupShiftId.value_or(QString()); }
    [[nodiscard]] QString pickupTitle() const { return m_pickupTitle; }
    /** "This shift overlaps from …" when the shift meets one of the user's own that day; empty otherwise. */
    [[nodiscard]] QString pickupOverlap() const { return m_pickupOverlap; }
    [[nodiscard]] QString pickupReason() const { return m_pickupReason; }
    /** Takes the text unless it is longer than the reason may be; answers whether it took it. */
    Q_INVOKABLE bool setPickupReason(const QString &reason);
    /** Whether an edit that leaves `length` units stays within the reason's limit. */
    [[nodiscard]] static bool acceptsReasonLength(qsizetype length) { return length < maximumReasonLength + 1; }
    /** Opens the reason sheet for the available shift of that id on the day shown. */
    Q_INVOKABLE void beginPickup(const QString &shiftId);
    Q_INVOKABLE void cancelPickup();
    /** Sends the pick-up of the chosen shift with its reason, then reloads; a second tap sends nothing. */
    Q_INVOKABLE void donePickup();
    /** Withdraws the user's pending pick-up of an available shift, then reloads. */
    Q_INVOKABLE void cancelPendingPickup(const QString &shiftId);
    [[nodiscard]] ScreenRequest *tradeRequest() { return &m_trade; }
    [[nodiscard]] AlertPresenter *sheetAlerts() { return &m_sheetAlerts; }

    // ---- the release of one of the user's shifts

    /** The reason codes the server takes, in list order; the last asks for a text. */
    static constexpr int otherReasonCode = 5;

    [[nodiscard]] bool releaseShown() const { return m_releaseShiftId.has_value(); }
    [[nodiscard]] QString releaseShiftId() const { return m_releaseShiftId.value_or(QString()); }
    /** The day part's name and the shift's times. */
    [[nodiscard]] QString releaseTitle() const { return m_releaseTitle; }
    [[nodiscard]] QString releaseSubtitle() const { return m_releaseSubtitle; }
    [[nodiscard]] int releaseReasonCode() const { return m_releaseReasonCode; }
    /** The free-text step of the reason "Other". */
    [[nodiscard]] bool releaseOtherShown() const { return m_releaseOtherShown; }
    [[nodiscard]] QString releaseReason() const { return m_releaseReason; }
    /** "Personal", "Sick", "Family Obligation", "Working at Another Job", "Out of Town", "Other". */
    [[nodiscard]] static QStringList reasonTitles();
    /** The confirmation the user reads before the release is sent. */
    [[nodiscard]] static QString releaseConfirmationText();
    /** Opens the release sheet for the user's own shift of that id on the day shown, the first reason chosen. */
    Q_INVOKABLE void beginRelease(const QString &shiftId);
    Q_INVOKABLE void cancelRelease();
    /** Codes 0-4 become the reason; "Other" opens its free-text step and keeps the reason until it is sent. */
    Q_INVOKABLE void chooseReleaseReason(int code);
    /** Back from the free-text step to the reasons. */
    Q_INVOKABLE void closeReleaseOther();
    /** Takes the text unless it is longer than the reason may be; answers whether it took it. */
    Q_INVOKABLE bool setReleaseReason(const QString &reason);
    /** Asks the user to confirm, then sends the release with the chosen reason and reloads. */
    Q_INVOKABLE void doneRelease();
    /** Sends the release with the reason "Other" and its text at once, then reloads. */
    Q_INVOKABLE void doneReleaseOther();

    // ---- the swap of one of the user's shifts for a coworker's

    [[nodiscard]] bool swapShown() const { return m_swapShiftId.has_value(); }
    [[nodiscard]] QString swapShiftId() const { return m_swapShiftId.value_or(QString()); }
    /** The coworkers' shifts the server offers for the swap have been asked for. */
    [[nodiscard]] bool swapLoaded() const { return m_swapLoaded; }
    [[nodiscard]] QString swapTitle() const { return m_swapTitle; }
    [[nodiscard]] QString swapSubtitle() const { return m_swapSubtitle; }
    [[nodiscard]] QAbstractItemModel *swapRows() { return &m_swapRows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleSwapRow> &swapRowModel() const { return m_swapRows; }
    [[nodiscard]] bool swapWithShown() const { return m_swapWith != nullptr; }
    [[nodiscard]] QString swapWithShiftId() const;
    [[nodiscard]] QString swapWithTitle() const;
    [[nodiscard]] QString swapWithSubtitle() const;
    /** "This shift overlaps from …" when the chosen shift meets another of the user's shifts that day. */
    [[nodiscard]] QString swapOverlap() const { return m_swapOverlap; }
    [[nodiscard]] int swapReasonCode() const { return m_swapReasonCode; }
    [[nodiscard]] bool swapOtherShown() const { return m_swapOtherShown; }
    [[nodiscard]] QString swapReason() const { return m_swapReason; }
    /** The confirmation the user reads before the swap is sent. */
    [[nodiscard]] static QString swapConfirmationText();
    /** Opens the swap sheet for the user's own shift of that id and loads the shifts it may be swapped with. */
    Q_INVOKABLE void beginSwap(const QString &shiftId);
    Q_INVOKABLE void cancelSwap();
    /** Shows the listed coworker's shift beside the user's, with the reasons. */
    Q_INVOKABLE void chooseSwapShift(const QString &shiftId);
    /** Back from the chosen shift to the list. */
    Q_INVOKABLE void closeSwapWith();
    /** As the release's reasons: "Other" opens its free-text step. */
    Q_INVOKABLE void chooseSwapReason(int code);
    Q_INVOKABLE void closeSwapOther();
    Q_INVOKABLE bool setSwapReason(const QString &reason);
    /** Asks the user to confirm, then sends the swap (with the text when "Other" was written) and reloads. */
    Q_INVOKABLE void doneSwap();

    // ---- bulk pre-approved offers

    /**
     * Takes the bulk offer of that id on the day shown unless it breaks the store's rules; when it does,
     * an alert asks to confirm first. Reloads once it is taken.
     */
    Q_INVOKABLE void acceptBulkOffer(const QString &shiftId);
    /** Takes the offer without asking the rules again (the user confirmed them), then reloads. */
    Q_INVOKABLE void confirmBulkOffer(const QString &shiftId);
    Q_INVOKABLE void declineBulkOffer(const QString &shiftId);
    /** "1 available slot", "3 available slots". */
    [[nodiscard]] static QString slotsText(std::int64_t count);

    // ---- the filter of available shifts

    [[nodiscard]] bool filterShown() const { return m_filter != nullptr; }
    /** No saved filter, or an empty one: the day's available shifts show unfiltered. */
    [[nodiscard]] bool filterEmpty() const { return m_helper.isAvailableShiftsFilterEmpty(); }
    [[nodiscard]] AvailableShiftsFilterViewModel *filter() const { return m_filter.get(); }
    /** Opens the filter sheet on the saved filter, with the user's jobs, schedules and locations. */
    Q_INVOKABLE void openFilter();
    /** The sheet closes and the saved filter stays. */
    Q_INVOKABLE void closeFilter();
    /** The user's Cancel: recorded, then as closeFilter(). */
    Q_INVOKABLE void cancelFilter();
    /** Done: the edited filter is saved and the day's available shifts show through it. */
    Q_INVOKABLE void applyFilter();
    /** Saves an empty filter and shows the day's available shifts unfiltered. */
    Q_INVOKABLE void resetFilter();

    // ---- the store's broadcast messages

    /** Set while messages newer than the server's last-seen mark wait; the banner shows the latest. */
    [[nodiscard]] bool broadcastBannerShown() const { return !m_broadcastHeader.isEmpty(); }
    [[nodiscard]] QString broadcastHeader() const { return m_broadcastHeader; }
    [[nodiscard]] QString broadcastTitle() const { return m_broadcastTitle; }
    [[nodiscard]] QString broadcastBody() const { return m_broadcastBody; }
    [[nodiscard]] BroadcastMessageListViewModel *broadcastList() const { return m_broadcastList.get(); }
    [[nodiscard]] OlderScheduleZantoBanner *zantoBanner() { return &m_zantoBanner; }
    /** Opens every message of the schedule, the latest first; nothing when none reads. */
    Q_INVOKABLE void openBroadcasts();
    Q_INVOKABLE void closeBroadcasts();
    /** Asks the server's last-seen mark and shows the banner over the messages posted after it. */
    void refreshBroadcastBanner();
    void refreshZantoBanner(const OlderScheduleLoadReport &report);

    // ---- the one-time sheet about the home-screen widget

    [[nodiscard]] bool announceWidgetShown() const { return m_announceWidgetShown; }
    [[nodiscard]] QUrl announceWidgetHelpURL() const;
    /** "GOT IT", or the sheet dragged away: it closes, and stays decided. */
    Q_INVOKABLE void dismissAnnounceWidget();

    // ---- texts, built as the list shows them

    /** "THIS WEEK", "NEXT WEEK" or the week's two dates, a comma and "n of m posted". */
    [[nodiscard]] static QString weekHeaderText(
        int weekIndex, const OlderScheduleWeek &week, int numberOfSchedules, int numberOfPostedSchedules);
    /** "Wed, Dec 18", followed by " - Today" for the first day. */
    [[nodiscard]] static QString dayText(const QDate &date, bool today);

Q_SIGNALS:
    void loadingChanged();
    void scheduleChanged();
    void detailChanged();
    void pickupChanged();
    void filterChanged();
    void broadcastChanged();
    void announceWidgetChanged();
    void releaseChanged();
    void swapChanged();
    /** A load ended and the lists show it. */
    void loadFinished();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    void completeLoad(const OlderScheduleLoadReport &report);
    void rebuild();
    void rebuildDetail();
    [[nodiscard]] std::shared_ptr<older::Shift> availableShift(const QString &shiftId) const;
    [[nodiscard]] std::shared_ptr<older::Shift> bulkOfferShift(const QString &shiftId) const;
    /** The user's own shift of that id on the day shown, with its day part's name. */
    [[nodiscard]] std::pair<std::shared_ptr<older::Shift>, QString> ownShift(const QString &shiftId) const;
    void sendRelease(int reasonCode, const QString &reason);
    void fillSwapRows();
    void sendSwap(int reasonCode, const QString &reason);
    /** Over the sheet while one shows, over the screen otherwise. */
    void presentAlert(Alert alert);
    /** The offers of the key when the store has them switched on; none otherwise. */
    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> bulkOffersFor(const QString &shiftKey) const;

    Dependencies m_deps;
    MyScheduleHelper m_helper;
    GadgetListModel<OlderScheduleRow> m_rows;
    GadgetListModel<OlderScheduleDetailRow> m_detailRows;
    std::vector<OlderScheduleWeek> m_weeks;
    OlderScheduleLoadReport m_lastReport;
    bool m_loading = false;
    bool m_loaded = false;
    int m_pendingPolicy = 0;
    QString m_loadErrorText;
    std::optional<QDate> m_detailDate;
    std::optional<QString> m_pickupShiftId;
    QString m_pickupTitle;
    QString m_pickupOverlap;
    QString m_pickupReason;
    std::optional<QString> m_releaseShiftId;
    QString m_releaseTitle;
    QString m_releaseSubtitle;
    int m_releaseReasonCode = 0;
    bool m_releaseOtherShown = false;
    QString m_releaseReason;
    std::optional<QString> m_swapShiftId;
    QDate m_swapDate;
    bool m_swapLoaded = false;
    QString m_swapTitle;
    QString m_swapSubtitle;
    GadgetListModel<OlderScheduleSwapRow> m_swapRows;
    std::shared_ptr<older::Shift> m_swapWith;
    QString m_swapWithPartName;
    QString m_swapOverlap;
    int m_swapReasonCode = 0;
    bool m_swapOtherShown = false;
    QString m_swapReason;
    AlertPresenter m_sheetAlerts;
    ScreenRequest m_trade;
    std::unique_ptr<AvailableShiftsFilterViewModel, void (*)(AvailableShiftsFilterViewModel *)> m_filter{
        nullptr, [](AvailableShiftsFilterViewModel *m) { m->deleteLater(); }};
    bool m_announceWidgetShown = false;
    std::uint64_t m_broadcastRound = 0;
    QString m_broadcastHeader;
    QString m_broadcastTitle;
    QString m_broadcastBody;
    std::unique_ptr<BroadcastMessageListViewModel, void (*)(BroadcastMessageListViewModel *)> m_broadcastList{
        nullptr, [](BroadcastMessageListViewModel *m) { m->deleteLater(); }};
    OlderScheduleZantoBanner m_zantoBanner;
};

} // namespace kv
