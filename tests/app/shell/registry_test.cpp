/*
 * Pins down how the registry finds, shares and replaces instances, and how the coordinator factory
 * decides which modules get a first screen. The registry tests register small local types through
 * a fill function and judge sharing by comparing pointers and counting factory calls. The factory
 * tests use a fake coordinator with a fixed root screen and set registered modules beside
 * unregistered ones.
 */
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/registry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

struct StoreProtocol {
    virtual ~StoreProtocol() = default;
};
struct Store final : StoreProtocol {};

struct ServiceProtocol {
    virtual ~ServiceProtocol() = default;
};
// Receives its store through the constructor, so a test can see which instance the registry passed
// into a nested resolution.
struct Service final : ServiceProtocol {
    explicit Service(std::shared_ptr<StoreProtocol> s) : store(std::move(s)) {}
    std::shared_ptr<StoreProtocol> store;
};

struct Layer {
    explicit Layer(int v) : version(v) {}
    int version;
};

// Two dependencies resolved in one resolution share the default-scoped layer.
struct Pair {
    std::shared_ptr<Layer> first;
    std::shared_ptr<Layer> second;
};

// Registered by no test, so that looking it up exercises the path for an unknown key.
struct Missing {};

using Scope = Registry::Scope;

TEST(Registry, ApplicationScopeYieldsOneInstanceAndDefaultScopeANewOne)
{
    int fills = 0;
    Registry registry([&fills](Registry &r) {
        ++fills;
        // One call covers two keys, the concrete type and its protocol. The application scope must
        // keep a single instance for both, not one for each key.
        r.registerService<Store, StoreProtocol>(
            Scope::application, [](Resolver &) { return std::make_shared<Store>(); });
        r.registerService<Service, ServiceProtocol>(
            Scope::graph, [](Resolver &res) { return std::make_shared<Service>(res.resolve<StoreProtocol>()); });
    });
    // Constructing the registry must not run the fill function; the first resolution does, and the
    // count of 1 at the end shows that later ones do not repeat it.
    EXPECT_EQ(fills, 0) << "filled lazily";

    const auto storeA = registry.resolve<StoreProtocol>();
    const auto storeB = registry.resolve<StoreProtocol>();
    EXPECT_EQ(storeA, storeB);
    EXPECT_EQ(registry.resolve<Store>(), storeA) << "the concrete key and its protocol are one registration";

    const auto serviceA = registry.resolve<ServiceProtocol>();
    const auto serviceB = registry.resolve<ServiceProtocol>();
    EXPECT_NE(serviceA, serviceB);
    // The protocol has no `store` member, hence the cast. A new service still receives the shared
    // store, because the scope belongs to each registration and not to the resolution as a whole.
    EXPECT_EQ(std::static_pointer_cast<Service>(serviceA)->store, storeA);
    EXPECT_EQ(fills, 1);
}

TEST(Registry, DefaultScopeIsSharedWithinOneResolution)
{
    int made = 0;
    Registry registry([&made](Registry &r) {
        r.registerService<Layer>(Scope::graph, [&made](Resolver &) { return std::make_shared<Layer>(++made); });
        r.registerService<Pair>(Scope::graph, [](Resolver &res) {
            // Both calls go through the resolver passed in, which makes them part of the outer
            // resolution. That is what lets them share one layer.
            return std::make_shared<Pair>(Pair{res.resolve<Layer>(), res.resolve<Layer>()});
        });
    });
    const auto pair = registry.resolve<Pair>();
    EXPECT_EQ(pair->first, pair->second);
    EXPECT_NE(registry.resolve<Pair>()->first, pair->first);
    // Two pairs hold four layer pointers, yet the factory ran twice: layer 1 fills both places of
    // the first pair and layer 2 both places of the second.
    EXPECT_EQ(made, 2);
}

