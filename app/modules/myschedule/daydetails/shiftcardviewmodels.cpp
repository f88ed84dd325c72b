/*
 * Builds the shift cards and carries out their button presses. A press enters trigger, which
 * accepts it only if the card shows that button and the topmost card is idle, then asks request
 * for a task and falls back to open when there is none. FlowCard answers through open and
 * RequestCard through request, so a card does one or the other. Parts of a swap card send through
 * the outermost card, found by parent links, which gives the whole card one busy state and one
 * error. Success queues a reload of the shift, emits a signal and closes the details; failure goes
 * to the alert callback or into the error text.
 */
#include "myschedule/daydetails/shiftcardviewmodels.h"

#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulestore.h"

#include "shell/offers/offersservice.h"

#include "uicomponents/modifiers/erroralert.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include "mobilecore/network/kvbasicerror.h"

#include "foundation/localized.h"
#include "mobilecore/util/errormodel.h"
#include "uicomponents/lists/listviewmodel.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace shiftcardrequests {

/** An offer answered without the app's offers service: told as any refused answer is. */
QCoro::Task<void> unanswerableOffer()
{
    // The co_return after it makes this a coroutine, so the exception is kept in the task and
    // reaches the request's failure handler. In a plain function it would be thrown straight out
    // of the button press.
    throw OffersErrorHandleable::offerUnavailableError();
    co_return;
}

} // namespace shiftcardrequests

namespace {

using Action = ShiftCardViewModel::Action;
using Emphasis = ShiftCardViewModel::Emphasis;
using Kind = ShiftCardViewModel::Kind;

/** The topmost card a part belongs to: its requests are one at a time for the whole card. */
ShiftCardViewModel *owningCard(ShiftCardViewModel *card)
{
    // Climbs while the parent is itself a card and stops at the first that is not, so a card
    // without a card above it returns itself.
    while (auto *up = qobject_cast<ShiftCardViewModel *>(card->parent()))
        card = up;
    return card;
}

/** A card whose actions open a flow of the trades module. */
class FlowCard final : public ShiftCardViewModel {
public:
    // The using lines make inherited setup members public here, so that the factories below can
    // call them on a card they have just created.
    FlowCard(Kind kind, ShiftDetailsCard card, Content content, ShiftCardContext context)
        : ShiftCardViewModel(kind, std::move(card), std::move(content), std::move(context))
    {
    }
    using ShiftCardViewModel::addButton;
    using ShiftCardViewModel::setCollapsible;

protected:
    // Reached from trigger because this class leaves request at its default, which offers no task.
    void open(Action action) override
    {
        // The coordinator is held weakly: if it is gone, the press does nothing. The local shared
        // pointer keeps it alive during the call.
        const auto coordinator = context().coordinator.lock();
        const ShiftDTOPtr shift = card().shift();
        // Switching stores is the one action that does not concern a shift, so it alone goes ahead
        // without one.
        if (!coordinator || (!shift && action != Action::SwitchStores))
            return;
        switch (action) {
        case Action::Swap:
            // The lists passed on were put into the content when the card was made, so the flow
            // needs no lookup of its own.
            coordinator->showSwapFlow(
                shift, content().employeeNames, content().jobs, content().dayPartNames, content().scheduleName);
            break;
        case Action::Release:
            coordinator->showReleaseFlow(shift, title(), content().scheduleName, timeInterval(), content().job);
            break;
        case Action::PickUp:
            coordinator->showPickupFlow(shift, content().ownerTitle);
            break;
        case Action::SwitchStores:
            coordinator->showSelectStoreView(context().isPad);
            break;
        // Actions that send requests have no flow and are ignored.
        default:
            break;
        }
    }
};

/** A card whose actions send one request each. */
class RequestCard final : public ShiftCardViewModel {
public:
    /** The request per action, made when the button is pressed; none when there is nothing to send. */
    using Sender = std::function<std::optional<QCoro::Task<void>>(MyScheduleDetailsServiceProtocol &, Action)>;

