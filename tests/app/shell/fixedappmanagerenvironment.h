#pragma once

#include "shell/appmanager/appmanagerenvironment.h"

#include <set>

namespace kv::test {

/** The session's modules as a test lists them, and the shared suite it gives (none by default). */
class FixedAppManagerEnvironment final : public AppManagerEnvironment {
public:
    explicit FixedAppManagerEnvironment(std::set<AppModule> modules = {}, DefaultsStore *suite = nullptr)
        : enabled(std::move(modules)), group(suite)
    {
    }

    bool isModuleEnabled(AppModule module) override { return everyModule || enabled.count(module) != 0; }
    DefaultsStore *groupDefaults() override { return group; }

    std::set<AppModule> enabled;
    /** Every module counts as enabled, listed or not. */
    bool everyModule = false;
    DefaultsStore *group;
};

} // namespace kv::test
