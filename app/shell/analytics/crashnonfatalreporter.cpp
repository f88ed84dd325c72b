/*
 * Turns a non-fatal report into an error record for the attached client.
 */
#include "shell/analytics/crashnonfatalreporter.h"

#include "shell/analytics/crashreporting.h"

#include <QJsonObject>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace kv {

void CrashNonFatalReporter::attach(CrashReporting *client)
{
    const QMutexLocker lock(&m_mutex);
    m_client = client;
}

void CrashNonFatalReporter::record(const NonFatalReport &report)
{
    // Held through the client call as well, so attach(nullptr) returns only once a running report
    // has finished with the old client.
    const QMutexLocker lock(&m_mutex);
    if (!m_client) {
        NonFatalReporter::report(nullptr, report);
        return;
    }
    QJsonObject userInfo{{u"NSLocalizedDescription"_s, report.error}};
    if (!report.path.isEmpty())
        userInfo.insert(u"path"_s, report.path);
    // A user name or password in the URL is kept out of the record.
    if (!report.baseURL.isEmpty())
        userInfo.insert(u"baseURL"_s, report.baseURL.toString(QUrl::RemoveUserInfo));
    m_client->recordError(QString::fromUtf16(domain), 0, userInfo);
}

} // namespace kv
