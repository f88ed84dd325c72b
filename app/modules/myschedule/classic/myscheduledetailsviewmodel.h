#pragma once

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// moc cannot parse the C++20 library headers these reach; it needs none of them.
#ifndef Q_MOC_RUN
#include "myschedule/myschedulerows.h"
#endif

namespace kv {

class AuthorizationProtocol;
class ClassicEveryoneElseViewModel;
class ContactActionsServiceProtocol;
class EstimatedEaringsServiceProtocol;
class MyScheduleCoordinatorProtocol;
class MyScheduleDetailsServiceProtocol;
class MyScheduleStoreProtocol;
class MyScheduleTradeFlowsProtocol;
class OffersServiceProtocol;
class ShiftCardViewModel;
class ShiftOverlapsServiceProtocol;
class ShiftTradeServiceProtocol;
class SpinnerPresenterProtocol;
struct Alert;
struct DayDetailsLoad;
struct MyScheduleAction;

/**
 * The classic design's day details: one row of a day of the classic list, as a My Shift section of
 * cards and an Everyone Else section of coworkers, with the overlap banner when the shift a swap asks
 * the user to take overlaps another of the user's that day. On a phone one model per pushed screen, made with its day
 * and row. On a tablet one model serves the details column: it follows the days the list selects on
 * the schedule bus, offers the day's rows as day-part segments, and tells the list which row it shows.
 *
 * One load at a time: a row chosen while a load runs is loaded once that load ends, and the running
 * load's cards are dropped. A failed load shows the error alert; it keeps the cards shown when they are the
 * row's own (a reload), and leaves My Shift empty when they were an earlier row's.
 */
class MyScheduleDetailsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator makes the classic day details")
    Q_MOC_INCLUDE("myschedule/daydetails/shiftcardviewmodels.h")
    Q_MOC_INCLUDE("myschedule/classic/classiceveryoneelseviewmodel.h")

