/*
 * Writes the crash client's labels, log lines and errors as JSON records, and handles uncaught
 * exceptions. Initialisation first opens the gate that the setters check, then labels the
 * session's user and keeps the handler to call next. A terminating process comes in through a free
 * function, which turns the current exception into a name and a reason for the registered object;
 * that object writes the navigation-bar report if the exception matches, then calls the kept
 * handler.
 */
#include "shell/analytics/crashreporting.h"

#include "shell/shelllog.h"

#include <QDir>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <exception>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A terminate handler takes no arguments, so the object it reports to and the handler to call
// afterwards have to live at process level.
CrashReporting *crashReportingOfProcess = nullptr;
std::terminate_handler terminateBeforeCrashReporting = nullptr;

void crashReportingTerminate()
{
    if (CrashReporting *reporting = crashReportingOfProcess) {
        CrashReporting::UncaughtException uncaught;
        // Null when the process terminates without an exception in flight; name and reason then
        // stay empty. Rethrowing is how the type and text behind an exception_ptr are reached.
        if (const std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception &error) {
                uncaught.name = QString::fromLatin1(typeid(error).name());
                uncaught.reason = QString::fromUtf8(error.what());
            } catch (...) {
                uncaught.name = u"unknown"_s;
            }
        }
        reporting->handleUncaughtException(uncaught);
    }
    if (terminateBeforeCrashReporting)
        terminateBeforeCrashReporting();
    // A terminate handler must not return, so this ends the process if there was no earlier
    // handler or it came back.
    std::abort();
}

// The first group of `pattern` in `text`; none when the pattern finds nothing.
std::optional<QString> crashLogFirstGroup(const QString &pattern, const QString &text)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        return std::nullopt;
    const auto match = expression.match(text);
    if (!match.hasMatch() || match.lastCapturedIndex() < 1)
        return std::nullopt;
    return match.captured(1);
}

} // namespace

CrashReporting::CrashReporting(
    QString recordPath, std::shared_ptr<CrashReportingSession> session, std::shared_ptr<CrashReportingScreens> screens)
    : m_record(std::move(recordPath)), m_session(std::move(session)), m_screens(std::move(screens))
{
    Q_ASSERT(m_session && m_screens);
}

CrashReporting::~CrashReporting()
{
    // The terminate function must not find a pointer to a destroyed object, so the pointer is
    // cleared and the earlier handler put back.
    if (m_terminateInstalled && crashReportingOfProcess == this) {
        crashReportingOfProcess = nullptr;
        std::set_terminate(terminateBeforeCrashReporting);
    }
}

QString CrashReporting::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"crashreports.jsonl"_s);
}

bool CrashReporting::initCrashReporting(const OutsideServicesSettings &settings, ExceptionHandler previous)
{
    if (!settings.crashReportingConfigured) {
        qCInfo(lcShell, "crash reporting is not configured in this build: the app runs without it");
        return false;
    }
    // Set before the steps below: the setters that label the user write nothing while this is
    // false.
    m_configured = true;
    m_record.append({{u"type"_s, u"configured"_s}});
    qCInfo(lcShell, "crash reporting started");
    initCrashReportingUser();
    setupNavigationBarExceptionHandler(std::move(previous));
    return true;
}

void CrashReporting::initCrashReportingUser()
{
    // Without a session there are no user labels. With one, an absent username or client name
    // leaves out just that label, while isASCUser is written either way.
    if (!m_session->exists())
        return;
    if (const auto name = m_session->username())
        setUserId(*name);
    if (const auto client = m_session->clientName())
        setCustomValue(u"clientName"_s, *client);
    setCustomValue(u"isASCUser"_s, m_session->hasASCAccess());
}

void CrashReporting::setUserId(const QString &userId)
{
    if (m_configured)
        m_record.append({{u"type"_s, u"userId"_s}, {u"value"_s, userId}});
}

void CrashReporting::setCustomValue(const QString &key, const QJsonValue &value)
{
    if (m_configured)
        m_record.append({{u"type"_s, u"customKey"_s}, {u"key"_s, key}, {u"value"_s, value}});
}

void CrashReporting::log(const QString &line)
{
    if (m_configured)
        m_record.append({{u"type"_s, u"log"_s}, {u"line"_s, line}});
}

void CrashReporting::recordError(const QString &domain, int code, const QJsonObject &userInfo)
{
    if (m_configured)
        m_record.append(
            {{u"type"_s, u"nonFatal"_s}, {u"domain"_s, domain}, {u"code"_s, code}, {u"userInfo"_s, userInfo}});
}

void CrashReporting::setupNavigationBarExceptionHandler(ExceptionHandler previous)
{
    m_previous = std::move(previous);
}

void CrashReporting::handleUncaughtException(const UncaughtException &exception)
{
    // Both must hold: the exact exception name and the known phrase somewhere in the reason. Any
    // other exception goes straight to the kept handler.
    if (exception.name == QLatin1String(internalInconsistencyException)
        && exception.reason.contains(QLatin1String(navigationBarReason))) {
        const QString callStack = exception.callStackSymbols.join(u'\n');
        log(u"🚨 CAUGHT NAVIGATION BAR EXCEPTION"_s);
        log(u"Exception Name: "_s + exception.name);
        log(u"Exception Reason: "_s + exception.reason);
        log(u"Call Stack:\n"_s + callStack);
        // A reason containing `UINavigationBar: 0x1f0a` logs `0x1f0a`; without such a part the
        // line is left out, and the same goes for the item and title below.
        if (const auto bar = crashLogFirstGroup(u"UINavigationBar: (0x[0-9a-f]+)"_s, exception.reason))
            log(u"Navigation Bar Address: "_s + *bar);
        if (const auto item = crashLogFirstGroup(u"UINavigationItem: (0x[0-9a-f]+)"_s, exception.reason))
            log(u"Top Item Address: "_s + *item);
        if (const auto title = crashLogFirstGroup(u"title='([^']*)'"_s, exception.reason))
            log(u"Top Item Title: '"_s + *title + u"'"_s);
        for (const QString &line : m_screens->hierarchy())
            log(line);
        log(u"=== All Navigation Controllers in App ==="_s);
        // One line per stack, so the size also serves as the total logged below.
        const QStringList stacks = m_screens->navigationStacks();
        for (const QString &line : stacks)
            log(line);
        log(u"Total Navigation Controllers Found: "_s + QString::number(stacks.size()));
        setCustomValue(u"navigationBarExceptionReason"_s, exception.reason);
        setCustomValue(u"navigationBarInconsistencyDetected"_s, true);
        recordError(u"NavigationBarInconsistency"_s, -1,
            {{u"NSLocalizedDescription"_s, exception.reason}, {u"exceptionName"_s, exception.name},
                {u"callStack"_s, callStack}});
    }
    // Stands outside the match, so other exceptions are passed on too. The check matters because
    // calling an empty std::function throws.
    if (m_previous)
        m_previous(exception);
}

void CrashReporting::installTerminateHandler()
{
    // A second install would save this class's own function as the earlier handler, and
    // terminating would then call itself without end.
    if (m_terminateInstalled)
        return;
    m_terminateInstalled = true;
    crashReportingOfProcess = this;
    terminateBeforeCrashReporting = std::set_terminate(&crashReportingTerminate);
}

} // namespace kv
