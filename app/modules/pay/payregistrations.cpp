/*
 * Connects the pay module to the rest of the app by giving the registry and the coordinator
 * factory the lambdas that build its parts. The services are looked up later by type, for instance
 * by the screen builders, while the coordinator is filed under its module key. The factories take
 * their own dependencies from the resolver passed to them, so the session and the shifts layer
 * need not be at hand while registering.
 */
#include "payregistrations.h"

#include "zantobannerenvironment.h"
#include "mypaymodalenvironment.h"
#include "mypaydays.h"
#include "mypaymenupage.h"
#include "mypayservice.h"
#include "zantoapplinker.h"

#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The side menu's My Pay page: a new one each time the module opens. */
class MyPayMenuCoordinator final : public ModuleCoordinator {
public:
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        return moduleRootScreen(
            u"qrc:/qt/qml/Kelvaro/Pay/qml/MyPayMenuScreen.qml"_s, new MyPayMenuPage(), u"viewModel"_s);
    }
};

} // namespace

MyPayModalEnvironment::~MyPayModalEnvironment() = default;

ZantoBannerEnvironment::~ZantoBannerEnvironment() = default;

void registerPayModule(ModuleContext &context)
{
    CoordinatorFactory &factory = context.coordinators;
    Registry &registry = context.registry;
    const std::shared_ptr<KeychainBackend> &keychain = context.services.keychainBackend;
    // The keychain pointer is captured as a copy, so the factory does not depend on `context`
    // after this function returns. A null pointer is passed on as it is, and the linker then skips
    // the token.
    registry.registerService<ZantoAppLinker>(Registry::Scope::application, [keychain](Resolver &) {
        // The result of openUrl matters: false makes the linker go on from the app's link to the
        // store page.
        return std::make_shared<ZantoAppLinker>(
            keychain, [](const QUrl &url) { return QDesktopServices::openUrl(url); });
    });
    // The pay week's days from the day the caller shows (none: today), and its earnings, new for each screen.
    registry.registerServiceWithArgument<MyPayDaysBuilder, std::optional<Instant>, MyPayDaysBuilderProtocol>(
        [](Resolver &r, const std::optional<Instant> &currentDate) {
            return std::make_shared<MyPayDaysBuilder>(currentDate, r.resolve<AuthorizationProtocol>());
        });
    registry.registerService<MyPayService, MyPayServiceProtocol>(Registry::Scope::graph, [](Resolver &r) {
        return std::make_shared<MyPayService>(r.resolve<AuthorizationProtocol>(), r.resolve<ShiftsCacheLayer>());
    });
    factory.registerCoordinator(AppModule::myPay, [] { return std::make_shared<MyPayMenuCoordinator>(); });
}

} // namespace kv
