#include "payregistrations.h"

#include "mypaymenupage.h"
#include "zantoapplinker.h"

#include "mobilecore/session/appmodule.h"
#include "shell/registry/coordinatorfactory.h"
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

void registerPayCoordinator(CoordinatorFactory &factory, Registry &registry, std::shared_ptr<KeychainBackend> keychain)
{
    registry.registerService<ZantoAppLinker>(Registry::Scope::application, [keychain](Resolver &) {
        return std::make_shared<ZantoAppLinker>(
            keychain, [](const QUrl &url) { return QDesktopServices::openUrl(url); });
    });
    factory.registerCoordinator(AppModule::myPay, [] { return std::make_shared<MyPayMenuCoordinator>(); });
}

} // namespace kv
