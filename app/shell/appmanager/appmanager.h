#pragma once

#include "shell/appmanager/modulemenuitem.h"

#include <QString>

#include <memory>
#include <vector>

namespace kv {

class KVAppManager;

/** What the newer code asks of the app manager. */
class AppManagerProtocol {
public:
    virtual ~AppManagerProtocol();
    [[nodiscard]] virtual QString kelvaroServiceURL() const = 0;
    [[nodiscard]] virtual QString baseWebViewURL() const = 0;
    [[nodiscard]] virtual QString bundleId() const = 0;
    [[nodiscard]] virtual std::vector<ModuleMenuItem> menuItems() const = 0;
};

/** The newer code's view of the app manager it was made with. */
class AppManager final : public AppManagerProtocol {
public:
    explicit AppManager(std::shared_ptr<KVAppManager> appManager);

    [[nodiscard]] QString kelvaroServiceURL() const override;
    [[nodiscard]] QString baseWebViewURL() const override;
    [[nodiscard]] QString bundleId() const override;
    [[nodiscard]] std::vector<ModuleMenuItem> menuItems() const override;

private:
    std::shared_ptr<KVAppManager> m_appManager;
};

} // namespace kv
