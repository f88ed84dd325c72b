#pragma once

// moc cannot parse <compare> through the data types' headers.
#ifndef Q_MOC_RUN
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "myschedule/daydetails/shiftdetailscard.h"

#include "uicomponents/alerts/alert.h"
#include "uicomponents/lists/listviewitem.h"
#endif

#include "uicomponents/scene/screenrequest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class ListViewModel;
class MyScheduleCoordinatorProtocol;
class MyScheduleDetailsServiceProtocol;
class MyScheduleStoreProtocol;
class OffersServiceProtocol;
class SpinnerPresenterProtocol;
struct JobDTO;

/** What every card of a day's details shares: where its actions go. */
struct ShiftCardContext {
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service;
    std::shared_ptr<MyScheduleStoreProtocol> store;
    std::weak_ptr<MyScheduleCoordinatorProtocol> coordinator;
    bool isPad = false;
    /** Answers an offered shift through its offer; without it an answer is refused. */
    std::shared_ptr<OffersServiceProtocol> offers{};
    /** The app's activity indicator, over the top-most screen while a card's request runs; none shows none. */
    std::shared_ptr<SpinnerPresenterProtocol> spinner{};
    /** Shows a card's failure as the kit's error alert; without it the failure stays on `errorText`. */
    std::function<void(Alert)> showAlert{};
};

/** One button of a card: what it does, its title and how loud it is. */
struct ShiftCardButton {
    Q_GADGET
    QML_VALUE_TYPE(shiftCardButton)
    Q_PROPERTY(int action MEMBER action)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int emphasis MEMBER emphasis)

public:
    int action = 0;
    QString title;
    int emphasis = 0;
    bool operator==(const ShiftCardButton &) const = default;
};

/**
 * One card of the My Shift tab, as its QML card reads it: a header (title line, times, job and
 * location), a status badge, the earnings tag, two blocks of facts and its buttons. A card that sends
 * a request sends one at a time: while it runs the app's activity indicator covers the top-most screen
 * and every button of the card is off, so a double tap, or Accept followed by Decline, sends one
 * request. The indicator goes before the result is looked at; a success then closes the details (on a
 * phone) and only then asks the schedule to reload the shift. A failure shows in the kit's error alert
 * ("Error", its description, "OK") over the top-most screen, or, without one, stays on `errorText`
 * until the screen has shown it. The kinds below fill what they have; every text is made when the card is.
 */
class ShiftCardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day details make their cards")
    Q_MOC_INCLUDE("uicomponents/lists/listviewmodel.h")

    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString timeInterval READ timeInterval CONSTANT)
    Q_PROPERTY(QString jobName READ jobName CONSTANT)
    Q_PROPERTY(QString locationName READ locationName CONSTANT)
    Q_PROPERTY(QString statusText READ statusText CONSTANT)
    Q_PROPERTY(QString earnings READ earnings CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString styledLine READ styledLine CONSTANT)
    Q_PROPERTY(QString swappingWith READ swappingWith CONSTANT)
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(kv::ListViewModel *primaryRows READ primaryRows CONSTANT)
    Q_PROPERTY(kv::ListViewModel *secondaryRows READ secondaryRows CONSTANT)
    Q_PROPERTY(QList<kv::ShiftCardButton> buttons READ buttons CONSTANT)
    Q_PROPERTY(QString jobLine READ jobLine CONSTANT)
    Q_PROPERTY(kv::ShiftCardViewModel *ownPart READ ownPart CONSTANT)
    Q_PROPERTY(QQmlListProperty<kv::ShiftCardViewModel> otherParts READ otherParts CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    /** In the classic design, the trades' own card of a pending trade and its model; empty otherwise. */
    Q_PROPERTY(QUrl classicPage READ classicPage NOTIFY classicChanged)
    Q_PROPERTY(QObject *classicModel READ classicModel NOTIFY classicChanged)
    /** What the classic design's cards show beside the day part's square. */
    Q_PROPERTY(QString dayPartName READ dayPartName CONSTANT)
    Q_PROPERTY(QString classicJobInfo READ classicJobInfo CONSTANT)
    Q_PROPERTY(QString laborPositions READ laborPositions CONSTANT)
    Q_PROPERTY(QString mbpInfo READ mbpInfo CONSTANT)
    Q_PROPERTY(QString clientName READ clientName CONSTANT)
    /** Whose shift it is: the owner's name, or "House Shift" for an open one. */
    Q_PROPERTY(QString ownerTitle READ ownerTitle CONSTANT)
    /** A pick-up card, a pending pick-up among others and each shift of a swap fold away their facts; a tap toggles them. */
    Q_PROPERTY(bool collapsible READ collapsible CONSTANT)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)