    // The sender may be null, for a card that only holds parts or has nothing to send.
    RequestCard(Kind kind, ShiftDetailsCard card, Content content, ShiftCardContext context, Sender sender)
        : ShiftCardViewModel(kind, std::move(card), std::move(content), std::move(context)), m_sender(std::move(sender))
    {
    }
    using ShiftCardViewModel::addButton;
    using ShiftCardViewModel::addPart;
    using ShiftCardViewModel::setCollapsible;

protected:
    std::optional<QCoro::Task<void>> request(Action action) override
    {
        // Returning no task makes trigger call open, which does nothing in this class, so the
        // press has no effect. The service has to be present even for senders that leave it
        // unused, because they receive it by reference.
        if (!m_sender || !context().service)
            return std::nullopt;
        return m_sender(*context().service, action);
    }

private:
    // Holds copies of the ids it needs, so it can run long after the factory has returned.
    Sender m_sender;
};

// Supplies a default badge without overriding a better one: an empty text becomes the localized
// default, while a text set earlier, such as the one cancelPickup gives cards in a list, is kept.
ShiftCardViewModel::Content shiftCardStatus(ShiftCardViewModel::Content content, const char *status)
{
    if (content.statusText.isEmpty())
        content.statusText = localized(status);
    return content;
}

} // namespace

// The list models read m_content and not the parameter, which has been moved from by then. Members
// are initialised in the order of their declaration, so m_content has to stay declared ahead of
// both models.
ShiftCardViewModel::ShiftCardViewModel(Kind kind, ShiftDetailsCard card, Content content, ShiftCardContext context)
    : m_kind(kind)
    , m_card(std::move(card))
    , m_content(std::move(content))
    , m_context(std::move(context))
    , m_primary(new ListViewModel(m_content.primaryRows, this))
    , m_secondary(new ListViewModel(m_content.secondaryRows, this))
    , m_request(this, [this](const std::exception_ptr &failure) {
        // Every failure is shown, the swap cards' included.
        if (m_context.showAlert) {
            // A local object whose address is valid only until this handler returns.
            const ErrorModel error(failure);
            // The alert can stay open after the card is deleted, for example when the list is
            // rebuilt, so its closing action checks a QPointer before touching the request.
            m_context.showAlert(errorAlert(&error, std::nullopt, {}, [self = QPointer(this)] {
                if (self)
                    self->m_request.clearError();
            }));
            return;
        }
        // Without an alert callback the failure becomes a text property, and the signal tells
        // whoever displays it. It stays until clearError.
        m_errorText = localizedDescription(failure);
        Q_EMIT errorTextChanged();
    })
{
    // Busy goes off before the result is handled: the indicator is gone before the details close.
    m_activity.setSpinner(m_context.spinner);
    // Qt calls the slots of a signal in the order they were connected, so the indicator is updated
    // before the card's own busyChanged goes out on the next line.
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
    connect(&m_request, &ScreenRequest::busyChanged, this, &ShiftCardViewModel::busyChanged);
}

// A card dropped while its request runs (the list was rebuilt) leaves no indicator behind: the hold takes it off.
ShiftCardViewModel::~ShiftCardViewModel() = default;

QList<ShiftCardButton> ShiftCardViewModel::buttons() const
{
    return m_buttons;
}

QList<ShiftCardViewModel *> ShiftCardViewModel::parts() const
{
    return m_partList;
}

// Exposes the parts after the first, so a view can place the first one separately. A swap with two
// requests has three parts and two other parts.
QQmlListProperty<ShiftCardViewModel> ShiftCardViewModel::otherParts()
{
    return {this, &m_otherParts};
}

QString ShiftCardViewModel::jobLine() const
{
    QStringList parts;
    // The job name joins the line only inside a swap card. A swap part with job Server at Patio
    // reads \"Server  •  Patio\"; other kinds give just \"Patio\", and with neither name the line
    // is empty.
    if (m_kind == Kind::SwapShift && !m_content.jobName.isEmpty())
        parts << m_content.jobName;
    if (!m_content.locationName.isEmpty())
        parts << m_content.locationName;
    return parts.join(QStringLiteral("  •  "));
}

