/*
 * Builds the pay screens and the banner's actions from what the registry resolves, pairing each
 * QML page with its model. Three of the builders return their result at once. The earnings modal
 * takes another path: its dependencies are gathered into one value, a coroutine loads the week,
 * and only then is the model made and handed to the environment. What the modal needs later is
 * captured by value, since the registry reference is used only while these functions run.
 */
#include "payscreens.h"

#include "mypaydays.h"
#include "mypaymodalenvironment.h"
#include "mypayservice.h"
#include "mypayhelper.h"
#include "mypaymodalviewmodel.h"
#include "mypayviewmodel.h"
#include "zantodetail.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/registry.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// All that the load still needs once loadMyPayModal() has returned, owned here so that the
// coroutine refers to nothing of its caller.
struct MyPayModalLoad {
    std::unique_ptr<MyPayHelper> helper;
    Instant start;
    Instant end;
    std::shared_ptr<AnalyticsLoggerProtocol> logger;
    MyPayModalViewModel::EventLog eventLog;
    std::shared_ptr<MyPayModalEnvironment> environment;
};

// Takes its argument by value so that it lives in the coroutine's frame; a reference would dangle
// after the first suspension.
QCoro::Task<void> runMyPayModalLoad(MyPayModalLoad load)
{
    try {
        auto week = load.helper->loadMyPay(load.start, load.end);
        co_await std::move(week);
    } catch (...) {
        // Called inside the handler because std::current_exception() is null once the handler has
        // been left.
        load.environment->showFailure(std::current_exception());
        co_return;
    }
    // The model receives the same helper that did the loading. Its close callback holds the
    // environment itself, not `load`, which ends with this coroutine.
    auto model = std::make_unique<MyPayModalViewModel>(
        std::move(load.helper), load.start, load.end, std::move(load.logger),
        [environment = load.environment] { environment->close(); }, load.eventLog);
    load.environment->present({QUrl(u"qrc:/qt/qml/Kelvaro/Pay/qml/MyPayModal.qml"_s), std::move(model)});
    // Logged after presenting, so a failed load is not counted as an opening. The model was given
    // a copy of the log, which leaves this one usable.
    if (load.eventLog)
        load.eventLog(u"MyPayOpenEvent"_s, {{u"Source"_s, u"My Schedule"_s}});
}

} // namespace

PayScreen makeMyPayScreen(Registry &registry, Instant date, std::function<void()> close)
{
    // The argument type is spelled out because the builder is registered under
    // std::optional<Instant>, while `date` is a plain Instant.
    auto builder = registry.resolve<MyPayDaysBuilderProtocol, std::optional<Instant>>(date);
    auto service = registry.resolve<MyPayServiceProtocol>();
    return {QUrl(u"qrc:/qt/qml/Kelvaro/Pay/qml/MyPayView.qml"_s),
        std::make_unique<MyPayViewModel>(
            std::move(builder), std::move(service), std::move(close), registry.resolve<SpinnerPresenterProtocol>())};
}

// Returns without waiting for the week: the QCoro task is discarded on purpose and runs on,
// reporting through `environment` alone.
void loadMyPayModal(Registry &registry, Instant date, std::shared_ptr<MyPayModalEnvironment> environment)
{
    const auto auth = registry.resolve<AuthorizationProtocol>();
    const auto start = auth->workWeekStart(date).value_or(date);
    // Held weakly so that an open modal does not keep the session layer alive; once the layer is
    // gone, the helper is told there is no client info.
    const std::weak_ptr<AuthCacheLayer> session = registry.resolve<AuthCacheLayer>();
    MyPayModalLoad load;
    load.helper = std::make_unique<MyPayHelper>(
        [session]() -> std::optional<ClientInfoDTO> {
            const auto layer = session.lock();
            return layer ? layer->clientInfo() : std::nullopt;
        },
        registry.resolve<ShiftsCacheLayer>());
    load.start = start;
    // Six days are added because both ends count: a week starting on the 3rd ends on the 9th,
    // seven days in all. If the date cannot be worked out, the end falls back to the start.
    load.end = clientCalendar(auth->clientTimeZoneName()).adding(CalendarComponent::day, 6, start).value_or(start);
    load.logger = registry.resolve<AnalyticsLoggerProtocol>();
    // Without a manager the log stays empty, which is why it is tested before each call here. The
    // weak pointer is locked again for every event, as the manager may go while the modal is open.
    if (const std::weak_ptr<KVAppManager> manager = registry.resolve<KVAppManager>(); !manager.expired())
        load.eventLog = [manager](const QString &event, const AnalyticsProperties &parameters) {
            if (const auto current = manager.lock())
                current->logEvent(event, parameters);
        };
    load.environment = std::move(environment);
    (void)runMyPayModalLoad(std::move(load));
}

std::shared_ptr<ZantoBannerActions> makeZantoBannerActions(
    Registry &registry, std::shared_ptr<ZantoBannerEnvironment> environment)
{
    ZantoBannerActions::Dependencies deps;
    deps.logger = registry.resolve<AnalyticsLoggerProtocol>();
    deps.linker = registry.resolve<ZantoAppLinker>();
    deps.environment = std::move(environment);
    return std::make_shared<ZantoBannerActions>(std::move(deps));
}

PayScreen makeZantoDetailScreen(Registry &registry, ZantoOrganizationConfigDTO config, std::function<void()> dismiss)
{
    ZantoBannerDetailViewModel::Dependencies deps;
    deps.logger = registry.resolve<AnalyticsLoggerProtocol>();
    deps.linker = registry.resolve<ZantoAppLinker>();
    deps.dismiss = std::move(dismiss);
    return {QUrl(u"qrc:/qt/qml/Kelvaro/Pay/qml/ZantoBannerDetailView.qml"_s),
        std::make_unique<ZantoBannerDetailViewModel>(std::move(config), std::move(deps))};
}

} // namespace kv
