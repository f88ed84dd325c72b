// The command line of the app: which server addresses a run may use, the device family, launch payloads.
#include "main/appoptions.h"
#include "main/browserengine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Runs AppOptions::parse over a table of command lines and checks the launch payloads separately,
// then checks what prepareBrowserEngine writes to the process environment. Each table row pairs
// the arguments with the expected verdict, server and idiom, and one parameterised test body
// judges them all. The start-up tests change variables the whole process shares, so each saves the
// old value first and puts it back at the end.
struct OptionsCase {
    const char *name;
    QStringList arguments;
    bool accepted;
    std::optional<QString> server;
    UserInterfaceIdiom idiom;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptionsCase; failures then show the row's name instead of raw bytes.
void PrintTo(const OptionsCase &c, std::ostream *os)
{
    *os << c.name;
}

class AppOptionsParse : public testing::TestWithParam<OptionsCase> {};

TEST_P(AppOptionsParse, AcceptsOnlySafeServersAndKnownFamilies)
{
    const OptionsCase &c = GetParam();
    QString error;
    // Rows hold only what follows the program name, so it is put in front here.
    const auto options = AppOptions::parse(QStringList{u"kelvaro"_s} + c.arguments, &error);
    ASSERT_EQ(options.has_value(), c.accepted) << error.toStdString();
    // A refused row ends here with a non-empty error, so its server and idiom are never compared.
    if (!options) {
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    EXPECT_EQ(options->serverAddress, c.server);
    EXPECT_EQ(options->idiom, c.idiom);
}

INSTANTIATE_TEST_SUITE_P(All, AppOptionsParse,
    testing::Values(OptionsCase{"nothing", {}, true, std::nullopt, UserInterfaceIdiom::phone},
        OptionsCase{"https_server", {u"--server"_s, u"https://stores.example.com"_s}, true,
            u"https://stores.example.com"_s, UserInterfaceIdiom::phone},
        OptionsCase{"http_loopback", {u"--server"_s, u"http://127.0.0.1:8080"_s}, true, u"http://127.0.0.1:8080"_s,
            UserInterfaceIdiom::phone},
        OptionsCase{"http_remote_refused", {u"--server"_s, u"http://stores.example.com"_s}, false, std::nullopt,
            UserInterfaceIdiom::phone},
        OptionsCase{"not_an_address", {u"--server"_s, u"stores"_s}, false, std::nullopt, UserInterfaceIdiom::phone},
        OptionsCase{"tablet", {u"--idiom"_s, u"tablet"_s}, true, std::nullopt, UserInterfaceIdiom::pad},
        OptionsCase{"unknown_family", {u"--idiom"_s, u"watch"_s}, false, std::nullopt, UserInterfaceIdiom::phone}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AppOptionsLaunch, APushPayloadMustBeAJsonObject)
{
    QString error;
    const auto options
        = AppOptions::parse({u"kelvaro"_s, u"--push-payload"_s, uR"({"action_type":"Schedule_Posted"})"_s,
                                u"--user-activity"_s, u"Open_PTO_Request"_s},
            &error);
    ASSERT_TRUE(options) << error.toStdString();
    ASSERT_TRUE(options->launch.remoteNotification);
    EXPECT_EQ(options->launch.remoteNotification->value(u"action_type"_s).toString(), u"Schedule_Posted"_s);
    EXPECT_EQ(options->launch.userActivityType, std::optional<QString>(u"Open_PTO_Request"_s));

    // Valid JSON, but an array: the refusal is about its shape, not its syntax.
    EXPECT_FALSE(AppOptions::parse({u"kelvaro"_s, u"--push-payload"_s, u"[1,2]"_s}, &error));
}

// The browser engine's helper processes refuse their sandbox for root: the app's start-up tells the
// engine to go without it then, and leaves a choice the environment already made alone.
TEST(AppStartUp, RootRunsTheBrowserEngineWithoutItsSandbox)
{
    static constexpr const char *sandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
    // qgetenv gives an empty array for both an unset and an empty variable, so this flag is needed
    // to restore the right one.
    const bool wasSet = qEnvironmentVariableIsSet(sandboxSwitch);
    const QByteArray before = qgetenv(sandboxSwitch);

    qunsetenv(sandboxSwitch);
    // The false call comes first, because the true call leaves the variable set.
    prepareBrowserEngine(false);
    EXPECT_FALSE(qEnvironmentVariableIsSet(sandboxSwitch)) << "another user keeps the sandbox";
    prepareBrowserEngine(true);
    EXPECT_EQ(qgetenv(sandboxSwitch), "1");
    qputenv(sandboxSwitch, "0");
    prepareBrowserEngine(true);
    EXPECT_EQ(qgetenv(sandboxSwitch), "0") << "the environment's own choice stays";

    // The checks above are EXPECTs, so this restore runs even after one fails.
    if (wasSet)
        qputenv(sandboxSwitch, before);
    else
        qunsetenv(sandboxSwitch);
}

// The in-app pages (the terms, the messages) reach a screen reader: the engine leaves that off on Linux
// unless the environment asks for it.
TEST(AppStartUp, TheBrowserEngineReadsItsPagesToAScreenReader)
{
    static constexpr const char *accessibilitySwitch = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
    const bool wasSet = qEnvironmentVariableIsSet(accessibilitySwitch);
    const QByteArray before = qgetenv(accessibilitySwitch);

    qunsetenv(accessibilitySwitch);
    // Unlike the sandbox switch, this one is set even when the argument is false.
    prepareBrowserEngine(false);
    EXPECT_EQ(qgetenv(accessibilitySwitch), "1");
    qputenv(accessibilitySwitch, "0");
    prepareBrowserEngine(true);
    EXPECT_EQ(qgetenv(accessibilitySwitch), "0") << "the environment's own choice stays";

    if (wasSet)
        qputenv(accessibilitySwitch, before);
    else
        qunsetenv(accessibilitySwitch);
}

} // namespace
} // namespace kv