TEST(Registry, LaterRegistrationOfTheSameKeyWins)
{
    struct LayerProtocol {
        virtual ~LayerProtocol() = default;
        virtual int version() const = 0;
    };
    struct VersionedLayer final : LayerProtocol {
        explicit VersionedLayer(int v) : v(v) {}
        int version() const override { return v; }
        int v;
    };
    Registry registry([](Registry &r) {
        r.registerService<VersionedLayer>(Scope::graph, [](Resolver &) { return std::make_shared<VersionedLayer>(1); });
        // Names the concrete type as well as the protocol, so it also replaces the registration
        // above. That is why resolving `VersionedLayer` itself gives version 2 and not 1.
        r.registerService<VersionedLayer, LayerProtocol>(
            Scope::graph, [](Resolver &) { return std::make_shared<VersionedLayer>(2); });
    });
    EXPECT_EQ(registry.resolve<VersionedLayer>()->version(), 2);
    EXPECT_EQ(registry.resolve<LayerProtocol>()->version(), 2);
}

TEST(Registry, OptionalResolutionOfAMissingKeyIsNone)
{
    Registry registry;
    EXPECT_EQ(registry.resolveOptional<Missing>(), nullptr);
    EXPECT_FALSE(registry.isRegistered<Missing>());
}

TEST(RegistryDeathTest, RequiredResolutionOfAMissingKeyStopsTheProcess)
{
    // In this style GoogleTest runs the death test in a freshly started copy of the test program,
    // which avoids forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Registry registry;
    // The expected text is a regular expression, so the parentheses of the anonymous namespace are
    // escaped. The message must name the missing type.
    EXPECT_DEATH((void)registry.resolve<Missing>(), "nothing is registered for kv::\\(anonymous namespace\\)::Missing");
}

TEST(Registry, ArgumentRegistrationsTakeTheCallersValue)
{
    Registry registry([](Registry &r) {
        r.registerServiceWithArgument<Layer, int>([](Resolver &, const int &v) { return std::make_shared<Layer>(v); });
    });
    // A second call with another value must not return the first instance: 7 gives version 7, and
    // 9 then gives version 9. The inner parentheses protect the template comma from the macro.
    EXPECT_EQ((registry.resolve<Layer, int>(7)->version), 7);
    EXPECT_EQ((registry.resolve<Layer, int>(9)->version), 9);
}

struct FakeCoordinator final : ModuleCoordinator {
    ModuleRootScreen startFlow() override { return {QUrl(u"qrc:/Library.qml"_s), {{u"depth"_s, 1}}, nullptr}; }
};

TEST(CoordinatorFactory, RootScreensOnlyForModulesWithACoordinator)
{
    CoordinatorFactory factory;
    factory.registerCoordinator(AppModule::library, [] { return std::make_shared<FakeCoordinator>(); });

    const auto root = factory.getRootController(AppModule::library);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->page, QUrl(u"qrc:/Library.qml"_s));
    // An unregistered module yields no screen instead of an error, so a caller can test the result
    // before using it.
    EXPECT_FALSE(factory.getRootController(AppModule::mySchedule)) << "no coordinator registered in this factory";
    EXPECT_FALSE(factory.getRootController(AppModule::myScheduleNewUI)) << "no coordinator registered yet";
    EXPECT_TRUE(factory.hasCoordinator(AppModule::library));
    EXPECT_FALSE(factory.hasCoordinator(AppModule::myScheduleNewUI));
}

// A coordinator registered for the generic containers leaves an entry of the module's own storyboard to that
// storyboard's screen; one registered to open always builds both.
TEST(CoordinatorFactory, OwnStoryboardEntriesOpenThroughCoordinatorsRegisteredToOpenAlways)
{
    CoordinatorFactory factory;
    factory.registerCoordinator(AppModule::library, [] { return std::make_shared<FakeCoordinator>(); });
    factory.registerCoordinator(
        AppModule::taskList, [] { return std::make_shared<FakeCoordinator>(); }, CoordinatorFactory::Opens::always);

    const struct {
        AppModule module;
        bool generic;
        bool builds;
    } cases[] = {
        {AppModule::library, true, true},
        {AppModule::library, false, false},
        {AppModule::taskList, true, true},
        {AppModule::taskList, false, true},
        {AppModule::toDo, true, false},
        {AppModule::toDo, false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(factory.buildsFirstScreen(c.module, c.generic), c.builds)
            << "module " << appModuleRawValue(c.module) << (c.generic ? " in a generic container" : " of its own");
}

} // namespace
} // namespace kv