public:
    /** The card kinds of the tab, in the order of ShiftDetailsCard::Kind. */
    enum class Kind {
        NoShift,
        Regular,
        Pickup,
        CancelPickup,
        Offered,
        CancelRelease,
        OtherStore,
        SwapInitiator,
        SwapAcceptor,
        CancelPickupSingle,
        RemainderShift,
        OfferedShift,
        /** One shift inside a swap card. */
        SwapShift,
    };
    Q_ENUM(Kind)

    enum class Action {
        Swap,
        Release,
        PickUp,
        CancelPickup,
        CancelRelease,
        AcceptOffer,
        DeclineOffer,
        CancelSwap,
        AcceptSwap,
        DeclineSwap,
        SwitchStores,
    };
    Q_ENUM(Action)

    enum class Emphasis { High, Medium, Cancel };
    Q_ENUM(Emphasis)

    /** The texts a card is made with. */
    struct Content {
        QString title;
        QString timeInterval;
        QString jobName;
        QString locationName;
        QString statusText;
        QString earnings;
        QString note;
        QString styledLine;
        QString swappingWith;
        /** The day heading shown above the first request of its day, when a shift has several. */
        QString sectionTitle;
        /** What the classic cards show: the day, the day part's name and the job, schedule and cost line. */
        QString dateTitle;
        QString dayPartName;
        QString jobInfo;
        /** The classic cards' own lines: "Schedule | Job | Location", "Position(s) ...", the planned meals and breaks. */
        QString classicJobInfo;
        QString laborPositions;
        QString mbpInfo;
        /** The store a shift in another store belongs to. */
        QString clientName;
        QList<ListViewItem> primaryRows;
        QList<ListViewItem> secondaryRows;
        /** What the trade flows a card opens show: the schedule, the job, and the owner and coworkers by name. */
        QString scheduleName;
        std::shared_ptr<const JobDTO> job;
        QString ownerTitle;
        std::map<std::int64_t, QString> employeeNames;
        /** The store's day parts by id, for the day part each shift of a swap belongs to. */
        std::map<std::int64_t, QString> dayPartNames;
        /** The store's jobs, for the names and places of the shifts a swap offers. */
        std::vector<std::shared_ptr<const JobDTO>> jobs;
    };

    ~ShiftCardViewModel() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const ShiftDetailsCard &card() const { return m_card; }
    [[nodiscard]] QString title() const { return m_content.title; }
    [[nodiscard]] QString timeInterval() const { return m_content.timeInterval; }
    [[nodiscard]] QString jobName() const { return m_content.jobName; }
    [[nodiscard]] QString locationName() const { return m_content.locationName; }
    [[nodiscard]] QString statusText() const { return m_content.statusText; }
    [[nodiscard]] QString earnings() const { return m_content.earnings; }
    [[nodiscard]] QString note() const { return m_content.note; }
    /** Rich text: whatever came from the server in it is escaped. */
    [[nodiscard]] QString styledLine() const { return m_content.styledLine; }
    [[nodiscard]] QString swappingWith() const { return m_content.swappingWith; }
    [[nodiscard]] QString sectionTitle() const { return m_content.sectionTitle; }
    [[nodiscard]] ListViewModel *primaryRows() const { return m_primary; }
    [[nodiscard]] ListViewModel *secondaryRows() const { return m_secondary; }
    [[nodiscard]] QList<ShiftCardButton> buttons() const;
    /** The shift cards inside a swap card: the user's own first, then the coworkers'. */
    [[nodiscard]] QList<ShiftCardViewModel *> parts() const;
    /** The first part of a swap card; none for any other card. */
    [[nodiscard]] ShiftCardViewModel *ownPart() const { return m_partList.isEmpty() ? nullptr : m_partList.front(); }
    [[nodiscard]] QQmlListProperty<ShiftCardViewModel> otherParts();
    /** The header's third line: the job of a shift inside a swap card, and the location. */
    [[nodiscard]] QString jobLine() const;
    /** A request of this card, or of the card it is part of, runs. */
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] const Content &content() const { return m_content; }
    [[nodiscard]] QString dayPartName() const { return m_content.dayPartName; }
    [[nodiscard]] QString classicJobInfo() const { return m_content.classicJobInfo; }
    [[nodiscard]] QString laborPositions() const { return m_content.laborPositions; }
    [[nodiscard]] QString mbpInfo() const { return m_content.mbpInfo; }
    [[nodiscard]] QString clientName() const { return m_content.clientName; }
    [[nodiscard]] QString ownerTitle() const { return m_content.ownerTitle; }
    [[nodiscard]] QUrl classicPage() const { return m_classicPage; }
    [[nodiscard]] QObject *classicModel() const { return m_classicModel; }
    /** Shows the card as `page` over `model`, which the card keeps. */
    void setClassic(QUrl page, std::unique_ptr<QObject> model);
    [[nodiscard]] bool collapsible() const { return m_collapsible; }
    /** Starts folded when collapsible; a card that is not stays open. */
    [[nodiscard]] bool expanded() const { return !m_collapsible || m_expanded; }
    /** Folds or unfolds a collapsible card; nothing for any other. */
    Q_INVOKABLE void toggleExpanded();

    /** Runs a button's action; nothing while a request of this card runs or for a button it lacks. */
    Q_INVOKABLE void trigger(kv::ShiftCardViewModel::Action action);
    /** The screen has shown the error. */
    Q_INVOKABLE void clearError();

