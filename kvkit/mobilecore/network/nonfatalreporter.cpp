#include "mobilecore/network/nonfatalreporter.h"

#include "mobilecore/network/networklogging.h"

#include <mutex>

namespace kv {

namespace {
std::mutex &reporterMutex()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<NonFatalReporter> &reporterSlot()
{
    static std::shared_ptr<NonFatalReporter> slot;
    return slot;
}
} // namespace

NonFatalReporter::~NonFatalReporter() = default;

std::shared_ptr<NonFatalReporter> NonFatalReporter::shared()
{
    std::lock_guard lock(reporterMutex());
    return reporterSlot();
}

void NonFatalReporter::setShared(std::shared_ptr<NonFatalReporter> reporter)
{
    std::lock_guard lock(reporterMutex());
    reporterSlot() = std::move(reporter);
}

void NonFatalReporter::report(const NonFatalReport &report)
{
    if (const auto reporter = shared()) {
        reporter->record(report);
        return;
    }
    qCWarning(lcNetwork).noquote() << "non-fatal:" << report.error << "path:" << report.path
                                   << "baseURL:" << report.baseURL.toString(QUrl::RemoveUserInfo);
}

} // namespace kv