bool ShiftCardViewModel::busy() const
{
    // Asks the topmost card, since that is where trigger runs the request. A part therefore reads
    // as busy while its sibling's request is under way.
    const ShiftCardViewModel *card = this;
    while (auto *up = qobject_cast<const ShiftCardViewModel *>(card->parent()))
        card = up;
    return card->m_request.isBusy();
}

void ShiftCardViewModel::addButton(Action action, const char *title, Emphasis emphasis)
{
    // The enums are stored as plain integers, and trigger compares them in that form. The title
    // passed in is the key to translate, not the final text.
    m_buttons.append({int(action), localized(title), int(emphasis)});
}

void ShiftCardViewModel::addPart(ShiftCardViewModel *part)
{
    // The parent link does two jobs: Qt deletes the part along with the card, and the climb to the
    // topmost card works through it. A part added any other way would run its requests on its own.
    part->setParent(this);
    // Tested before the part joins the main list, which is what keeps the first part out of
    // m_otherParts.
    if (!m_partList.isEmpty())
        m_otherParts.append(part);
    m_partList.append(part);
    // A part's busy state is its card's.
    connect(this, &ShiftCardViewModel::busyChanged, part, &ShiftCardViewModel::busyChanged);
}

std::optional<QCoro::Task<void>> ShiftCardViewModel::request(Action)
{
    // No task means that the action is not a request, so trigger goes on to open.
    return std::nullopt;
}

void ShiftCardViewModel::open(Action)
{
}

void ShiftCardViewModel::trigger(Action action)
{
    // Only an action this very card has a button for is accepted, so a card whose state gave it no
    // button cannot be made to send. It also lets the senders assume their button's conditions
    // hold.
    const bool offered = std::ranges::any_of(m_buttons, [action](const auto &b) { return b.action == int(action); });
    ShiftCardViewModel *owner = owningCard(this);
    // The check is made on the topmost card: while Accept runs on one part of a swap, Decline on
    // another is ignored.
    if (!offered || owner->m_request.isBusy())
        return;
    // The task is created before anything is marked as busy, so a sender that declines leaves the
    // card unchanged.
    auto sent = request(action);
    if (!sent) {
        open(action);
        return;
    }
    // Runs on the topmost card, and its succeed is the one called. For a swap request the reload
    // thus concerns the user's own shift, held by the outer card, and not the coworker's shift
    // held by the part. The first lambda refers to a local variable, so it has to be called before
    // trigger returns.
    owner->m_request.run([&sent] { return std::move(*sent); }, [owner] { owner->succeed(); });
}

void ShiftCardViewModel::succeed()
{
    // The bus delivers on the next turn of the event loop: the details have closed before the reload.
    const ShiftDTOPtr shift = m_card.shift();
    // Needs both a store and a shift; without them the reload is skipped, but the signal and the
    // closing below still follow.
    if (m_context.store && shift)
        m_context.store->send(MyScheduleAction::reloadShift(shift));
    Q_EMIT requestSucceeded();
    // Done last, because closing the details may take down the view that shows this card.
    if (const auto coordinator = m_context.coordinator.lock())
        coordinator->dismissView(m_context.isPad);
}

void ShiftCardViewModel::setClassic(QUrl page, std::unique_ptr<QObject> model)
{
    // The card owns the model: the earlier one is deleted here, and the new one is released from
    // its smart pointer and parented to the card. A null model is allowed and only removes the old
    // one.
    delete m_classicModel;
    m_classicModel = model.release();
    if (m_classicModel)
        m_classicModel->setParent(this);
    // Page and model are both in place before the single signal, so a listener never sees a new
    // page with an old model.
    m_classicPage = std::move(page);
    Q_EMIT classicChanged();
}

void ShiftCardViewModel::toggleExpanded()
{
    // A card that was not made collapsible ignores the toggle and emits nothing.
    if (!m_collapsible)
        return;
    m_expanded = !m_expanded;
    Q_EMIT expandedChanged();
}

