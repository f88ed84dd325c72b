// The object graph owns the objects the older code reaches by process-wide names: it sets each name
// once to its own object, builds every request over its one network manager, and lets go when it goes.
#include "main/appgraph.h"

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/reachabilitybridge.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

TEST(AppGraph, SetsTheSharedNamesToItsOwnObjectsAndLetsGoOfThem)
{
    qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-group"_s).toUtf8());
    AppOptions options;
    options.serverAddress = u"http://127.0.0.1:9"_s;
    options.inMemoryKeychain = true;
    {
        AppGraph graph(options);
        const NetworkEnvironment &network = graph.network();
        ASSERT_TRUE(network.manager);
        EXPECT_EQ(KeychainGateway::sharedInstance(), graph.keychain());
        EXPECT_EQ(SharedData::instance(), network.sharedData);
        EXPECT_EQ(SharedData::instance()->baseURLString(), u"http://127.0.0.1:9"_s);
        EXPECT_EQ(&ReachabilityBridge::shared(), network.reachability);
        EXPECT_NO_THROW((void)NotificationCenter::defaultCenter());
        EXPECT_EQ(graph.session(), nullptr) << "the session is made after launch, not on first use";
    }
    EXPECT_THROW((void)KeychainGateway::sharedInstance(), std::logic_error);
    EXPECT_THROW((void)SharedData::instance(), std::logic_error);
    EXPECT_THROW((void)ReachabilityBridge::shared(), std::logic_error);
    EXPECT_THROW((void)NotificationCenter::defaultCenter(), std::logic_error);
}

} // namespace
} // namespace kv
