/*
 * Moves the approvals module between its screens: each screen method builds a model, pairs a page
 * URL with a borrowed pointer to that model in a HostedView, and passes both to one of two slots,
 * detail or modal. Time-off details open by two paths, a tapped row through openRow and an
 * openDetails action from the store. startFlow has to run before any row opens, because it makes
 * the builder that the photo, time-off and paid editor screens need. A replaced model is deleted
 * later, after the change signal has let QML move to the new page.
 */
#include "approvalscoordinator.h"

#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"

#include "approvaltimeoffdetailsenvironment.h"

#include "approvaldecisionviewmodels.h"
#include "approvalpaidtimeoffeditviewmodel.h"
#include "approvalsmasterviewmodel.h"
#include "approvalsstore.h"

#include "shell/registry/registry.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/photos/photocache.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/appmanager/kvappmanager.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QUrl approvalsPage(const QString &file)
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Approvals/qml/"_s + file);
}

// The models live as long as their screens; QML only borrows them.
QVariant approvalsBorrowed(QObject *object)
{
    // The QML engine can claim a parentless object that an invokable method returns and collect it
    // as garbage. The explicit mark rules that out, since a smart pointer on the C++ side owns the
    // object.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return QVariant::fromValue(object);
}

/** Lets a model go once the page that binds to it has gone. */
void approvalsRelease(std::unique_ptr<QObject> &model)
{
    // release() empties the pointer so that unique_ptr does not delete the object as well.
    // deleteLater waits for the event loop, so a model whose own call led to its replacement is
    // not destroyed while that call is still on the stack.
    if (model)
        model.release()->deleteLater();
}

/** The time-off details over the coordinator that shows them; nothing once it is gone. */
class CoordinatorTimeOffDetailsEnvironment final : public ApprovalTimeOffDetailsEnvironment {
public:
    CoordinatorTimeOffDetailsEnvironment(std::weak_ptr<ApprovalsCoordinator> coordinator,
        TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data)
        : m_coordinator(std::move(coordinator)), m_timeOff(std::move(timeOff)), m_data(std::move(data))
    {
    }

    void showPaidTimeOffEdit() override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showPaidTimeOffEditView(m_timeOff, m_data);
    }
    void showDenyReason() override
    {
        if (const auto coordinator = m_coordinator.lock())
            coordinator->showDenyApprovalReasonView(m_timeOff.id);
    }

private:
    // Weak because the coordinator owns the details model that receives this environment; a shared
    // pointer here would close a cycle and keep both alive.
    std::weak_ptr<ApprovalsCoordinator> m_coordinator;
    TimeOffApprovalsRequestSetDTO m_timeOff;
    std::shared_ptr<const ApprovalsData> m_data;
};

} // namespace

// A shared_ptr must own the coordinator, or weak_from_this() gives an empty pointer and
// shared_from_this() throws. The deleter uses deleteLater, so the last reference may drop inside
// one of the coordinator's own calls.
std::shared_ptr<ApprovalsCoordinator> ApprovalsCoordinator::create(Registry &registry, bool isPad)
{
    return std::shared_ptr<ApprovalsCoordinator>(new ApprovalsCoordinator(registry, isPad),
        [](ApprovalsCoordinator *coordinator) { coordinator->deleteLater(); });
}

ApprovalsCoordinator::ApprovalsCoordinator(Registry &registry, bool isPad)
    : m_registry(registry), m_isPad(isPad), m_store(registry.resolve<ApprovalsStoreProtocol>())
{
}

ApprovalsCoordinator::~ApprovalsCoordinator()
{
    approvalsRelease(m_detailModel);
    approvalsRelease(m_presentedModel);
    // Released by hand because approvalsRelease takes a unique_ptr<QObject> by reference, which a
    // unique_ptr of the concrete type cannot bind to.
    if (m_inboxOwner)
        m_inboxOwner.release()->deleteLater();
}

ScreenRequest::ShowFailure ApprovalsCoordinator::showFailure() const
{
    // Held weakly: the app's presenter goes before a reload still running when the app closes ends.
    const auto presenter = m_registry.resolve<ScreenAlertPresenter>();
    const QPointer<ScreenAlertPresenter> alerts(presenter.get());
    // Captures only the guarded presenter and not `this`, so the callback may outlive the
    // coordinator. It does nothing for a null error or once the presenter is destroyed.
    return [alerts](const std::exception_ptr &error) {
        if (!alerts || !error)
            return;
        // A message the module raises itself may carry its own title ("Oops"); the rest read "Error".
        std::optional<QString> title = localized("Error");
        // An exception_ptr does not reveal its type, so it is rethrown here just to read a title.
        // The alert below still gets the original error.
        try {
            std::rethrow_exception(error);
        } catch (const KVBasicError &basic) {
            if (basic.title())
                title = basic.title();
        } catch (...) {
            // Any other failure keeps the plain title.
        }
        alerts->present(ErrorAlerts::alertFor(error, title));
    };
}

