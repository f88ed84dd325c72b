#pragma once

#include "shell/analytics/crashreportingsession.h"
#include "shell/analytics/outsideservices.h"

#include <QJsonValue>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

/**
 * The app's crash-report client: labels reports with the user and the store, records non-fatal errors and
 * the crash log as JSON lines in the data folder, and looks at uncaught exceptions first: for the known
 * navigation-bar inconsistency it writes the screens and their stacks into the crash log, then hands the
 * exception on to the handler installed before it, so the crash is still reported as one.
 */
class CrashReporting {
public:
    struct UncaughtException {
        QString name;
        QString reason;
        QStringList callStackSymbols;
    };
    using ExceptionHandler = std::function<void(const UncaughtException &)>;

    static constexpr auto internalInconsistencyException = "NSInternalInconsistencyException";
    static constexpr auto navigationBarReason = "Layout requested for visible navigation bar";

    /** `recordPath`: "crashreports.jsonl" in the data folder, or a test's file. */
    CrashReporting(QString recordPath, std::shared_ptr<CrashReportingSession> session,
        std::shared_ptr<CrashReportingScreens> screens);
    ~CrashReporting();
    CrashReporting(const CrashReporting &) = delete;
    CrashReporting &operator=(const CrashReporting &) = delete;

    [[nodiscard]] static QString defaultPath();

    /** Without the client's configuration nothing happens: no reporting, no handler. */
    bool initCrashReporting(const OutsideServicesSettings &settings, ExceptionHandler previous);
    [[nodiscard]] bool isConfigured() const { return m_configured; }

    void setUserId(const QString &userId);
    void setCustomValue(const QString &key, const QJsonValue &value);
    void log(const QString &line);
    void recordError(const QString &domain, int code, const QJsonObject &userInfo);

    /** Keeps `previous` and makes this object's handler the one uncaught exceptions reach. */
    void setupNavigationBarExceptionHandler(ExceptionHandler previous);
    /** The installed handler: the extra report when it is the navigation-bar failure, then the previous handler. */
    void handleUncaughtException(const UncaughtException &exception);

    /** Routes the process's terminate handler through this object (an exception's type name and text). */
    void installTerminateHandler();

private:
    void initCrashReportingUser();

    JsonLinesRecord m_record;
    std::shared_ptr<CrashReportingSession> m_session;
    std::shared_ptr<CrashReportingScreens> m_screens;
    bool m_configured = false;
    ExceptionHandler m_previous;
    bool m_terminateInstalled = false;
};

} // namespace kv
