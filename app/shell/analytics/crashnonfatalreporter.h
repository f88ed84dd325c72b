#pragma once

#include "mobilecore/network/nonfatalreporter.h"

#include <QMutex>

namespace kv {

class CrashReporting;

/**
 * Where the request layer's non-fatal reports go in the app: the crash-report client, once the shell has
 * made it (before that, and after it is gone, the network log). A report may come from any thread; the
 * reports reach the client one after another.
 */
class CrashNonFatalReporter final : public NonFatalReporter {
public:
    static constexpr auto domain = u"KVMobileCoreKit.NonFatalReport";

    /** `client` none: back to the network log. */
    void attach(CrashReporting *client);
    void record(const NonFatalReport &report) override;

private:
    QMutex m_mutex;
    CrashReporting *m_client = nullptr;
};

} // namespace kv
