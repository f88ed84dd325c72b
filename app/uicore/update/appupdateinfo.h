#pragma once

#include "dto/coding/json.h"

#include <QList>
#include <vector>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace kv {

/** The app's listing in the store: its current version, the oldest OS it runs on and its store id. */
struct AppStoreInfo {
    QString version;
    QString minimumOsVersion;
    std::int64_t trackId = 0;

    bool operator==(const AppStoreInfo &) const = default;
    static const json::Fields<AppStoreInfo> &jsonFields();
};

/** The store lookup's answer. */
struct AppStoreLookupResponse {
    std::vector<AppStoreInfo> results;

    bool operator==(const AppStoreLookupResponse &) const = default;
    static const json::Fields<AppStoreLookupResponse> &jsonFields();
};

/** What runs here: the app's version and the OS as major.minor. */
struct AppLocalInfo {
    QString appVersion;
    QString osVersion;
};

/** What is out of date, with the store's versions the prompt shows. */
struct UpdateRequiredType {
    enum class Kind { appVersion, osVersion };
    Kind kind = Kind::appVersion;
    QString minAppVersion;
    QString minOSVersion;
    std::int64_t appId = 0; ///< appVersion only

    bool operator==(const UpdateRequiredType &) const = default;
};

namespace UpdateRequiredConstants {
inline constexpr char updateRemindLaterDateKey[] = "UpdateRemindLaterDate";
inline constexpr char testAppVersion[] = "5.0.0";
inline constexpr int intervalForUserDays = 14;
inline constexpr int intervalForTestingMins = 2;
} // namespace UpdateRequiredConstants

/**
 * A version as (major, minor, patch): the dot-separated pieces that read as whole numbers, in order,
 * each missing one 0 and further ones ignored; "5.9" < "5.10".
 */
struct VersionNumber {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;

    [[nodiscard]] static VersionNumber parse(QStringView text);
    auto operator<=>(const VersionNumber &) const = default;
};

/** Whether version `a` is older than version `b`. */
[[nodiscard]] bool isVersionOlder(QStringView a, QStringView b);

} // namespace kv
