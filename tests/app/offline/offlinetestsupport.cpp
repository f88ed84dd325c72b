/*
 * Builds queue rows and the filter that finds them, waits on conditions by running the event loop,
 * and captures the offline queue's log lines. The row builder and the filter must agree on user
 * 33, store 4 and the task-list module, otherwise stored rows are not found. The log capture works
 * through one process-wide message handler, whose mutex, lines and previous handler are shared by
 * the free functions and the recorder.
 */
#include "offlinetestsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace kv::offlinetest {

QueueFilter taskListFilter(const QString &server)
{
    return {server, std::int64_t(appModuleRawValue(AppModule::taskList)), 33, 4};
}

NetworkQueue storedWrite(
    const QString &server, const QString &operationId, const QByteArray &body, const QDateTime &created)
{
    UrlRequest request;
    request.url = QUrl(server + QStringLiteral("/kv/rest/qtl/tasklist/12/task"));
    request.method = HttpMethod::put;
    request.body = body;
    // The token and pod are deliberately old values, so a rebuilt request shows which headers came
    // from the row and which from the session.
    request.headers = HttpHeaders{{QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")},
        {QStringLiteral("Authorization"), QStringLiteral("old-token")},
        {QStringLiteral("Client-Pod"), QStringLiteral("pod-old")}};
    NetworkQueueContext context;
    context.moduleId = AppModule::taskList;
    context.employeeId = 33;
    context.companyId = 4;
    context.operationId = operationId;
    context.assosiatedObjectId = QStringLiteral("12");
    context.outgoingCompletionMessage = QStringLiteral("Opening checks ") + operationId;
    return makeNetworkQueue(request, context, created);
}

bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so a condition that holds just as time runs out
    // still counts as success.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace kv::offlinetest

namespace kv::offlinetest {

namespace {

QMutex &offlineLogMutex()
{
    static QMutex guard;
    return guard;
}

QStringList &offlineLogLines()
{
    static QStringList recorded;
    return recorded;
}

QtMessageHandler &offlineLogPrevious()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void offlineLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "kelvaro.offline") == 0) {
        const QMutexLocker lock(&offlineLogMutex());
        offlineLogLines() << message;
    }
    // Called after the lock is released: a previous handler that logged to this category itself
    // would otherwise block on the mutex. Lines of every category are passed on.
    if (offlineLogPrevious())
        offlineLogPrevious()(type, context, message);
}

} // namespace

OfflineLogRecorder::OfflineLogRecorder()
{
    {
        // Emptied before the handler is installed, so a recorder starts without the lines of an
        // earlier one.
        const QMutexLocker lock(&offlineLogMutex());
        offlineLogLines().clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("kelvaro.offline.debug=true"));
    offlineLogPrevious() = qInstallMessageHandler(&offlineLogHandler);
}

OfflineLogRecorder::~OfflineLogRecorder()
{
    qInstallMessageHandler(offlineLogPrevious());
    QLoggingCategory::setFilterRules(QString());
}

QStringList OfflineLogRecorder::lines()
{
    const QMutexLocker lock(&offlineLogMutex());
    return offlineLogLines();
}

} // namespace kv::offlinetest
