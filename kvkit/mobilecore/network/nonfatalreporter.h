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
 * Where non-fatal reports go. The app's crash-report layer installs itself with
 * setShared(); until one is installed, reports are written to the network log.
 */
class NonFatalReporter {
public:
    virtual ~NonFatalReporter();
    virtual void record(const NonFatalReport &report) = 0;

    [[nodiscard]] static std::shared_ptr<NonFatalReporter> shared();
    static void setShared(std::shared_ptr<NonFatalReporter> reporter);

    /** Hands the report to the installed reporter, or to the log. */
    static void report(const NonFatalReport &report);
};

} // namespace kv