// Passes a weak reference to the coordinator, because the models that receive this context are
// owned by the coordinator's own two slots.
ApprovalDecisionContext ApprovalsCoordinator::context()
{
    return ApprovalDecisionContext{m_registry.resolve<ApprovalsServiceProtocol>(), weak_from_this(), showFailure()};
}

ModuleRootScreen ApprovalsCoordinator::startFlow()
{
    QUrl baseUrl;
    // Without an app manager the base URL stays empty and the builder is made all the same.
    if (const auto manager = m_registry.resolve<KVAppManager>())
        baseUrl = QUrl(manager->baseURL());
    m_builder = std::make_shared<const ApprovalsBuilder>(m_registry.resolve<AuthorizationProtocol>(), baseUrl);
    const auto store = m_store;
    // Handles only openDetails that carries a request. The inbox model has its own subscription
    // for reloadData and timeOffCreated.
    store->subscribe(this, [this](const ApprovalsAction &action) {
        if (action.kind == ApprovalsAction::Kind::openDetails && action.timeOff)
            showTimeOffDetailsView(*action.timeOff, action.approvalsData);
    });

    ApprovalsMasterViewModel::Dependencies deps;
    deps.service = m_registry.resolve<ApprovalsServiceProtocol>();
    deps.builder = m_builder;
    deps.store = store;
    deps.logger = m_registry.resolve<AnalyticsLoggerProtocol>();
    deps.showFailure = showFailure();
    deps.isPad = m_isPad;
    deps.photos = m_registry.resolve<PhotoCache>();
    deps.spinner = m_registry.resolve<SpinnerPresenterProtocol>();
    deps.selectStore = m_registry.resolve<SelectStoreViewModelProtocol>();
    // The inbox model is owned by this coordinator and keeps the openRow callback, so a strong
    // capture would be a cycle.
    const std::weak_ptr<ApprovalsCoordinator> self = weak_from_this();
    deps.openRow = [self](const ApprovalItemType &item, std::shared_ptr<const ApprovalsData> data) {
        if (const auto coordinator = self.lock())
            coordinator->openRow(item, std::move(data));
    };
    // On a second start the old inbox goes through deleteLater; plain assignment to the unique_ptr
    // would delete it at once, while a page may still bind to it.
    if (m_inboxOwner)
        m_inboxOwner.release()->deleteLater();
    m_inboxOwner = std::make_unique<ApprovalsMasterViewModel>(std::move(deps));
    m_inbox = m_inboxOwner.get();

    ModuleRootScreen screen;
    screen.page = approvalsPage(u"ApprovalsModuleScreen.qml"_s);
    screen.properties = {{u"coordinator"_s, approvalsBorrowed(this)}, {u"inbox"_s, approvalsBorrowed(m_inbox.data())}};
    // The screen's shared reference keeps the coordinator alive, and with it the objects that the
    // properties above only borrow.
    screen.keepAlive = shared_from_this();
    return screen;
}

void ApprovalsCoordinator::openRow(const ApprovalItemType &item, std::shared_ptr<const ApprovalsData> data)
{
    // kind() is the index of the payload variant, so the std::get in each branch matches its case.
    // This holds only while the Kind values follow the order of the variant's alternatives.
    switch (item.kind()) {
    case ApprovalItemType::Kind::timeOff:
        showTimeOffDetailsView(std::get<TimeOffApprovalsRequestSetDTO>(item.payload), std::move(data));
        return;
    case ApprovalItemType::Kind::image: {
        // Dereferences `data`, so callers must pass a loaded inbox; selectRow refuses taps before
        // there is one.
        const ApprovalInboxTexts texts = m_builder->rowTexts(item, *data);
        showApprovalImageDetailsView(texts.person, texts.imageUrl, item.keyId());
        return;
    }
    // Trades and availability changes leave the switch and go to the registered opener below.
    case ApprovalItemType::Kind::trade:
    case ApprovalItemType::Kind::vxqAvailability:
        break;
    }
    const auto opener = m_registry.resolve<ApprovalDetailsOpenerProtocol>();
    if (!opener) {
        if (const auto show = showFailure())
            show(std::make_exception_ptr(KVBasicError::genericError(
                localized("The details of this request cannot be opened in this version of the app."), std::nullopt,
                std::nullopt)));
        return;
    }
    if (item.kind() == ApprovalItemType::Kind::vxqAvailability) {
        opener->openAvailabilityChange(
            std::get<AvailabilityEntryDTO>(item.payload), std::move(data), shared_from_this());
        return;
    }
    // Any trade type other than swap opens as a release.
    const auto &trade = std::get<ApprovalTradeDTO>(item.payload);
    if (trade.type == ApprovalTradeType::swap)
        opener->openSwap(trade, std::move(data), shared_from_this());
    else
        opener->openRelease(trade, std::move(data), shared_from_this());
}

