#pragma once

#include "myschedule/classic/classicschedulerows.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// moc cannot parse the C++20 library headers these reach; it needs none of them.
#ifndef Q_MOC_RUN
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroTask>
#endif

namespace kv {

class AuthorizationProtocol;
class ClassicScheduleEnvironment;
class MyScheduleApprovedTimeOffsServiceProtocol;
class MyScheduleServiceProtocol;
class MyScheduleStoreProtocol;
class NotificationCenter;
class ScreenRequest;
class ShiftTradeServiceProtocol;
class ShiftTradesMapperProtocol;
class SpinnerPresenterProtocol;
enum class UserInterfaceIdiom;
struct MyScheduleAction;

/** What the classic list reads and where it sends the user; built by the module's coordinator. */
struct ClassicScheduleDependencies {
    std::shared_ptr<MyScheduleServiceProtocol> service;
    std::shared_ptr<ShiftTradeServiceProtocol> tradeService;
    std::shared_ptr<MyScheduleSectionsBuilder> builder;
    std::shared_ptr<ShiftTradesMapperProtocol> tradesMapper;
    /** May be null: the days then show no time off. */
    std::shared_ptr<MyScheduleApprovedTimeOffsServiceProtocol> approvedTimeOffs;
    std::shared_ptr<MyScheduleStoreProtocol> store;
    std::shared_ptr<AuthorizationProtocol> auth;
    NotificationCenter *notificationCenter = nullptr;
    UserInterfaceIdiom idiom{};
    std::shared_ptr<ClassicScheduleEnvironment> environment; ///< never null
    /** The app's busy indicator over the top screen while the weeks load; may be null. */
    std::shared_ptr<SpinnerPresenterProtocol> spinner;
};

/**
 * The classic schedule list: 22 work weeks from the current one, loaded in one pass of four groups of
 * requests that run at once. One load at a time: a reload asked for while one runs waits for it, and the
 * running load's answer is dropped, so the list always ends on the latest answer and shows busy until
 * that last load has ended. A failed load keeps what was shown and says why.
 */
class MyScheduleViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule's coordinator makes the classic list's model")
    Q_PROPERTY(QAbstractItemModel *sections READ sectionsModel CONSTANT)
    Q_PROPERTY(bool hasSections READ hasSections NOTIFY sectionsChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    /** When the user's shifts last came from the server; invalid before the first load. */
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDateValue NOTIFY sectionsChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool isShowedShiftDialogForPhone READ isShowedShiftDialogForPhone WRITE setShowedShiftDialogForPhone
            NOTIFY selectionChanged)
    Q_PROPERTY(QStringList chooserTitles READ chooserTitles NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedDayId READ selectedDayId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedShiftsSegmentId READ selectedShiftsSegmentId NOTIFY selectionChanged)
    Q_PROPERTY(int scrollToSectionId READ scrollToSectionId WRITE setScrollToSectionId NOTIFY scrollToSectionChanged)

public:
    explicit MyScheduleViewModel(ClassicScheduleDependencies deps, QObject *parent = nullptr);
    ~MyScheduleViewModel() override;

    [[nodiscard]] QAbstractItemModel *sectionsModel() { return &m_rows; }
    [[nodiscard]] const std::vector<MyScheduleWeekSection> &sections() const { return m_sections; }
    [[nodiscard]] bool hasSections() const { return !m_sections.empty(); }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] std::optional<QDateTime> lastUpdatedDate() const { return m_lastUpdatedDate; }
    [[nodiscard]] QDateTime lastUpdatedDateValue() const { return m_lastUpdatedDate.value_or(QDateTime()); }
    [[nodiscard]] bool isPad() const;
    [[nodiscard]] bool isShowedShiftDialogForPhone() const { return m_isShowedShiftDialogForPhone; }
    void setShowedShiftDialogForPhone(bool shown);
    [[nodiscard]] QStringList chooserTitles() const;
    [[nodiscard]] const std::optional<MyScheduleDayRow> &selectedDay() const { return m_selectedDay; }
    [[nodiscard]] QString selectedDayId() const { return m_selectedDay ? qmlid::text(m_selectedDay->id) : QString(); }
    [[nodiscard]] QString selectedShiftsSegmentId() const
    {
        return m_selectedShiftsSegmentId ? qmlid::text(*m_selectedShiftsSegmentId) : QString();
    }
    [[nodiscard]] int scrollToSectionId() const { return m_scrollToSection.value_or(-1); }
    void setScrollToSectionId(int id);
    /** The pending scroll target of a changed shift, at the store. */
    [[nodiscard]] std::optional<Instant> shiftDateForScroll() const { return m_shiftDateForScroll; }

    /** Loads the 22 weeks; `isFirstDay`: a tablet selects the first day; `isFirstDayPart` goes with it. */
    Q_INVOKABLE void fetchData(bool isFirstDay, bool isFirstDayPart);
    /** A tap on a day row. */
    Q_INVOKABLE void selectDay(const QString &dayId);
    void selectDay(std::int64_t dayId);
    /** Phone: the chooser's `index`-th row of the selected day opens its details. */
    Q_INVOKABLE void chooseShift(int index);
    /** A tap on a week header: clears the selected day and opens the week's details. */
    Q_INVOKABLE void openWeekDetails(int sectionId);
    Q_INVOKABLE void showMyPay(int sectionId);
    /** A changed shift (milliseconds since 1970): the next load scrolls to its week. */
    void shiftChanged(double interval);

    /** What one load brought. */
    struct Loaded {
        std::vector<MyScheduleWeekSection> sections;
        std::vector<ShiftDTOPtr> loadedShifts;
        std::optional<QDateTime> lastUpdated;
    };

Q_SIGNALS:
    void sectionsChanged();
    void loadingChanged();
    void selectionChanged();
    void scrollToSectionChanged();

private:
    [[nodiscard]] static QCoro::Task<Loaded> load(ClassicScheduleDependencies deps);
    void startLoad();
    void publish(Loaded loaded);
    void autoselectDayForPad(bool isFirstDay, bool isFirstDayPart, std::optional<int> scrollTarget);
    void onAction(const MyScheduleAction &action);
    void setLoadingMark();
    [[nodiscard]] const MyScheduleDayRow *dayOf(std::int64_t dayId) const;

    ClassicScheduleDependencies m_deps;
    ClassicScheduleRows m_rowBuilder;
    GadgetListModel<ClassicWeekSection> m_rows;
    std::vector<MyScheduleWeekSection> m_sections;
    std::optional<QDateTime> m_lastUpdatedDate;
    bool m_isShowedShiftDialogForPhone = false;
    std::optional<MyScheduleDayRow> m_selectedDay;
    std::optional<std::int64_t> m_selectedShiftsSegmentId;
    std::optional<int> m_scrollToSection;
    std::optional<Instant> m_shiftDateForScroll;
    /** The arguments of the latest load asked for. */
    bool m_isFirstDay = true;
    bool m_isFirstDayPart = true;
    /** A load was asked for while one ran: the running one's answer is stale. */
    bool m_reloadPending = false;
    bool m_dropFailure = false;
    bool m_loadingMark = false;
    /** The screen the busy indicator was put on; it is taken from that one. */
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
};

} // namespace kv