void ShiftCardViewModel::clearError()
{
    // Clears both places a failure can be kept. The signal is sent only if a text was actually
    // showing.
    m_request.clearError();
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    Q_EMIT errorTextChanged();
}

// ---- the kinds

ShiftCardViewModel *ShiftCards::noShift(Instant date, const QString &dayPartName)
{
    ShiftCardViewModel::Content content;
    content.title = dayPartName;
    content.note = localized("No Shift");
    // An empty context is enough, since the card has no buttons and so never needs a coordinator
    // or a service.
    return new FlowCard(Kind::NoShift, ShiftDetailsCard(ShiftDetailsCard::Kind::noShift, date), std::move(content), {});
}

ShiftCardViewModel *ShiftCards::regular(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    // The shift is handed over to the card here, so code below this line must not read the
    // parameter again.
    auto *card = new FlowCard(Kind::Regular, ShiftDetailsCard(ShiftDetailsCard::Kind::regular, date, std::move(shift)),
        std::move(content), context);
    card->addButton(Action::Swap, "Swap", Emphasis::High);
    card->addButton(Action::Release, "Release", Emphasis::Medium);
    return card;
}

ShiftCardViewModel *ShiftCards::remainder(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    // Has no buttons: the release is cancelled from the card of the released shift, as the note in
    // the content explains.
    return new FlowCard(Kind::RemainderShift,
        ShiftDetailsCard(ShiftDetailsCard::Kind::remainderShift, date, std::move(shift)), std::move(content), context);
}

ShiftCardViewModel *ShiftCards::pickup(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    auto *card = new FlowCard(Kind::Pickup, ShiftDetailsCard(ShiftDetailsCard::Kind::pickup, date, std::move(shift)),
        std::move(content), context);
    card->addButton(Action::PickUp, "Pick up", Emphasis::High);
    // Pick-up cards appear several at a time in a row, so they can be folded.
    card->setCollapsible();
    return card;
}

ShiftCardViewModel *ShiftCards::cancelPickup(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context, bool single)
{
    // Read before the shift is moved into the card. Taking it inside the call below would be
    // unreliable, because the order in which arguments are evaluated is not fixed.
    const std::int64_t shiftId = shift ? shift->shiftID : 0;
    // Among a day part's pick-ups the card's tag says what waits; the user's own row has it in the title.
    if (!single)
        content.statusText = localized("Picked up - Pending Approval");
    // For a card in a list the status text was set just above, so the default given here takes
    // effect only on the single card, and there only if the content brought no text.
    auto *card = new RequestCard(single ? Kind::CancelPickupSingle : Kind::CancelPickup,
        ShiftDetailsCard(single ? ShiftDetailsCard::Kind::cancelPickupSingle : ShiftDetailsCard::Kind::cancelPickup,
            date, std::move(shift)),
        shiftCardStatus(std::move(content), "Shift Pickup (Pending Approval)"), context,
        [shiftId](MyScheduleDetailsServiceProtocol &service, Action) { return service.cancelTradeShift(shiftId); });
    card->addButton(Action::CancelPickup, "Cancel Pick up", Emphasis::Cancel);
    if (!single)
        card->setCollapsible();
    return card;
}

ShiftCardViewModel *ShiftCards::cancelRelease(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    const std::int64_t shiftId = shift ? shift->shiftID : 0;
    // The sender ignores the action because the card has a single button. It captures the id
    // alone, so it does not keep the shift alive.
    auto *card = new RequestCard(Kind::CancelRelease,
        ShiftDetailsCard(ShiftDetailsCard::Kind::cancelRelease, date, std::move(shift)),
        shiftCardStatus(std::move(content), "Shift Released (Not Picked Up)"), context,
        [shiftId](MyScheduleDetailsServiceProtocol &service, Action) { return service.cancelTradeShift(shiftId); });
    card->addButton(Action::CancelRelease, "Cancel Release", Emphasis::Cancel);
    return card;
}

