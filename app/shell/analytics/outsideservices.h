#pragma once

#include <QJsonObject>
#include <QString>

#include <chrono>

namespace kv {

/**
 * The settings of the outside clients (crash reporting, engagement messaging, product analytics): keys and
 * tokens come from the build's settings file, never from the code, and are never logged or recorded.
 */
struct OutsideServicesSettings {
    /** The build's own settings file (a resource). */
    static constexpr auto builtInPath = ":/kelvaro/outsideservices.ini";

    QString messagingSDKApiKey;
    QString messagingSDKEndpoint;
    /** The engagement client's logger level: 0, 1, 2 or 255. */
    int logLevel = 255;
    QString analyticsProjectToken;
    bool analyticsAutomaticEvents = false;
    std::chrono::seconds analyticsFlushInterval{60};
    /** The crash-report client's configuration is there. */
    bool crashReportingConfigured = false;

    /** Reads an INI file; missing keys stay empty (their client then does not start). */
    [[nodiscard]] static OutsideServicesSettings read(const QString &iniPath);
    /** The app's copy in its config folder when there is one, else the built-in file. */
    [[nodiscard]] static QString pathForApp();

    /** A UUID-form key of 36 characters and an endpoint host. */
    [[nodiscard]] bool hasMessagingSettings() const;
    /** A 32-character lower-case hex token. */
    [[nodiscard]] bool hasAnalyticsSettings() const;
};

/** Appends JSON objects as lines to one file that only its user may read: what the outside clients record. */
class JsonLinesRecord {
public:
    explicit JsonLinesRecord(QString path);

    [[nodiscard]] const QString &path() const { return m_path; }
    /** False when the file cannot be written (the line is dropped, the app goes on). */
    bool append(const QJsonObject &line) const;

private:
    QString m_path;
};

} // namespace kv