Q_SIGNALS:
    void busyChanged();
    void errorTextChanged();
    /** A request of this card went through; the day is loaded again. */
    void requestSucceeded();
    void classicChanged();
    void expandedChanged();

protected:
    ShiftCardViewModel(Kind kind, ShiftDetailsCard card, Content content, ShiftCardContext context);

    void addButton(Action action, const char *title, Emphasis emphasis);
    void addPart(ShiftCardViewModel *part);
    void setCollapsible() { m_collapsible = true; }
    /** The request an action sends, or none for an action that opens a flow instead. */
    [[nodiscard]] virtual std::optional<QCoro::Task<void>> request(Action action);
    /** Opens the flow of an action that sends nothing itself. */
    virtual void open(Action action);

    const ShiftCardContext &context() const { return m_context; }

private:
    /** A request of this card went through: its shift reloads and the details close. */
    void succeed();
    /** The activity indicator while this card's request runs, taken from the screen it was put on. */

    Kind m_kind;
    ShiftDetailsCard m_card;
    Content m_content;
    ShiftCardContext m_context;
    ListViewModel *m_primary = nullptr;
    ListViewModel *m_secondary = nullptr;
    QList<ShiftCardButton> m_buttons;
    QList<ShiftCardViewModel *> m_partList; ///< children of this card
    QList<ShiftCardViewModel *> m_otherParts;
    QString m_errorText;
    /** Its requests, its parts' included: one at a time for the whole card. */
    ScreenRequest m_request;
    QUrl m_classicPage;
    QObject *m_classicModel = nullptr; ///< child of this card
    bool m_collapsible = false;
    bool m_expanded = false;
    ActivityIndicatorHold m_activity;
};

/** Factories of the card kinds; each kind keeps the shift and ids its actions need. */
class ShiftCards {
public:
    [[nodiscard]] static ShiftCardViewModel *noShift(Instant date, const QString &dayPartName);
    /** The user's own shift with nothing traded: Swap and Release open their flows. */
    [[nodiscard]] static ShiftCardViewModel *regular(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** The kept part of a partly released shift; no buttons. */
    [[nodiscard]] static ShiftCardViewModel *remainder(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** An open shift the user may take: Pick Up opens the pick-up flow. */
    [[nodiscard]] static ShiftCardViewModel *pickup(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** A pick-up waiting for approval; `single` for the user's own row, else one of a day part's. */
    [[nodiscard]] static ShiftCardViewModel *cancelPickup(Instant date, ShiftDTOPtr shift,
        ShiftCardViewModel::Content content, const ShiftCardContext &context, bool single);
    /** The user's shift released and waiting. */
    [[nodiscard]] static ShiftCardViewModel *cancelRelease(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** A shift offered to the user ahead of approval, with Accept and Decline. */
    [[nodiscard]] static ShiftCardViewModel *offeredShift(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** The classic design's shift offered to the user, with Accept and Reject. */
    [[nodiscard]] static ShiftCardViewModel *offered(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /** The user's shift in another store: only Switch Stores, which leaves for the store picker. */
    [[nodiscard]] static ShiftCardViewModel *otherStore(
        Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context);
    /**
     * A swap the user proposed: the own shift above the coworker's. Cancel Swap sits on the card the
     * trade's state names, or on neither.
     */
    [[nodiscard]] static ShiftCardViewModel *swapInitiator(Instant date, ShiftDTOPtr shift,
        ShiftCardViewModel::Content own, ShiftCardViewModel::Content theirs, QString coworker,
        const ShiftCardContext &context);
    /** One coworker's request to swap with the user's shift. */
    struct SwapRequest {
        ShiftDTOPtr requesterShift;
        /** The trade Accept names; none when the trade has no target. */
        std::optional<std::int64_t> tradeId;
        ShiftCardViewModel::Content content;
    };
    /** Swaps proposed to the user: the own shift, then each request with Accept Swap and Decline Swap. */
    [[nodiscard]] static ShiftCardViewModel *swapAcceptor(Instant date, ShiftDTOPtr shift,
        ShiftCardViewModel::Content own, std::vector<SwapRequest> requests, QString requester,
        const ShiftCardContext &context);
};

} // namespace kv