ShiftCardViewModel *ShiftCards::offeredShift(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    // The server answers offers by the offer's id: the offers service finds the shift's active offer.
    const std::int64_t shiftId = shift ? shift->shiftID : 0;
    // The offers service is copied into the sender, so the answer does not depend on the context
    // the factory was given. Whatever the sender gets that is not AcceptOffer is sent as a
    // rejection.
    auto *card = new RequestCard(Kind::OfferedShift,
        ShiftDetailsCard(ShiftDetailsCard::Kind::offeredShift, date, std::move(shift)), std::move(content), context,
        [shiftId, offers = context.offers](MyScheduleDetailsServiceProtocol &, Action action) {
            if (!offers)
                return shiftcardrequests::unanswerableOffer();
            return action == Action::AcceptOffer ? offers->acceptOffer(shiftId) : offers->rejectOffer(shiftId);
        });
    card->addButton(Action::AcceptOffer, "Accept", Emphasis::High);
    card->addButton(Action::DeclineOffer, "Decline", Emphasis::Medium);
    return card;
}

ShiftCardViewModel *ShiftCards::offered(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    // As the pre-approved card: the offers service answers the shift's active offer.
    const std::int64_t shiftId = shift ? shift->shiftID : 0;
    // Differs from offeredShift in its kind and in the label of the second button; the action
    // behind that button is the same DeclineOffer.
    auto *card = new RequestCard(Kind::Offered,
        ShiftDetailsCard(ShiftDetailsCard::Kind::offered, date, std::move(shift)), std::move(content), context,
        [shiftId, offers = context.offers](MyScheduleDetailsServiceProtocol &, Action action) {
            if (!offers)
                return shiftcardrequests::unanswerableOffer();
            return action == Action::AcceptOffer ? offers->acceptOffer(shiftId) : offers->rejectOffer(shiftId);
        });
    card->addButton(Action::AcceptOffer, "Accept", Emphasis::High);
    card->addButton(Action::DeclineOffer, "Reject", Emphasis::Medium);
    return card;
}

ShiftCardViewModel *ShiftCards::otherStore(
    Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content content, const ShiftCardContext &context)
{
    // A FlowCard, because switching stores opens a screen and sends nothing.
    auto *card = new FlowCard(Kind::OtherStore,
        ShiftDetailsCard(ShiftDetailsCard::Kind::otherStore, date, std::move(shift)), std::move(content), context);
    card->addButton(Action::SwitchStores, "Switch Stores", Emphasis::High);
    return card;
}

ShiftCardViewModel *ShiftCards::swapInitiator(Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content own,
    ShiftCardViewModel::Content theirs, QString coworker, const ShiftCardContext &context)
{
    // The user cancels through the shift the trade was started from.
    std::optional<std::int64_t> source;
    std::optional<ShiftTradeState> state;
    if (shift) {
        // Source and state are copied from the shift's trade now, so a later change to the trade
        // does not alter what this card cancels.
        if (const auto trade = shift->trade()) {
            state = trade->state;
            if (trade->source)
                source = trade->source->sourceId;
        }
    }
    ShiftCardViewModel::Content whole;
    // The placeholder is not one QString::arg recognises, so it is replaced as ordinary text.
    whole.swappingWith = localized("Swapping with %@").replace(QStringLiteral("%@"), coworker);
    // Shared by both parts, since either may carry the button. The fallback of 0 is not sent:
    // without a source no button is added, and trigger refuses an action that has no button.
    const auto cancel = [source](MyScheduleDetailsServiceProtocol &service, Action) {
        return service.cancelTradeShift(source.value_or(0));
    };
    // The outer card has neither sender nor button; it holds the heading, the parts and the
    // request they run. The shift is copied into all three cards, so it must not be moved here.
    auto *card = new RequestCard(Kind::SwapInitiator,
        ShiftDetailsCard(ShiftDetailsCard::Kind::swapInitiator, date, shift), std::move(whole), context, nullptr);
    auto *ownPart = new RequestCard(Kind::SwapShift,
        ShiftDetailsCard(ShiftDetailsCard::Kind::swapInitiator, date, shift), std::move(own), context, cancel);
    auto *theirPart = new RequestCard(Kind::SwapShift,
        ShiftDetailsCard(ShiftDetailsCard::Kind::swapInitiator, date, shift), std::move(theirs), context, cancel);
    // Which of the two carries Cancel Swap follows the trade's state; without a source nothing can be cancelled.
    using StateKind = ShiftTradeState::Kind;
    // The user's part gets the button while acceptance is pending, or while approval is pending
    // and the state has isIntitiator set. Pending approval without that flag puts it on the
    // coworker's part, and any other state shows none.
    if (source && state) {
        if (state->kind == StateKind::swappedPendingAcceptance
            || (state->kind == StateKind::swappedPendingApproval && state->isIntitiator))
            ownPart->addButton(Action::CancelSwap, "Cancel Swap", Emphasis::Cancel);
        else if (state->kind == StateKind::swappedPendingApproval)
            theirPart->addButton(Action::CancelSwap, "Cancel Swap", Emphasis::Cancel);
    }
    // Each shift of a swap starts folded to its header, its earnings and its button.
    ownPart->setCollapsible();
    theirPart->setCollapsible();
    // The order matters: the part added first is the one left out of otherParts, here the user's
    // own shift.
    card->addPart(ownPart);
    card->addPart(theirPart);
    return card;
}

