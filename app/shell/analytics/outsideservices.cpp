/*
 * Loads the outside clients' settings and judges whether they are complete enough to start a
 * client. pathForApp() picks the file, read() copies the values without checking the shape of the
 * keys, and the two has...Settings() tests do that check afterwards. JsonLinesRecord is
 * independent of this: it holds a path and opens the file anew for each line.
 */
#include "shell/analytics/outsideservices.h"

#include "shell/shelllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// The keys' shapes are checked by hand: the launch checks both, and patterns here brought the regular
// expression engine into the start.
namespace {

bool isLowerHexDigit(QChar c)
{
    // Plain ranges accept ASCII alone, while QChar::isDigit() would also accept the digits of
    // other scripts.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

bool isHexDigitEitherCase(QChar c)
{
    return isLowerHexDigit(c) || (c >= u'A' && c <= u'F');
}

// Five groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by hyphens.
bool isHexUuid(const QString &text)
{
    // 32 digits and 4 hyphens make 36. Checking the length first also makes the fixed hyphen
    // positions below meaningful.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each position follows from the groups before it: 8, then 8+1+4 = 13, 18 and 23.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != u'-' : !isHexDigitEitherCase(text[i]))
            return false;
    }
    return true;
}

} // namespace

OutsideServicesSettings OutsideServicesSettings::read(const QString &iniPath)
{
    OutsideServicesSettings s;
    // Without a file the defaults go back: the empty keys fail both tests, so neither messaging
    // nor analytics counts as configured.
    if (!QFileInfo::exists(iniPath))
        return s;
    const QSettings ini(iniPath, QSettings::IniFormat);
    s.messagingSDKApiKey = ini.value(u"messaging/apiKey"_s).toString().trimmed();
    s.messagingSDKEndpoint = ini.value(u"messaging/endpoint"_s).toString().trimmed();
    bool ok = false;
    const int level = ini.value(u"messaging/logLevel"_s).toInt(&ok);
    // A missing or non-numeric level keeps the default of 255. A number outside the known levels
    // is stored here and turned down later by hasMessagingSettings().
    if (ok)
        s.logLevel = level;
    s.analyticsProjectToken = ini.value(u"analytics/projectToken"_s).toString().trimmed();
    s.analyticsAutomaticEvents = ini.value(u"analytics/automaticEvents"_s, false).toBool();
    const int seconds = ini.value(u"analytics/flushIntervalSeconds"_s).toInt(&ok);
    // Zero, negative and unreadable values keep the default: "30" gives 30 seconds, "0" leaves 60.
    if (ok && seconds > 0)
        s.analyticsFlushInterval = std::chrono::seconds(seconds);
    s.crashReportingConfigured = ini.value(u"crashReporting/enabled"_s, false).toBool();
    return s;
}

QString OutsideServicesSettings::pathForApp()
{
    const QString own
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(u"outsideservices.ini"_s);
    // One file is used whole; a key missing from the app's own copy is not looked up in the
    // built-in one.
    return QFileInfo::exists(own) ? own : QString::fromLatin1(builtInPath);
}

bool OutsideServicesSettings::hasMessagingSettings() const
{
    // A level such as 3 makes the messaging settings invalid as a whole, even with a good key and
    // endpoint.
    const bool knownLevel = logLevel == 0 || logLevel == 1 || logLevel == 2 || logLevel == 255;
    return isHexUuid(messagingSDKApiKey) && !messagingSDKEndpoint.isEmpty() && knownLevel;
}

bool OutsideServicesSettings::hasAnalyticsSettings() const
{
    // The length test is also what rejects an empty token, since all_of is true for an empty
    // range.
    return analyticsProjectToken.size() == 32
        && std::all_of(analyticsProjectToken.begin(), analyticsProjectToken.end(), isLowerHexDigit);
}

JsonLinesRecord::JsonLinesRecord(QString path) : m_path(std::move(path))
{
}

bool JsonLinesRecord::append(const QJsonObject &line) const
{
    // The folder may not exist before the first line. A failure here shows up when the file is
    // opened.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    // Must be asked before open(), which creates the file. The permissions are then set once, at
    // creation, and not on later appends.
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) {
        qCWarning(lcShell, "a record line could not be written");
        return false;
    }
    if (fresh)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Compact output has no line breaks, and those inside strings are escaped, so the newline
    // below marks the end of one record.
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
    file.write("\n");
    return true;
}

} // namespace kv
