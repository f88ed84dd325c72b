#pragma once

#include <QAbstractItemModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderscheduledayviewcontroller.h"
#include "olderschedulesupport.h"
#include "olderscheduleweekcontroller.h"
#include "myschedulehelper.h"
#include "myschedule/broadcastmessagelistviewmodel.h"
#include "myschedule/broadcastmessagesbannerviewmodel.h"
#include "olderschedulerows.h"
#include "olderschedulezantobanner.h"

#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include "foundation/instant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

namespace older {
class Schedule;
struct WeekSchedule;
} // namespace older

struct Alert;
class AnalyticsLoggerProtocol;
class ClientServiceProtocol;
class MyPayModalEnvironment;
class MyScheduleStoreProtocol;
class SpinnerPresenterProtocol;
class WidgetCenterProtocol;

/**
 * The oldest schedule's week list (22 weeks from today, each day with the user's shifts and the count of
 * shifts to pick up), its banners, and the day it opens (its own controller: over the list on phones,
 * beside it on tablets). Every load goes through the helper, which refreshes all sources; the open day
 * rebuilds from each load.
 */
class OlderScheduleListViewController : public kv::KVModuleMasterViewController, public OlderScheduleHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older schedule's coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY scheduleChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY scheduleChanged)
    /** The phone's load-data error banner (a tablet shows the front's). */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    /** The day whose lines the phone's chooser lists; -1 while it is closed. */
    Q_PROPERTY(int chooserWeek READ chooserWeek NOTIFY chooserChanged)
    Q_PROPERTY(int chooserDay READ chooserDay NOTIFY chooserChanged)
    Q_PROPERTY(QStringList chooserTitles READ chooserTitles NOTIFY chooserChanged)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    /** The day shown, over the list on phones and beside it on tablets; none while no day is open. */
    Q_PROPERTY(kv::OlderScheduleDayViewController *day READ day NOTIFY detailChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool broadcastBannerShown READ broadcastBannerShown NOTIFY broadcastChanged)
    /** The bar's bell: shown exactly while the schedule holds broadcast messages. */
    Q_PROPERTY(bool broadcastButtonShown READ broadcastButtonShown NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastHeader READ broadcastHeader NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastTitle READ broadcastTitle NOTIFY broadcastChanged)
    Q_PROPERTY(QString broadcastBody READ broadcastBody NOTIFY broadcastChanged)
    Q_PROPERTY(kv::BroadcastMessageListViewModel *broadcastList READ broadcastList NOTIFY broadcastChanged)
    Q_PROPERTY(bool announceWidgetShown READ announceWidgetShown NOTIFY announceWidgetChanged)
    Q_PROPERTY(QUrl announceWidgetHelpURL READ announceWidgetHelpURL CONSTANT)
    Q_PROPERTY(kv::OlderScheduleZantoBanner *zantoBanner READ zantoBanner CONSTANT)
    /** A week's posting status, shown where a day shows; while no week is open its page shows nothing. */
    Q_PROPERTY(bool weekShown READ weekShown NOTIFY weekChanged)
    Q_PROPERTY(kv::OlderScheduleWeekController *week READ week CONSTANT)
    /** The week's estimated-earnings modal while it is open; none otherwise. */
    Q_PROPERTY(QObject *payModal READ payModal NOTIFY payModalChanged)
    Q_PROPERTY(QUrl payModalPage READ payModalPage NOTIFY payModalChanged)
    /** Set while a week's pay estimate loads. */
    Q_PROPERTY(bool payLoading READ payLoading NOTIFY payModalChanged)

