#include "main/browserengine.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace kv {

namespace {
constexpr const char *browserEngineSandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
// Off by default on Linux, the engine then hands a screen reader an empty page.
constexpr const char *browserEngineAccessibilitySwitch = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
} // namespace

void prepareBrowserEngine(bool runningAsRoot)
{
    // The pages shown in the app (the terms, the messages) are read out as the rest of the app is.
    if (!qEnvironmentVariableIsSet(browserEngineAccessibilitySwitch))
        qputenv(browserEngineAccessibilitySwitch, QByteArrayLiteral("1"));
    // A value the user set stays: they asked for the sandbox one way or the other.
    if (!runningAsRoot || qEnvironmentVariableIsSet(browserEngineSandboxSwitch))
        return;
    qputenv(browserEngineSandboxSwitch, QByteArrayLiteral("1"));
}

bool isRunningAsRoot()
{
    return geteuid() == 0;
}

} // namespace kv
