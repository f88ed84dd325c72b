#include "shell/analytics/outsideservices.h"

#include "shell/shelllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kv {

OutsideServicesSettings OutsideServicesSettings::read(const QString &iniPath)
{
    OutsideServicesSettings s;
    if (!QFileInfo::exists(iniPath))
        return s;
    const QSettings ini(iniPath, QSettings::IniFormat);
    s.messagingSDKApiKey = ini.value(u"messaging/apiKey"_s).toString().trimmed();
    s.messagingSDKEndpoint = ini.value(u"messaging/endpoint"_s).toString().trimmed();
    bool ok = false;
    const int level = ini.value(u"messaging/logLevel"_s).toInt(&ok);
    if (ok)
        s.logLevel = level;
    s.analyticsProjectToken = ini.value(u"analytics/projectToken"_s).toString().trimmed();
    s.analyticsAutomaticEvents = ini.value(u"analytics/automaticEvents"_s, false).toBool();
    const int seconds = ini.value(u"analytics/flushIntervalSeconds"_s).toInt(&ok);
    if (ok && seconds > 0)
        s.analyticsFlushInterval = std::chrono::seconds(seconds);
    s.crashReportingConfigured = ini.value(u"crashReporting/enabled"_s, false).toBool();
    return s;
}

QString OutsideServicesSettings::pathForApp()
{
    const QString own
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(u"outsideservices.ini"_s);
    return QFileInfo::exists(own) ? own : QString::fromLatin1(builtInPath);
}

bool OutsideServicesSettings::hasMessagingSettings() const
{
    static const QRegularExpression uuid(QRegularExpression::anchoredPattern(
        u"[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"_s));
    const bool knownLevel = logLevel == 0 || logLevel == 1 || logLevel == 2 || logLevel == 255;
    return uuid.match(messagingSDKApiKey).hasMatch() && !messagingSDKEndpoint.isEmpty() && knownLevel;
}

bool OutsideServicesSettings::hasAnalyticsSettings() const
{
    static const QRegularExpression token(QRegularExpression::anchoredPattern(u"[0-9a-f]{32}"_s));
    return token.match(analyticsProjectToken).hasMatch();
}

JsonLinesRecord::JsonLinesRecord(QString path) : m_path(std::move(path))
{
}

bool JsonLinesRecord::append(const QJsonObject &line) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) {
        qCWarning(lcShell, "a record line could not be written");
        return false;
    }
    if (fresh)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
    file.write("\n");
    return true;
}

} // namespace kv