public:
    enum RowKind {
        WeekHeader = OlderScheduleRowKind::WeekHeader,
        Day = OlderScheduleRowKind::Day,
        DayPart = OlderScheduleRowKind::DayPart,
        OwnShift = OlderScheduleRowKind::OwnShift,
        AvailableShift = OlderScheduleRowKind::AvailableShift,
        NoShifts = OlderScheduleRowKind::NoShifts,
        BulkOffer = OlderScheduleRowKind::BulkOffer,
        SwapOffer = OlderScheduleRowKind::SwapOffer,
        PickupRequest = OlderScheduleRowKind::PickupRequest,
        OfferedShift = OlderScheduleRowKind::OfferedShift,
        Coworkers = OlderScheduleRowKind::Coworkers,
    };
    Q_ENUM(RowKind)

    struct Dependencies {
        MyScheduleHelper::Dependencies helper;
        /** Shows an alert over the screen; none drops it. */
        std::function<void(Alert)> presentAlert;
        /** The store's broadcast messages' last-seen mark; none shows no banner. */
        std::shared_ptr<ClientServiceProtocol> clientService;
        /** The schedule bus on which a new last-seen mark is announced. */
        std::shared_ptr<MyScheduleStoreProtocol> scheduleStore;
        /** Screen views of the broadcast list ("view_item"). */
        std::function<void(const QString &screenName)> trackScreen;
        /** Events of the app's screen tracking ("view_item" with category, action and label); none drops them. */
        std::function<void(const QString &category, const QString &action, const QString &label)> trackEvent;
        /** Records the filter sheet's buttons; none records nothing. */
        std::shared_ptr<AnalyticsLoggerProtocol> analytics;
        /** The placed home-screen widgets; none never tells about the widget. */
        std::shared_ptr<WidgetCenterProtocol> widgetCenter;
        /** The host of the help article on adding widgets. */
        QString widgetHelpHost;
        /** Opens the companion pay-card app for the banner; none opens nothing. */
        std::shared_ptr<ZantoAppLinker> zantoLinker;
        /** Reaches the coworkers of a day; none does nothing. */
        std::shared_ptr<ContactActionsServiceProtocol> contactActions;
        /**
         * Loads the estimated pay of the store work week holding the instant and hands the modal (or the
         * failure) to the environment; none leaves the weeks without their pay link.
         */
        std::function<void(Instant, std::shared_ptr<MyPayModalEnvironment>)> loadPayModal;
        /** The app's activity indicator, over the screen while a week's pay estimate loads; none shows none. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
        /** Copies the schedule's shifts into the device calendar where the user asked for it; none copies nothing. */
        std::function<void()> startCalendarSync;
        bool isPad = false;
    };

    explicit OlderScheduleListViewController(Dependencies deps, QObject *parent = nullptr);
    ~OlderScheduleListViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleRow> &rowModel() const { return m_rows; }
    [[nodiscard]] MyScheduleHelper &helper() { return m_helper; }
    [[nodiscard]] const std::vector<OlderScheduleWeek> &weeks() const { return m_weeks; }
    [[nodiscard]] const OlderScheduleLoadReport &lastReport() const { return m_lastReport; }

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    /** The error banner's text while it is open: what the list shows is not fresh. */
    [[nodiscard]] QString loadErrorText() const
    {
        return m_loadDataErrorView.height() > 0 ? m_loadDataErrorView.descriptionText() : QString();
    }
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    /** Seconds after its last load the schedule counts as stale. */
    static constexpr qint64 staleSeconds = 300;
    /** Seconds after its last load a return to the app reloads the schedule. */
    static constexpr qint64 becameActiveReloadSeconds = 10;
    /** Never loaded, or loaded more than `staleSeconds` before `now`. */
    [[nodiscard]] static bool isDataStale(std::optional<Instant> loaded, Instant now);
    /** Stale, or the data cache holds the schedule's last load error. */
    [[nodiscard]] bool shouldShowLoadDataErrorBanner() const;
    [[nodiscard]] bool isPad() const override { return m_deps.isPad; }

    /** Loads every source (1 now, 2 only what is stale); a load asked for while one runs follows it. */
    Q_INVOKABLE void load(int policy);
    /** The list pulled down: a load from the server that leaves the device calendar be. */
    Q_INVOKABLE void pullToRefresh() { refreshControlAction(); }

    // ---- the day

    [[nodiscard]] bool detailShown() const { return m_day != nullptr; }
    [[nodiscard]] std::optional<QDate> detailDate() const;
    [[nodiscard]] OlderScheduleDayViewController *day() const { return m_day; }
    /** Opens the day at that place of the list; nothing for a place outside it. */
    Q_INVOKABLE void openDay(int weekIndex, int dayIndex);
    Q_INVOKABLE void closeDay() override;
    /**
     * A day row's tap: on a phone a day of several lines first asks which (`chooserTitles`), a day of one
     * opens; on a tablet the day opens beside the list.
     */
    Q_INVOKABLE void chooseDay(int weekIndex, int dayIndex);
    /** The chooser's line `line` (in its order): the day opens at that line's day part. */
    Q_INVOKABLE void chooseLine(int line);
    Q_INVOKABLE void cancelChooser();
    [[nodiscard]] int chooserWeek() const { return m_chooserWeek; }
    [[nodiscard]] int chooserDay() const { return m_chooserDay; }
    [[nodiscard]] QStringList chooserTitles() const;
    /** Reloads, then opens the day of the user's shift of that id at its day part; nothing when none is listed. */
    void loadDataAndOpenShift(const QString &shiftId);

    // ---- what the day and its sheets ask of the list

    [[nodiscard]] MyScheduleHelper &scheduleHelper() override { return m_helper; }
    void reloadSchedule() override { load(1); }
    void presentScreenAlert(Alert alert) override;
    [[nodiscard]] std::shared_ptr<AnalyticsLoggerProtocol> analytics() const override { return m_deps.analytics; }
    void trackEvent(const QString &category, const QString &action, const QString &label) override
    {
        if (m_deps.trackEvent)
            m_deps.trackEvent(category, action, label);
    }
    void trackScreen(const QString &screenName) override
    {
        if (m_deps.trackScreen)
            m_deps.trackScreen(screenName);
    }
    [[nodiscard]] std::shared_ptr<ContactActionsServiceProtocol> contactActions() const override
    {
        return m_deps.contactActions;
    }

    // ---- the store's broadcast messages

    /**
     * Set while messages newer than the server's last-seen mark wait; the banner shows the latest. A
     * selection that finds none hides the banner and keeps its texts, which the next banner replaces.
     */
    [[nodiscard]] bool broadcastBannerShown() const { return m_broadcastBannerShown; }
    [[nodiscard]] bool broadcastButtonShown() const { return m_broadcastButtonShown; }
    [[nodiscard]] QString broadcastHeader() const { return m_broadcastBanner.header; }
    [[nodiscard]] QString broadcastTitle() const { return m_broadcastBanner.title; }
    [[nodiscard]] QString broadcastBody() const { return m_broadcastBanner.body; }
    [[nodiscard]] BroadcastMessageListViewModel *broadcastList() const { return m_broadcastList.get(); }
    [[nodiscard]] OlderScheduleZantoBanner *zantoBanner() { return &m_zantoBanner; }
    /** Opens every message of the schedule, the latest first; nothing when none reads. */
    Q_INVOKABLE void openBroadcasts();
    Q_INVOKABLE void closeBroadcasts();
    /** Asks the server's last-seen mark and shows the banner over the messages posted after it. */
    void refreshBroadcastBanner();
    /** The pay-card banner over the configuration the helper holds now. */
    void refreshZantoBanner();

    // ---- a week's posting status

    [[nodiscard]] bool weekShown() const { return m_weekShown >= 0; }
    [[nodiscard]] OlderScheduleWeekController *week() { return &m_week; }
    /** Marks the day's row with the user's standing auto pick-up and auto release rules of its day parts. */
    void markAutoTrades(OlderScheduleRow &day, const older::Schedule &schedule, const QDate &date) const;
    /** A week header's tap: the week's posting status, in place of the day shown. */
    Q_INVOKABLE void openWeek(int weekIndex);
    Q_INVOKABLE void closeWeek();

    // ---- the week's pay estimate

    [[nodiscard]] QObject *payModal() const { return m_payModal.get(); }
    [[nodiscard]] QUrl payModalPage() const { return m_payModalPage; }
    [[nodiscard]] bool payLoading() const { return m_payLoading; }
    /** The week header's "My Pay": loads the week's estimated pay, then opens its modal (or tells why not). */
    Q_INVOKABLE void openMyPay(int weekIndex);
    /** The modal's Close button, or the sheet pulled away. */
    Q_INVOKABLE void closeMyPay();

    // ---- the one-time sheet about the home-screen widget

    [[nodiscard]] bool announceWidgetShown() const { return m_announceWidgetShown; }
    [[nodiscard]] QUrl announceWidgetHelpURL() const;
    /** "GOT IT", or the sheet dragged away: it closes, and stays decided. */
    Q_INVOKABLE void dismissAnnounceWidget();

    // ---- texts, built as the list shows them

    /** "THIS WEEK", "NEXT WEEK" or the week's two dates. */
    [[nodiscard]] static QString weekTitle(int weekIndex, const OlderScheduleWeek &week);
    /**
     * "THIS WEEK", "NEXT WEEK" or the week's two dates, a comma and "n of m posted" (the list's week headers);
     * with `schedulesCount`, "Schedules: n of m posted" (the week page's title on a tablet).
     */
    [[nodiscard]] static QString weekHeaderText(int weekIndex, const OlderScheduleWeek &week, int numberOfSchedules,
        int numberOfPostedSchedules, bool schedulesCount = false);
    /** "Wed, Dec 18", followed by " - Today" for the first day. */
    [[nodiscard]] static QString dayText(const QDate &date, bool today);