ShiftCardViewModel *ShiftCards::swapAcceptor(Instant date, ShiftDTOPtr shift, ShiftCardViewModel::Content own,
    std::vector<SwapRequest> requests, QString requester, const ShiftCardContext &context)
{
    ShiftCardViewModel::Content whole;
    // The requester's name is used only for exactly one request; otherwise the heading is general
    // and the names stand on the parts.
    whole.swappingWith = requests.size() == 1 ? localized("Swapping with %@").replace(QStringLiteral("%@"), requester)
                                              : localized("You Have Several Requests");
    auto *card = new RequestCard(Kind::SwapAcceptor,
        ShiftDetailsCard(ShiftDetailsCard::Kind::swapAcceptor, date, shift), std::move(whole), context, nullptr);
    auto *ownPart = new RequestCard(Kind::SwapShift,
        ShiftDetailsCard(ShiftDetailsCard::Kind::swapAcceptor, date, shift), std::move(own), context, nullptr);
    ownPart->setCollapsible();
    // Added before the requests so that it is the first part, and otherParts then holds exactly
    // the requests.
    card->addPart(ownPart);
    for (auto &r : requests) {
        // Both ids are copied out of the loop variable, as the sender runs later, when the request
        // list no longer exists.
        const std::optional<std::int64_t> tradeId = r.tradeId;
        const std::int64_t requesterShiftId = r.requesterShift ? r.requesterShift->shiftID : 0;
        // This part's card holds the coworker's shift, unlike the outer card, which holds the
        // user's own and is the one reloaded afterwards.
        auto *part = new RequestCard(Kind::SwapShift,
            ShiftDetailsCard(ShiftDetailsCard::Kind::swapAcceptor, date, r.requesterShift), std::move(r.content),
            context,
            [tradeId, requesterShiftId](
                MyScheduleDetailsServiceProtocol &service, Action action) -> std::optional<QCoro::Task<void>> {
                // Declining cancels the trade by the coworker's shift, where it was started, while
                // accepting goes by the trade's id. The lambda spells out its return type because
                // its branches return either a task or nothing.
                if (action != Action::AcceptSwap)
                    return service.cancelTradeShift(requesterShiftId);
                // A request whose trade names no target cannot be accepted: nothing goes, the card stays.
                if (!tradeId)
                    return std::nullopt;
                return service.acceptSwap(*tradeId);
            });
        part->addButton(Action::AcceptSwap, "Accept Swap", Emphasis::High);
        part->addButton(Action::DeclineSwap, "Decline Swap", Emphasis::Medium);
        part->setCollapsible();
        card->addPart(part);
    }
    return card;
}

} // namespace kv
