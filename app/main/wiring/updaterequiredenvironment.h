#pragma once

#include "uicore/update/updaterequiredenvironment.h"

namespace kv {

class AppManagerInstance;

/** The update decision over the app manager's server address and the system clock. */
class GraphUpdateRequiredEnvironment final : public UpdateRequiredEnvironment {
public:
    /** `appManagers` lives as long as the graph. */
    explicit GraphUpdateRequiredEnvironment(AppManagerInstance &appManagers);

    [[nodiscard]] QString serverAddress() override;
    [[nodiscard]] QDateTime now() override;

private:
    AppManagerInstance &m_appManagers;
};

} // namespace kv