Q_SIGNALS:
    void loadingChanged();
    void scheduleChanged();
    void detailChanged();
    void broadcastChanged();
    void announceWidgetChanged();
    void payModalChanged();
    void weekChanged();
    void chooserChanged();
    /** The list turns that row to its top (a week a link names). */
    void rowRequested(int row);
    /** A load ended and the lists show it. */
    void loadFinished();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;
    void didBecomeActiveNotification(const Notification &notification) override;

private:
    class PayModalEnvironment;
    /** Marks the week's pay estimate as loading, under the app's activity indicator, or as done. */
    void setPayLoading(bool loading);

    /** Loads with the policy; a reload (not a pull) also starts the device-calendar sync when it ends. */
    void startLoad(int policy, bool pulled);
    void completeLoad(const OlderScheduleLoadReport &report);
    /** Logs that the network was down when `notification` asked for a reload. */
    void trackUnreachable(const QString &notification);
    /** Opens that day at that day part; the key is its own copy, for the list is rebuilt meanwhile. */
    void openDayAt(int weekIndex, int dayIndex, QString shiftKey);
    /**
     * After a load: the front's pending link, when it names a day, brings its week up; the link is cleared.
     * False when no link was pending.
     */
    bool followPendingLink(bool loaded);
    /** Opens the day of the user's shift of that id, as the list shows it now. */
    void openShift(const QString &shiftId);
    void rebuild();
    /** The data cache's week schedule of that week of the list; none when the cache holds none. */
    [[nodiscard]] const older::WeekSchedule *weekScheduleOf(const OlderScheduleWeek &week) const;
    /** Hands the week shown, as the data cache has it now, to its page; no week when none is shown. */
    void showWeek();

    Dependencies m_deps;
    MyScheduleHelper m_helper;
    GadgetListModel<OlderScheduleRow> m_rows;
    std::vector<OlderScheduleWeek> m_weeks;
    OlderScheduleLoadReport m_lastReport;
    bool m_loading = false;
    bool m_loaded = false;
    int m_pendingPolicy = 0;
    bool m_pendingPulled = true;
    bool m_pulled = false;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    int m_chooserWeek = -1;
    int m_chooserDay = -1;
    /** The shift a load opens once it ends; empty when none waits. */
    QString m_shiftToOpen;
    bool m_broadcastButtonShown = false;
    OlderScheduleDayViewController *m_day = nullptr;
    /** The day part whose lines the open day's row marks (tablets); empty when none. */
    QString m_markedDayPartKey;
    bool m_announceWidgetShown = false;
    std::uint64_t m_broadcastRound = 0;
    bool m_broadcastBannerShown = false;
    BroadcastMessagesBannerViewModel m_broadcastBanner;
    std::unique_ptr<BroadcastMessageListViewModel, void (*)(BroadcastMessageListViewModel *)> m_broadcastList{
        nullptr, [](BroadcastMessageListViewModel *m) { m->deleteLater(); }};
    OlderScheduleZantoBanner m_zantoBanner;
    /** The week shown; -1 while none is. */
    int m_weekShown = -1;
    OlderScheduleWeekController m_week;
    bool m_payLoading = false;
    /** The app's activity indicator while the week's pay estimate loads. */
    ActivityIndicatorHold m_payActivity;
    /** Bumped by each opening and closing: a load that ends after the user moved on opens nothing. */
    std::uint64_t m_payRound = 0;
    QUrl m_payModalPage;
    std::unique_ptr<QObject, void (*)(QObject *)> m_payModal{nullptr, [](QObject *m) { m->deleteLater(); }};
};

} // namespace kv
