#pragma once

#include "uicomponents/alerts/alert.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QColor>
#include <QList>
#include <QQmlListProperty>
#include <QString>
#include <qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
class EstimatedEaringsServiceProtocol;
class MyScheduleCoordinatorProtocol;
class MyScheduleDetailsServiceProtocol;
class MyScheduleStoreProtocol;
class OffersServiceProtocol;
class ShiftCardViewModel;
class ShiftOverlapsServiceProtocol;
class ShiftTradeServiceProtocol;
class SpinnerPresenterProtocol;
struct DayDetailsLoad;
struct MyScheduleAction;
struct MyScheduleDayRow;
struct MyScheduleShiftsViewModel;

/**
 * The day-details screen of the new design: one day of the schedule list and, when a shift or day
 * part was tapped, its row. It loads the row's My Shift cards, the status tag beside the section title
 * and the overlap of a swap the user is asked to accept with the user's own shifts; its banner opens
 * the day's coworkers on a screen of their own. The overlap is asked of the server for the day of the
 * shift the swap would give the user, the shift the user gives away left out. On a tablet one model
 * serves the details column and follows the list's selections on the schedule bus.
 *
 * One load at a time: a selection made while a load runs is loaded once that load ends, and the
 * running load's cards are dropped, so the screen always ends on the latest selection. A failed load
 * keeps what was shown and says why; a later load that goes through clears it.
 */
class MyScheduleDetailsNewDesignViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator makes the day details")
    Q_MOC_INCLUDE("myschedule/daydetails/shiftcardviewmodels.h")

    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool isScheduledInAnotherStore READ isScheduledInAnotherStore NOTIFY selectionChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool isDataLoaded READ isDataLoaded NOTIFY isDataLoadedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /** The list reloads the shown shift (after an action, on a tablet): the details column shows it busy. */
    Q_PROPERTY(bool listReloading READ listReloading NOTIFY listReloadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QQmlListProperty<kv::ShiftCardViewModel> cards READ cardList NOTIFY cardsChanged)
    Q_PROPERTY(QString titleTag READ titleTag NOTIFY cardsChanged)
    Q_PROPERTY(QColor titleTagColor READ titleTagColor NOTIFY cardsChanged)
    Q_PROPERTY(QColor titleTagTextColor READ titleTagTextColor NOTIFY cardsChanged)
    Q_PROPERTY(QString overlapText READ overlapText NOTIFY overlapChanged)
    /** The banner that opens the day's coworkers: not while the day loads, nor for another store's shift. */
    Q_PROPERTY(bool showsCoworkersBanner READ showsCoworkersBanner NOTIFY coworkersBannerChanged)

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
        /** Answers offered shifts; without it an answer is refused. */
        std::shared_ptr<OffersServiceProtocol> offers;
        /** Where a swap asked of the user overlaps the user's shifts of that day; none shows no banner. */
        std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps;
        /** The app's activity indicator, shown while a card's request runs; none shows none. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
        /** Shows a failed load or card action in the kit's error alert; none leaves it to `errorText`. */
        std::function<void(Alert)> showAlert;
    };

    explicit MyScheduleDetailsNewDesignViewModel(Dependencies deps, QObject *parent = nullptr);
    ~MyScheduleDetailsNewDesignViewModel() override;

    /** A new selection; loads it once the screen is up (at once when it already is). */
    void select(std::shared_ptr<const MyScheduleDayRow> dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString sectionTitle() const;
    [[nodiscard]] bool hasSelection() const;
    [[nodiscard]] bool isScheduledInAnotherStore() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool isDataLoaded() const { return m_isDataLoaded; }
    [[nodiscard]] bool loading() const { return m_request.isBusy(); }
    [[nodiscard]] bool listReloading() const { return m_listReloading; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QList<ShiftCardViewModel *> cards() const;
    [[nodiscard]] QQmlListProperty<ShiftCardViewModel> cardList();
    [[nodiscard]] QString titleTag() const { return m_titleTag; }
    [[nodiscard]] QColor titleTagColor() const { return m_titleTagColor; }
    [[nodiscard]] QColor titleTagTextColor() const { return m_titleTagTextColor; }
    [[nodiscard]] QString overlapText() const { return m_overlapText; }
    [[nodiscard]] bool showsCoworkersBanner() const;
    /** The row is of open shifts to pick up. */
    [[nodiscard]] bool isAvailable() const;

    /** Loads the current selection again (after an action, or a retry). */
    Q_INVOKABLE void reload();
    Q_INVOKABLE void clearError();
    /** Leaves the screen on a phone. */
    Q_INVOKABLE void close();
    /** The banner's "Show me": the day's coworkers; nothing without a day. */
    Q_INVOKABLE void showEveryoneElse();

Q_SIGNALS:
    void selectionChanged();
    void isDataLoadedChanged();
    void loadingChanged();
    void listReloadingChanged();
    void errorTextChanged();
    void cardsChanged();
    void overlapChanged();
    void coworkersBannerChanged();

protected:
    void viewDidLoad() override;

private:
    void onAction(const MyScheduleAction &action);
    void startLoad();
    /** Ends a load: publishes it when it is still the latest selection, and starts the next one otherwise. */
    void endLoad(std::uint64_t generation, std::shared_ptr<DayDetailsLoad> loaded, const std::exception_ptr &failure);
    /** A failed load in the kit's error alert; without one, in `errorText`. */
    void showFailure(const std::exception_ptr &failure);
    /** Puts `made` on My Shift in place of the cards shown, and the title's tag with them. */
    void showCards(const std::vector<ShiftCardViewModel *> &made);
    [[nodiscard]] QString dayText() const;

    Dependencies m_deps;
    std::shared_ptr<const MyScheduleDayRow> m_dayRow;
    std::unique_ptr<MyScheduleShiftsViewModel> m_shiftRow;
    std::uint64_t m_generation = 0;
    // Which selection the cards shown are of; a failed load of another one must not leave them up.
    std::uint64_t m_selection = 0;
    std::uint64_t m_cardsSelection = 0;
    bool m_viewLoaded = false;
    bool m_isDataLoaded = false;
    bool m_listReloading = false;
    QString m_errorText;
    QList<ShiftCardViewModel *> m_cards;
    QList<ShiftCardViewModel *> m_retiredCards;
    QString m_titleTag;
    QColor m_titleTagColor;
    QColor m_titleTagTextColor;
    QString m_overlapText;
    /** The day's load; its failure is told by the error alert (or errorText without one). */
    ScreenRequest m_request;
};

} // namespace kv
