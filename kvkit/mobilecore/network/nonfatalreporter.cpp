/*
 * Passes a report to the given reporter or, when that is null, writes it as a warning, so callers
 * need no null check.
 */
#include "mobilecore/network/nonfatalreporter.h"

#include "mobilecore/network/networklogging.h"

namespace kv {

NonFatalReporter::~NonFatalReporter() = default;

void NonFatalReporter::report(NonFatalReporter *reporter, const NonFatalReport &report)
{
    if (reporter) {
        reporter->record(report);
        return;
    }
    qCWarning(lcNetwork).noquote() << "non-fatal:" << report.error << "path:" << report.path
                                   << "baseURL:" << report.baseURL.toString(QUrl::RemoveUserInfo);
}

} // namespace kv
