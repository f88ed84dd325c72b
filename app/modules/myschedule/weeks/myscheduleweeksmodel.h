#pragma once

#include <QAbstractListModel>
#include <qqmlregistration.h>

// moc cannot parse the C++20 library headers these reach; it needs none of them.
#ifndef Q_MOC_RUN
#include "myscheduleweekcard.h"

#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"

#include <QCoro/QCoroTask>
#endif
#include "myscheduleweekcardviews.h"

#include <QVariantMap>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AsyncEvent;
class AuthorizationProtocol;
class MyScheduleApprovedTimeOffsServiceProtocol;
class MyScheduleServiceProtocol;
class MyScheduleWeeksEnvironment;
class MyScheduleStoreProtocol;
class NotificationCenter;
class ShiftTradeServiceProtocol;
class ShiftTradesMapperProtocol;
class ShiftTimes;
class TaskSerialQueue;
class UserSettingsProtocol;
enum class UserInterfaceIdiom;
struct MyScheduleAction;

/** What the week list reads and tells; built once by the module's coordinator. */
struct MyScheduleWeeksDependencies {
    std::shared_ptr<MyScheduleServiceProtocol> service;
    std::shared_ptr<ShiftTradeServiceProtocol> tradeService;
    std::shared_ptr<MyScheduleSectionsBuilder> builder;
    std::shared_ptr<ShiftTradesMapperProtocol> tradesMapper;
    /** May be null: the weeks then show no time off. */
    std::shared_ptr<MyScheduleApprovedTimeOffsServiceProtocol> approvedTimeOffs;
    std::shared_ptr<MyScheduleStoreProtocol> store;
    std::shared_ptr<AuthorizationProtocol> auth;
    /** May be null: the cards' job lines then show the job alone. */
    std::shared_ptr<UserSettingsProtocol> userSettings;
    NotificationCenter *notificationCenter = nullptr;
    UserInterfaceIdiom idiom{};
    std::shared_ptr<MyScheduleWeeksEnvironment> environment; ///< never null
};

/**
 * The week cards of the new schedule list. The 22 weeks appear as placeholders and are filled in
 * chunks: the first chunk at a full reload, later ones as the list reports the weeks it shows. Every
 * load, also the reload of a single shift's week, runs on one serial queue, so two loads never
 * interleave; a full reload replaces the queue, and what the old one was doing changes nothing.
 * Rows are inserted once and then change in place.
 */
class MyScheduleWeeksModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule's coordinator makes the week list's model")
    Q_PROPERTY(bool errorViewShown READ isErrorViewShown NOTIFY errorViewShownChanged)
    /** Why the last pull to refresh failed, while the weeks loaded before it stay on screen; empty otherwise. */
    Q_PROPERTY(QString refreshErrorText READ refreshErrorText NOTIFY refreshErrorTextChanged)
    Q_PROPERTY(
        bool dataLoadTriggered READ isDataLoadTriggered WRITE setDataLoadTriggered NOTIFY dataLoadTriggeredChanged)
    Q_PROPERTY(int scrollToWeekId READ scrollToWeekId WRITE setScrollToWeekId NOTIFY scrollToWeekIdChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    enum Role {
        WeekIdRole = Qt::UserRole + 1,
        TitleRole,
        NotLoadedRole,
        LoadingRole,
        ShiftCountRole,
        LoadingDayCountRole,
        CardRole, ///< the MyScheduleWeekCardView the card draws
    };
    Q_ENUM(Role)

    /** What in a day block was tapped. */
    enum class DayTarget { ShiftCard, KeptPart, OpenShifts, DayNotice };
    Q_ENUM(DayTarget)

    explicit MyScheduleWeeksModel(MyScheduleWeeksDependencies dependencies, QObject *parent = nullptr);
    ~MyScheduleWeeksModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool isErrorViewShown() const { return m_errorViewShown; }
    [[nodiscard]] QString refreshErrorText() const { return m_refreshErrorText; }
    [[nodiscard]] bool isDataLoadTriggered() const { return m_dataLoadTriggered; }
    void setDataLoadTriggered(bool triggered);
    /** -1 when there is nowhere to scroll. */
    [[nodiscard]] int scrollToWeekId() const { return m_scrollToWeekId.value_or(-1); }
    void setScrollToWeekId(int id);
    /** Some week is being loaded. */
    [[nodiscard]] bool isLoading() const;

    [[nodiscard]] const std::vector<MyScheduleWeekCard> &weekModels() const { return m_weeks; }
    /** The chunk of a full reload: 4 weeks on tablets, 3 on phones. */
    [[nodiscard]] int chunkSize() const;
    /** The week holding the store day of `date`; none outside the 22 weeks. */
    [[nodiscard]] std::optional<MyScheduleWeekCard> getWeek(Instant date) const;

    /** Reloads the first chunk from the server, keeping the top cards shown until they are replaced. */
    [[nodiscard]] QCoro::Task<void> hardReload();
    [[nodiscard]] QCoro::Task<void> hardReload(int weekCount);
    /** Reloads the week of `shift` from the server, after the loads queued before it. */
    [[nodiscard]] QCoro::Task<void> reloadShift(ShiftDTOPtr shift);
    /** Reloads the loaded week a schedule push names ("action_id"); anything else loads nothing. */
    [[nodiscard]] QCoro::Task<void> reloadWeek(std::optional<QVariantMap> userInfo);
    /** Loads through the week of a changed shift (milliseconds since 1970) and scrolls to it. */
    [[nodiscard]] QCoro::Task<void> shiftChanged(double interval);
    /** Loads through the week of a deep-linked open shift and opens it once loaded. */
    [[nodiscard]] QCoro::Task<void> showAvailablePickup(
        std::optional<std::int64_t> shiftId, std::optional<double> startWeekTimestamp);

    /** The list reports the largest id among the visible week cards when scrolling stops. */
    Q_INVOKABLE void dynamicLoad(int index);
    /** Retry on the error view and pull to refresh. */
    Q_INVOKABLE void reload();
    Q_INVOKABLE void hideErrorView();
    /** The refresh banner's OK. */
    Q_INVOKABLE void clearRefreshError();
    /** The list has come on screen: the first full reload, unless one was started already. */
    Q_INVOKABLE void loadIfNeeded();
    /** Pull to refresh: a full reload whatever was loaded before; refreshEnded() follows. */
    Q_INVOKABLE void pullToRefresh();
    /** The week card's My Pay tile. */
    Q_INVOKABLE void openMyPay(int weekId);
    /** The week card's posted tile: the posting states of the week's schedules. */
    Q_INVOKABLE void openWeekDetails(int weekId);
    /**
     * A tap in the day `dayId` of week `weekId`; `rowIndex` is the tapped card's row among the day's rows and
     * `shiftId` the tapped card's shift (it tells an open shift's card from the others of its row), empty
     * for a tap on no card.
     */
    Q_INVOKABLE void openDay(int weekId, const QString &dayId, int rowIndex, MyScheduleWeeksModel::DayTarget target,
        const QString &shiftId = QString());

Q_SIGNALS:
    void errorViewShownChanged();
    void refreshErrorTextChanged();
    void dataLoadTriggeredChanged();
    void scrollToWeekIdChanged();
    void loadingChanged();
    void refreshEnded();

private:
    struct Load {
        int startWeek = 0; ///< week numbers: the id plus one
        int endWeek = 0;
        /** A scroll's load: the store-wide data comes from the last full load, and nothing of it changed. */
        bool useCache = false;
    };
    struct JobEnd;

    [[nodiscard]] static QCoro::Task<void> runJob(
        QPointer<MyScheduleWeeksModel> self, Load load, std::shared_ptr<JobEnd> end, std::uint64_t generation);
    [[nodiscard]] QCoro::Task<void> fetchData(Load load, std::uint64_t generation);
    /**
     * Puts a load on the current queue; the returned event is set, and `onEnd` run, once the job has ended
     * or been dropped. Only the job holds its end: a dropped job ends when the queue lets go of it.
     */
    std::shared_ptr<AsyncEvent> enqueue(Load load, std::function<void()> onEnd = {});

    [[nodiscard]] std::vector<MyScheduleWeekCard> initialWeeks() const;
    /** The row's card changed: its drawn form is made again when next asked for. */
    void cardChanged(int row, const QList<int> &roles = {});
    void setWeeks(std::vector<MyScheduleWeekCard> weeks);
    void updateWeeks(const std::vector<MyScheduleWeekCard> &weeks);
    void markLoading(int startWeek, int endWeek, int delta);
    void handleError(const std::exception_ptr &failure);
    void setRefreshErrorText(QString text);
    void setErrorViewShown(bool shown);
    void afterLoad(const Load &load);
    void handleAvailablePickupDeepLinkIfNeeded();
    void handleAutomaticScrollIfNeeded();
    /** Whether a load of week numbers `startWeek` to `endWeek` covers the day the tablet's pane shows. */
    [[nodiscard]] bool shouldUpdateShiftForPad(int startWeek, int endWeek) const;
    /** Posts the reloaded day and row of the tablet's pane, so that it shows what the list now shows. */
    void shiftUpdatedPad();
    void onAction(const MyScheduleAction &action);
    [[nodiscard]] bool isTablet() const;
    [[nodiscard]] std::optional<int> positionOf(int weekId) const;
    /** A pushed time (milliseconds since 1970) as a store day and the row of its week among `placeholders`. */
    struct PushedWeek {
        Instant date;
        int position = 0;
    };
    [[nodiscard]] std::optional<PushedWeek> pushedWeek(
        const std::vector<MyScheduleWeekCard> &placeholders, double timestamp) const;

    MyScheduleWeeksDependencies m_deps;
    std::optional<MyScheduleWeekCardViews> m_cardViews;
    /** The shifts' times the last load worked out; the cards it changed read them again. */
    std::shared_ptr<const ShiftTimes> m_loadTimes;
    /** The drawn form of each row, made on first read after a change. */
    mutable std::vector<std::optional<MyScheduleWeekCardView>> m_views;
    std::unique_ptr<TaskSerialQueue> m_queue;
    /** Raised by every full reload: a load of an older generation changes nothing. */
    std::uint64_t m_generation = 0;
    std::vector<MyScheduleWeekCard> m_weeks;
    /** Loads under way per week id; a failed or cancelled load takes its count back. */
    std::map<int, int> m_loadingWeeks;
    MyScheduleCache m_cache;
    bool m_errorViewShown = false;
    QString m_refreshErrorText;
    // The weeks on screen when a pull to refresh started; they come back when it fails.
    std::optional<std::vector<MyScheduleWeekCard>> m_beforeRefresh;
    bool m_dataLoadTriggered = false;
    std::optional<int> m_scrollToWeekId;
    std::optional<Instant> m_shiftDateForScroll;
    std::optional<std::int64_t> m_availableShiftToShowId;
    // What the tablet's pane shows: the day, row and kind last selected in the list.
    std::shared_ptr<const MyScheduleDayRow> m_dayRow;
    std::optional<MyScheduleShiftsViewModel> m_shiftRow;
    std::optional<ShiftItemType> m_shiftType;
};

} // namespace kv