void ApprovalsCoordinator::showDetail(HostedView view, std::unique_ptr<QObject> model)
{
    // The page goes first: it binds to the old model until it is replaced.
    std::unique_ptr<QObject> previous = std::move(m_detailModel);
    // View and model are both in place before the signal, so a slot that reads the page or its
    // properties sees a matching pair. An empty view with a null model clears the slot.
    m_detail = std::move(view);
    m_detailModel = std::move(model);
    Q_EMIT detailChanged();
    approvalsRelease(previous);
}

void ApprovalsCoordinator::showModal(HostedView view, std::unique_ptr<QObject> model)
{
    // Same order as in showDetail: the old model outlives the signal that makes QML drop its page.
    std::unique_ptr<QObject> previous = std::move(m_presentedModel);
    m_presented = std::move(view);
    m_presentedModel = std::move(model);
    Q_EMIT presentedChanged();
    approvalsRelease(previous);
}

void ApprovalsCoordinator::dismissModal()
{
    // With nothing presented, no presentedChanged is emitted.
    if (m_presented.page.isEmpty())
        return;
    showModal({}, nullptr);
}

void ApprovalsCoordinator::dismissCurrentDetailsView(bool)
{
    // The tablet's detail column falls back to its placeholder; a phone shows the inbox again.
    showDetail({}, nullptr);
}

// Goes through the store instead of calling the inbox: the inbox model's subscription empties the
// rows and starts the load.
void ApprovalsCoordinator::reloadInbox()
{
    // The store taken when the coordinator was made: a decision that ends as the app closes finds it still.
    if (m_store)
        m_store->send(ApprovalsAction::reloadData());
}

void ApprovalsCoordinator::showApprovalImageDetailsView(QString fullName, QUrl imageUrl, std::int64_t imagePrefId)
{
    auto model = std::make_unique<ApprovalImageDetailsViewModel>(std::move(fullName), std::move(imageUrl), imagePrefId,
        context(), m_registry.resolve<PhotoCache>(), m_registry.resolve<SpinnerPresenterProtocol>());
    // The view is built in its own statement because argument order is unspecified: with
    // model.get() and std::move(model) in one call, the pointer could be read after the move and
    // be null.
    HostedView view{
        approvalsPage(u"ApprovalImageDetailsView.qml"_s), {{u"viewModel"_s, approvalsBorrowed(model.get())}}};
    showDetail(std::move(view), std::move(model));
}

void ApprovalsCoordinator::showTimeOffDetailsView(
    TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data)
{
    ApprovalTimeOffDetailsViewModel::Dependencies deps;
    deps.context = context();
    deps.builder = m_builder;
    // The environment takes copies of `timeOff` and `data` here, before the next statement moves
    // both into the model.
    deps.environment = std::make_shared<CoordinatorTimeOffDetailsEnvironment>(weak_from_this(), timeOff, data);
    auto model
        = std::make_unique<ApprovalTimeOffDetailsViewModel>(std::move(timeOff), std::move(data), std::move(deps));
    model->setSpinner(m_registry.resolve<SpinnerPresenterProtocol>());
    HostedView view{
        approvalsPage(u"ApprovalTimeOffDetailsView.qml"_s), {{u"viewModel"_s, approvalsBorrowed(model.get())}}};
    showDetail(std::move(view), std::move(model));
}

// Uses the modal slot, so the details screen and its model stay in place underneath.
void ApprovalsCoordinator::showPaidTimeOffEditView(
    TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> data)
{
    auto model
        = std::make_unique<ApprovalPaidTimeOffEditViewModel>(std::move(timeOff), std::move(data), m_builder, context());
    model->setSpinner(m_registry.resolve<SpinnerPresenterProtocol>());
    HostedView view{
        approvalsPage(u"ApprovalPaidTimeOffEditView.qml"_s), {{u"viewModel"_s, approvalsBorrowed(model.get())}}};
    showModal(std::move(view), std::move(model));
}

void ApprovalsCoordinator::showDenyApprovalReasonView(std::int64_t timeOffId)
{
    auto model = std::make_unique<DenyApprovalTimeOffReasonViewModel>(timeOffId, context());
    model->setSpinner(m_registry.resolve<SpinnerPresenterProtocol>());
    HostedView view{approvalsPage(u"DenyApprovalReasonView.qml"_s), {{u"viewModel"_s, approvalsBorrowed(model.get())}}};
    showModal(std::move(view), std::move(model));
}

} // namespace kv
