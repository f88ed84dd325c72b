#pragma once

#include <QString>
#include <QUrl>

#include <memory>

namespace kv {

/** A failure that is reported to the crash-report facility without stopping anything. */
struct NonFatalReport {
    QString error; ///< the error's own description
    QString path; ///< user info "path": the target's path
    QUrl baseURL; ///< user info "baseURL": the target's server address
};

/**
 * Where non-fatal reports go: the app's crash-report layer, handed to the request
 * layer with the network environment. Without one, reports are written to the
 * network log.
 */
class NonFatalReporter {
public:
    virtual ~NonFatalReporter();
    virtual void record(const NonFatalReport &report) = 0;

    /** Hands the report to `reporter`, or to the log when there is none. */
    static void report(NonFatalReporter *reporter, const NonFatalReport &report);
};

} // namespace kv
