#include "main/browserengine.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace kv {

namespace {
constexpr const char *browserEngineSandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";
} // namespace

void prepareBrowserEngine(bool runningAsRoot)
{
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
