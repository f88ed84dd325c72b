/*
 * Pairs each trade screen's page with the view model that drives it and passes the pair to the
 * schedule. The factory half builds models from one shared set of services, and missing shifts or
 * a missing session give either an empty result or a screen with less on it. The adapter half
 * calls the factory, turns its results into the protocol's flow type and links a presented model's
 * signals to the caller's hooks. A flow is therefore built first and followed afterwards, and
 * choosing a swap candidate builds the request step from inside that link. The registration at the
 * end makes the adapter resolvable by its protocol.
 */
#include "tradeflowfactory.h"

#include "shifttraderequests.h"
#include "tradesregistrations.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/daydetails/shiftoverlaps.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shiftitemtype.h"
#include "myschedule/shifttradeservice.h"

#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"

#include "services/estimatedearingsservice.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"

#include <QCoro/QCoroTask>

namespace kv {

TradeFlowFactory::TradeFlowFactory(Dependencies deps) : m_deps(std::move(deps))
{
}

QUrl TradeFlowFactory::page(const QString &file)
{
    // The name is appended as it stands, so it must match a page of the module exactly; a wrong
    // name still compiles and shows only when the page is loaded.
    return QUrl(QStringLiteral("qrc:/qt/qml/Kelvaro/Trades/qml/") + file);
}

QString TradeFlowFactory::timeZoneName() const
{
    // Without a session the name is empty, which olderReleaseModal takes as the sign to build
    // nothing.
    return m_deps.auth ? m_deps.auth->clientTimeZoneName() : QString();
}

TradeCardDependencies TradeFlowFactory::cardDependencies() const
{
    // Only the requests and the store are given here. The design flag keeps its default, and
    // pendingTradeCard sets it on its own copy.
    return TradeCardDependencies{m_deps.requests, m_deps.store};
}

AnalyticsEventLogger::LoggerSource TradeFlowFactory::analyticsSource() const
{
    // The source holds its own reference to the logger, so a model can go on using it after this
    // factory is gone.
    return [logger = m_deps.analytics] { return logger; };
}

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace tradeflowoverlaps {

// The banner's title from the user's shifts of the day as the server has them; empty when none overlaps.
QCoro::Task<QString> serverOverlapTitle(std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps, ShiftDTOPtr taken,
    std::vector<ShiftDTOPtr> excluded, QString zone)
{
    // The parameters are taken by value because the coroutine's frame has to keep them across the
    // wait; references could dangle once the caller has returned. The zone is needed only after
    // the answer arrives.
    auto load = overlaps->getOverlap(std::move(taken), std::move(excluded));
    const auto overlap = co_await std::move(load);
    QString title = overlap ? ShiftOverlaps::bannerTitle(*overlap, zone) : QString();
    co_return title;
}

} // namespace tradeflowoverlaps

// Hands the model a function that starts the check instead of starting it here. A missing session,
// service or shift returns early, and the flow opens without a check.
void TradeFlowFactory::showOverlap(
    TradeFlowModel &model, const ShiftDTOPtr &taken, const ShiftDTOPtr &given, bool quietFailure) const
{
    // Without the server's day there is nothing to tell the shift taken against.
    if (!m_deps.auth || !m_deps.overlaps || !taken)
        return;
    // Holds at most one shift: a pick-up passes no given shift and leaves the list empty, a swap
    // puts the user's own shift in it.
    std::vector<ShiftDTOPtr> excluded;
    if (given)
        excluded.push_back(given);
    // The captures are copies, so the check needs neither this factory nor the caller's pointers
    // to stay alive. The zone is read now, not when the check runs.
    model.checkOverlap([overlaps = m_deps.overlaps, taken, excluded = std::move(excluded),
                           zone = m_deps.auth->clientTimeZoneName(), quietFailure] {
        // The captured values are copied into the call, not moved, so the function could run again
        // with the same input.
        auto title = tradeflowoverlaps::serverOverlapTitle(overlaps, taken, excluded, zone);
        // A quiet check goes through settle with an empty title to fall back on, and an empty
        // title means no banner. The explicit move is needed because a conditional expression does
        // not move a local by itself and a task cannot be copied.
        return quietFailure ? settle(std::move(title), QString()) : std::move(title);
    });
}

TradeFlowFactory::Flow TradeFlowFactory::releaseFlow(MyScheduleReleaseShiftViewModel::Info info, bool isNewDesign) const
{
    // The screen prices its own copy: the day's records stay as their list loaded them.
    if (info.shift)
        info.shift = info.shift->makeCopy();
    // The model gets the design flag as well as the page choice below, so both must come from the
    // same isNewDesign.
    auto model = std::make_unique<MyScheduleReleaseShiftViewModel>(std::move(info),
        MyScheduleReleaseShiftViewModel::Dependencies{
            m_deps.auth, m_deps.requests, m_deps.store, isNewDesign, m_deps.earnings});
    return {
        page(isNewDesign ? QStringLiteral("ReleaseShiftView.qml") : QStringLiteral("MyScheduleReleaseShiftView.qml")),
        std::move(model)};
}

// Unlike the release and swap flows this one makes no copy: the model shares the caller's shift
// record. Both designs use the same page, and the flag reaches only the model.
TradeFlowFactory::Flow TradeFlowFactory::pickupFlow(ShiftDTOPtr shift, QString title, bool isNewDesign) const
{
    // An open house shift is counted when its pick-up opens; released and offered shifts are not.
    if (shift && shift->house && !shift->offered)
        AnalyticsEventLogger(analyticsSource()).logSelectedOpenHouseShiftEvent();
    // A second pointer is kept because shift is moved into the model before the overlap check
    // needs it.
    const ShiftDTOPtr taken = shift;
    // The reason screen names the shift taken: its day and its times, end times as the user may see them.
    QString day;
    // Day and times both stay empty without a shift or a session, and the model is then given the
    // empty strings.
    QString times;
    if (shift && m_deps.auth) {
        const QString zone = m_deps.auth->clientTimeZoneName();
        // The day comes from the start of the interval, so a shift from 22:00 to 06:00 is named by
        // the day it begins. Without an interval the day stays empty, while the times are still
        // asked for.
        if (const auto interval = ShiftItemType::duration(*shift, zone))
            day = weekMonthShortFormatter(zone).string(interval->first);
        times
            = ShiftItemType::durationInfo(*shift, zone, m_deps.auth->hasEmployeePermission(KV_PERM::showShiftEndTimes));
    }
    auto model = std::make_unique<MySchedulePickupViewModel>(
        std::move(shift), std::move(title), cardDependencies(), isNewDesign);
    // Nothing is given away in a pick-up, so no shift is excluded. The check is not quiet, so its
    // failure reaches the model.
    showOverlap(*model, taken, nullptr);
    model->setShiftTimes(day, times);
    return {page(QStringLiteral("PickupShiftReasonView.qml")), std::move(model)};
}

TradeFlowFactory::Flow TradeFlowFactory::swapFlow(ShiftDTOPtr shift, std::map<std::int64_t, QString> employeeNames,
    bool isNewDesign, std::vector<std::shared_ptr<const JobDTO>> jobs, std::map<std::int64_t, QString> dayPartNames,
    QString scheduleName) const
{
    // The flow prices its own copy: the day's records stay as their list loaded them.
    if (shift)
        shift = shift->makeCopy();
    // The name maps and the jobs are moved into the model, which follow later asks for the names
    // and job texts of the request step.
    auto model = std::make_unique<MyScheduleSwapWithViewModel>(std::move(shift),
        MyScheduleSwapWithViewModel::Dependencies{m_deps.auth, m_deps.requests, m_deps.store, std::move(employeeNames),
            std::move(jobs), std::move(dayPartNames), std::move(scheduleName), m_deps.earnings});
    // The dependencies carry no design flag here, so it is set separately. It must be set before
    // the flow is returned, since follow reads it back to choose the design of the request step.
    model->setNewDesign(isNewDesign);
    return {page(isNewDesign ? QStringLiteral("SwapShiftView.qml") : QStringLiteral("MyScheduleSwapWithView.qml")),
        std::move(model)};
}

TradeFlowFactory::Flow TradeFlowFactory::swapReasonFlow(ShiftDTOPtr myShift, ShiftDTOPtr swapShift,
    QString swappingWithName, bool isNewDesign, QString myShiftDayPart, QString swapShiftDayPart) const
{
    // Fills the first five fields of the info by position and leaves the job texts at their
    // defaults; follow passes those two as well. The braces with one flag select the two-argument
    // overload.
    return swapReasonFlow({std::move(myShift), std::move(swapShift), std::move(swappingWithName),
                              std::move(myShiftDayPart), std::move(swapShiftDayPart)},
        isNewDesign);
}

TradeFlowFactory::Flow TradeFlowFactory::swapReasonFlow(
    MyScheduleSwapWithReasonViewModel::Info info, bool isNewDesign) const
{
    // The shift given away no longer counts against the one taken; a check that fails leaves the swap as it is.
    const ShiftDTOPtr taken = info.swapShift;
    // Both pointers are read before info is moved into the model. For example, when a 9:00 to
    // 17:00 shift is given for one from 12:00 to 20:00 on the same day, the first is excluded, or
    // the swap would be reported as overlapping with itself.
    const ShiftDTOPtr given = info.myShift;
    auto model = std::make_unique<MyScheduleSwapWithReasonViewModel>(std::move(info),
        MyScheduleSwapWithReasonViewModel::Dependencies{m_deps.auth, m_deps.requests, m_deps.store, isNewDesign});
    showOverlap(*model, taken, given, true);
    return {page(isNewDesign ? QStringLiteral("SwapShiftReasonView.qml")
                             : QStringLiteral("MyScheduleSwapWithReasonView.qml")),
        std::move(model)};
}

TradeFlowFactory::Flow TradeFlowFactory::releaseModal(ShiftReleaseVM record) const
{
    auto helper = std::make_unique<ShiftTradesHelper>(std::move(record),
        ShiftTradesHelper::Dependencies{
            m_deps.auth, m_deps.requests, m_deps.store, analyticsSource(), m_deps.tradeService});
    // The data source is prepared before the helper is handed over, so the page does not have to
    // ask for it.
    helper->prepareDataSource();
    return {page(QStringLiteral("ShiftReleaseModal.qml")), std::move(helper)};
}

std::optional<ShiftReleaseVM> TradeFlowFactory::releaseRecord(const MyScheduleReleaseShiftViewModel::Info &info) const
{
    // The session is needed for the cost text and the zone below, so its absence gives no record,
    // just as a missing shift does.
    if (!info.shift || !m_deps.auth)
        return std::nullopt;
    const ShiftDTO &shift = *info.shift;
    const JobDTO *job = info.job.get();
    try {
        // The job may be missing: the name is then passed as none, and the builder's calls get a
        // null job.
        return generateReleaseVM(shift, info.dayPartName, job ? std::optional(job->name) : std::nullopt,
            MyScheduleInfoBuilder::locationName(shift, job),
            MyScheduleInfoBuilder(m_deps.auth).jobCostInfo(shift, job, info.scheduleName),
            m_deps.auth->clientTimeZoneName());
    } catch (const ShiftReleaseRecordError &) {
        // Only the record error becomes an empty result; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

TradeFlowFactory::Flow TradeFlowFactory::coworkerPicker(
    std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId) const
{
    // The earlier choice, if there is one, goes in with the shift's id. The new choice is read
    // back from the model through pickedCoworker.
    return {page(QStringLiteral("ReleaseSelectEmployeeView.qml")),
        std::make_unique<ReleaseSelectEmployeeViewModel>(
            shiftId, selectedEmployeeId, m_deps.tradeService, analyticsSource())};
}

std::optional<TradeFlowFactory::Flow> TradeFlowFactory::releaseOnboarding() const
{
    // The session is tested first because shouldShow takes it by reference.
    if (!m_deps.auth || !DirectReleaseOnboardingViewModel::shouldShow(*m_deps.auth))
        return std::nullopt;
    return Flow{page(QStringLiteral("DirectReleaseOnboardingView.qml")),
        std::make_unique<DirectReleaseOnboardingViewModel>(analyticsSource())};
}

namespace {

// The panel is filled by position: the title is third and the status text sixth. Exchanging them
// would still compile, as both are strings.
TradeShiftPanel pendingTradePanel(
    const MyScheduleTradeFlowsProtocol::PendingTradeShift &shift, QString title, QString statusText)
{
    return {
        shift.dateTitle, shift.dayPartName, std::move(title), shift.timeInterval, shift.jobInfo, std::move(statusText)};
}

} // namespace

// Builds one of four cards. Both cancel kinds return from inside the switch, while the swap kinds
// leave it to share the status and the user's own panel. An empty flow, with no model, means that
// a needed shift is missing.
TradeFlowFactory::Flow TradeFlowFactory::pendingTradeCard(MyScheduleTradeFlowsProtocol::PendingTrade trade) const
{
    using Kind = MyScheduleTradeFlowsProtocol::PendingTrade::Kind;
    const ShiftDTOPtr own = trade.own.shift;
    if (!own)
        return {};
    TradeCardDependencies deps = cardDependencies();
    // Set on a local copy, so the models made by cancelReleaseModel and its siblings keep the
    // default design.
    deps.classicDesign = true;
    const QString myShift = localized("My Shift");
    switch (trade.kind) {
    case Kind::cancelRelease: {
        auto model = std::make_unique<MyScheduleCancelReleaseViewModel>(own, deps);
        model->setPanels(pendingTradePanel(trade.own, myShift, localized("Shift Released (Not Picked Up)")));
        return {page(QStringLiteral("MyScheduleCancelReleaseView.qml")), std::move(model)};
    }
    case Kind::cancelPickup: {
        auto model = std::make_unique<MyScheduleCancelPickupViewModel>(own, deps);
        // The panel is titled with the owner's name, since the shift being picked up is shown as
        // another person's; a release is titled as the user's own.
        model->setPanels(
            pendingTradePanel(trade.own, trade.own.ownerName, localized("Shift Pickup (Pending Approval)")));
        return {page(QStringLiteral("MyScheduleCancelPickupView.qml")), std::move(model)};
    }
    case Kind::swapInitiator:
    case Kind::swapAcceptor:
        break;
    }
    // Both sides of a swap carry the status of the user's shift; each request asked of the user waits for them.
    const auto status = MyScheduleInfoBuilder::swappingShiftStatusInfo(*own);
    // A shift without a swap status gives an empty text, and the card is still built.
    const QString ownStatus = status ? status->statusText : QString();
    const TradeShiftPanel ownPanel = pendingTradePanel(trade.own, myShift, ownStatus);
    if (trade.kind == Kind::swapInitiator) {
        // An initiated swap uses only the first of the other shifts; further entries are not
        // looked at.
        if (trade.others.empty() || !trade.others.front().shift)
            return {};
        const auto &theirs = trade.others.front();
        auto model = std::make_unique<MyScheduleSwapInitiatorViewModel>(own, deps);
        model->setPanels(ownPanel, pendingTradePanel(theirs, theirs.ownerName, ownStatus));
        return {page(QStringLiteral("MyScheduleSwapInitiatorView.qml")), std::move(model)};
    }
    auto list = std::make_unique<MyScheduleSwapAcceptorListViewModel>(deps.store);
    list->setPanels(ownPanel);
    for (const auto &theirs : trade.others) {
        // An entry without a shift is skipped and does not end the list: of three entries with the
        // second lacking its shift, two requests are added.
        if (!theirs.shift)
            continue;
        // The coworker's shift comes first and the user's second, and the panels below follow the
        // same order. The initiator's card puts the user's panel first instead.
        auto request = std::make_unique<MyScheduleSwapAcceptorViewModel>(theirs.shift, own, deps);
        request->setPanels(
            pendingTradePanel(theirs, theirs.ownerName, localized("Shift Swap (Pending Accept)")), ownPanel);
        list->addRequest(std::move(request));
    }
    // Tested after the loop, so it covers both a trade with no other entries and one whose entries
    // all lack a shift.
    if (list->requests().isEmpty())
        return {};
    return {page(QStringLiteral("MyScheduleSwapAcceptorView.qml")), std::move(list)};
}

// This and the three methods after it return a bare model without a page or panels, for day
// details that show the card themselves.
std::unique_ptr<MyScheduleCancelReleaseViewModel> TradeFlowFactory::cancelReleaseModel(ShiftDTOPtr shift) const
{
    return std::make_unique<MyScheduleCancelReleaseViewModel>(std::move(shift), cardDependencies());
}

std::unique_ptr<MyScheduleCancelPickupViewModel> TradeFlowFactory::cancelPickupModel(ShiftDTOPtr shift) const
{
    return std::make_unique<MyScheduleCancelPickupViewModel>(std::move(shift), cardDependencies());
}

std::unique_ptr<MyScheduleSwapAcceptorViewModel> TradeFlowFactory::swapAcceptorModel(
    ShiftDTOPtr coworkerShift, ShiftDTOPtr ownShift) const
{
    return std::make_unique<MyScheduleSwapAcceptorViewModel>(
        std::move(coworkerShift), std::move(ownShift), cardDependencies());
}

std::unique_ptr<MyScheduleSwapInitiatorViewModel> TradeFlowFactory::swapInitiatorModel(ShiftDTOPtr ownShift) const
{
    return std::make_unique<MyScheduleSwapInitiatorViewModel>(std::move(ownShift), cardDependencies());
}

namespace {

TradeFlows::Flow asProtocolFlow(TradeFlowFactory::Flow flow)
{
    // Ownership passes from one pointer to the other without a gap, and the caller must then
    // delete the model through QObject, whose destructor is virtual. An empty flow stays empty, as
    // releasing a null pointer gives null.
    return {flow.page, std::unique_ptr<QObject>(flow.model.release())};
}

} // namespace

TradeFlows::Flow TradeFlows::releaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
    QString timeInterval, std::shared_ptr<const JobDTO> job, bool isNewDesign)
{
    // Both designs release through their own release screen over the one release model.
    return asProtocolFlow(m_factory.releaseFlow(
        {std::move(shift), std::move(dayPartName), std::move(scheduleName), std::move(timeInterval), std::move(job)},
        isNewDesign));
}

TradeFlows::Flow TradeFlows::pendingTradeCard(PendingTrade trade)
{
    return asProtocolFlow(m_factory.pendingTradeCard(std::move(trade)));
}

TradeFlows::Flow TradeFlows::olderReleaseModal(const older::Shift &shift, const QString &dayPartName)
{
    const QString zone = m_factory.timeZoneName();
    // Stops before the shift's times are read, since they mean nothing without a zone.
    if (zone.isEmpty())
        return {};
    try {
        // Both the record and the modal are built inside the try, so a record error from either
        // gives an empty flow.
        return asProtocolFlow(m_factory.releaseModal(generateReleaseVM(shift, dayPartName, zone)));
    } catch (const ShiftReleaseRecordError &) {
        return {};
    }
}

TradeFlows::Flow TradeFlows::releaseOnboarding()
{
    auto sheet = m_factory.releaseOnboarding();
    // The protocol has no optional here, so a sheet that is not to be shown becomes a flow without
    // a model.
    return sheet ? asProtocolFlow(std::move(*sheet)) : Flow{};
}

TradeFlows::Flow TradeFlows::coworkerPicker(std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId)
{
    return asProtocolFlow(m_factory.coworkerPicker(shiftId, selectedEmployeeId));
}

std::optional<std::pair<std::int64_t, QString>> TradeFlows::pickedCoworker(const QObject *picker)
{
    // The cast gives null for a null picker or one of another type, and both end as no choice, the
    // same as a picker with nothing selected.
    const auto *model = qobject_cast<const ReleaseSelectEmployeeViewModel *>(picker);
    const auto employee = model ? model->selectedEmployee() : std::nullopt;
    if (!employee)
        return std::nullopt;
    return std::pair{employee->id, employee->fullName};
}

TradeFlows::Flow TradeFlows::pickupFlow(std::shared_ptr<ShiftDTO> shift, QString title, bool isNewDesign)
{
    return asProtocolFlow(m_factory.pickupFlow(std::move(shift), std::move(title), isNewDesign));
}

TradeFlows::Flow TradeFlows::swapFlow(std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames,
    bool isNewDesign, std::vector<std::shared_ptr<const JobDTO>> jobs, std::map<std::int64_t, QString> dayPartNames,
    QString scheduleName)
{
    return asProtocolFlow(m_factory.swapFlow(std::move(shift), std::move(employeeNames), isNewDesign, std::move(jobs),
        std::move(dayPartNames), std::move(scheduleName)));
}

// Links a model to the hooks with context as the receiver, so the connections end when either
// object is destroyed. The lambdas share ownership of the hooks and keep them alive until then.
void TradeFlows::follow(QObject *model, QObject *context, std::shared_ptr<Hooks> hooks)
{
    auto *flow = qobject_cast<TradeFlowModel *>(model);
    if (!flow)
        return;
    auto *onboarding = qobject_cast<DirectReleaseOnboardingViewModel *>(model);
    // Looked at once, now, so the continuation must be set before follow is called. A sheet
    // without one is linked like an ordinary flow below.
    if (onboarding && onboarding->hasThen()) {
        // However the sheet goes, the release it stood before takes its place.
        QObject::connect(onboarding, &TradeFlowModel::closeRequested, context, [onboarding, hooks] {
            // When a continuation is taken, its flow goes to next and closed is not called;
            // otherwise the close is reported as usual.
            auto then = onboarding->takeThen();
            if (then)
                hooks->next(then());
            else
                hooks->closed();
        });
        return;
    }
    QObject::connect(flow, &TradeFlowModel::closeRequested, context, [hooks] { hooks->closed(); });
    QObject::connect(flow, &TradeFlowModel::succeeded, context, [hooks] { hooks->succeeded(); });
    // Only the candidates' screen has a further step; other flows are complete with the two
    // connections above.
    auto *candidates = qobject_cast<MyScheduleSwapWithViewModel *>(model);
    if (!candidates)
        return;
    // The request step comes over the candidates once one is chosen; its Back returns to them.
    QObject::connect(candidates, &MyScheduleSwapWithViewModel::candidateChosen, context,
        [factory = m_factory, candidates, hooks](const ShiftDTOPtr &swapShift) {
            // The info is filled by position, each text for the user's shift coming before its
            // counterpart for the chosen one. The chosen shift is dereferenced, so the signal has
            // to carry one. The factory is captured by copy and does not depend on this object's
            // lifetime.
            hooks->push(asProtocolFlow(factory.swapReasonFlow(
                {candidates->shift(), swapShift, candidates->ownerName(*swapShift), candidates->myShiftDayPart(),
                    candidates->dayPartName(*swapShift), candidates->myShiftJobInfo(), candidates->jobInfo(*swapShift)},
                candidates->isNewDesign())));
        });
}

void registerTradesModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    // The network is captured by value because the function runs at resolution, possibly after
    // this registration has returned.
    registry.registerService<ShiftTradeRequests, ShiftTradeRequestsProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ShiftTradeRequests>(network, r.resolve<AuthCacheLayer>());
        });
    registry.registerService<TradeFlows, MyScheduleTradeFlowsProtocol>(Scope::graph, [](Resolver &r) {
        // The services are resolved when the flows are built, not at registration. Their order
        // must match the fields of Dependencies, which are filled by position.
        return std::make_shared<TradeFlows>(TradeFlowFactory({r.resolve<AuthorizationProtocol>(),
            r.resolve<ShiftTradeRequestsProtocol>(), r.resolve<MyScheduleStoreProtocol>(),
            r.resolve<ShiftTradeServiceProtocol>(), r.resolve<AnalyticsLoggerProtocol>(),
            r.resolve<EstimatedEaringsServiceProtocol>(), r.resolve<ShiftOverlapsServiceProtocol>()}));
    });
}

} // namespace kv