    /** The day ("EEE, MMM d" at the store); empty before a day is known. */
    Q_PROPERTY(QString title READ title NOTIFY dayChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY dayChanged)
    /** The phone's bar: the day, and " - Today" on the store's today. */
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY dayChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The tablet's day-part segments: one per row of the day. */
    Q_PROPERTY(QStringList dayPartTitles READ dayPartTitles NOTIFY dayChanged)
    Q_PROPERTY(int selectedDayPart READ selectedDayPart WRITE setSelectedDayPart NOTIFY selectionChanged)
    Q_PROPERTY(bool hasRow READ hasRow NOTIFY selectionChanged)
    /** The two section headers, upper-cased. */
    Q_PROPERTY(QString myShiftHeader READ myShiftHeader NOTIFY selectionChanged)
    Q_PROPERTY(QString everyoneElseHeader READ everyoneElseHeader NOTIFY selectionChanged)
    Q_PROPERTY(QString overlapText READ overlapText NOTIFY cardsChanged)
    Q_PROPERTY(QQmlListProperty<kv::ShiftCardViewModel> cards READ cardList NOTIFY cardsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(kv::ClassicEveryoneElseViewModel *everyoneElse READ everyoneElse CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service;
        std::shared_ptr<ShiftTradeServiceProtocol> tradeService;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        /** Refreshes the cards' earnings; none leaves the server's figures. */
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings;
        std::weak_ptr<MyScheduleCoordinatorProtocol> coordinator;
        bool isPad = false;
        /** Makes the trades' own cards of a pending release, pick-up or swap. */
        std::shared_ptr<MyScheduleTradeFlowsProtocol> tradeFlows;
        /** Answers offered shifts; without it an answer is refused. */
        std::shared_ptr<OffersServiceProtocol> offers;
        /** Where a swap asked of the user would overlap the user's day; none shows no banner. */
        std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps;
        /** Calls, texts, e-mails and messages the coworkers; none offers none. */
        std::shared_ptr<ContactActionsServiceProtocol> contacts;
        /** Shows a failure over the screen; none keeps it quiet. */
        std::function<void(Alert)> showAlert;
        /** The app's activity indicator while the day or a card's answer loads; none shows none. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    /** A phone's screen is made with its day and row; a tablet's column with neither. */
    explicit MyScheduleDetailsViewModel(Dependencies deps, std::shared_ptr<const MyScheduleDayRow> dayRow = nullptr,
        std::optional<MyScheduleShiftsViewModel> shiftRow = std::nullopt, QObject *parent = nullptr);
    ~MyScheduleDetailsViewModel() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isToday() const;
    [[nodiscard]] QString navigationTitle() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] QStringList dayPartTitles() const { return m_dayPartTitles; }
    [[nodiscard]] int selectedDayPart() const { return m_selectedDayPart; }
    /** Chooses the day's `index`-th row: the list marks it and the screen loads it. */
    void setSelectedDayPart(int index);
    [[nodiscard]] bool hasRow() const { return m_shiftRow.has_value(); }
    [[nodiscard]] const std::optional<MyScheduleShiftsViewModel> &shiftRow() const { return m_shiftRow; }
    [[nodiscard]] QString myShiftHeader() const;
    [[nodiscard]] QString everyoneElseHeader() const;
    [[nodiscard]] QString overlapText() const { return m_overlapText; }
    [[nodiscard]] QList<ShiftCardViewModel *> cards() const { return m_cards; }
    [[nodiscard]] QQmlListProperty<ShiftCardViewModel> cardList();
    [[nodiscard]] bool loading() const { return m_request.isBusy(); }
    [[nodiscard]] ClassicEveryoneElseViewModel *everyoneElse() const { return m_everyoneElse; }

    /** Loads the shown row again (after an action, or to retry). */
    Q_INVOKABLE void reload();
    /** Leaves the screen on a phone. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void dayChanged();
    void selectionChanged();
    void cardsChanged();
    void loadingChanged();

protected:
    void viewDidLoad() override;

private:
    class CardHooks;

    void onAction(const MyScheduleAction &action);
    /** The day the list selected: its segments, and the segment to show. */
    void followDay(std::shared_ptr<const MyScheduleDayRow> day, bool firstDayPart);
    void selectSegment(int index);
    /** Loads the row's cards and its coworkers. */
    void loadBoth();
    void startLoad();
    void endLoad(std::uint64_t generation, std::shared_ptr<DayDetailsLoad> loaded);
    /** Puts `made` in place of the cards shown, which go on a later turn. */
    void replaceCards(const std::vector<ShiftCardViewModel *> &made, QString overlapText);
    void adoptCard(ShiftCardViewModel *card);
    void attachTradeCard(ShiftCardViewModel *card);
    /** Tells the classic list to load again and select the day anew (on a tablet it opens the first day part). */
    void reloadList(bool always);
    void showFailure(const std::exception_ptr &failure, const QString &title, std::function<void()> onOk = {});
    /** Puts the indicator up while either section loads, and takes it from the screen it was put on. */
    void updateSpinner();

    Dependencies m_deps;
    std::shared_ptr<const MyScheduleDayRow> m_dayRow;
    std::optional<MyScheduleShiftsViewModel> m_shiftRow;
    QStringList m_dayPartTitles;
    int m_selectedDayPart = -1;
    std::uint64_t m_generation = 0;
    /** Counts the rows chosen; the cards shown are of the choice `m_cardsSelection`. */
    std::uint64_t m_selection = 0;
    std::uint64_t m_cardsSelection = 0;
    bool m_viewLoaded = false;
    bool m_dropFailure = false;
    QList<ShiftCardViewModel *> m_cards;
    QList<ShiftCardViewModel *> m_retiredCards;
    QString m_overlapText;
    ClassicEveryoneElseViewModel *m_everyoneElse;
    ActivityIndicatorHold m_activity;
    ScreenRequest m_request;
};

} // namespace kv
