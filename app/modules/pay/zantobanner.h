#pragma once

#include "dto/account/zantoorganizationconfigdto.h"
#include "foundation/instant.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace kv {

/** What a tap on the pay-card banner does. */
enum class ZantoBannerAction {
    none, ///< no banner
    learnMore, ///< the detail sheet
    openZanto, ///< the companion app, or its store page
};

/** The banner's sentence, its button and its tap, for one configuration at one moment. */
struct ZantoBannerContent {
    QString bannerText;
    QString buttonLabel;
    ZantoBannerAction action = ZantoBannerAction::none;
    bool operator==(const ZantoBannerContent &) const = default;
};

/** The offered amount as display text; "$0" without an offer. */
[[nodiscard]] QString zantoOfferValue(const ZantoOrganizationConfigDTO &config);

/**
 * The time left on an offer expiring at `expDateTime` ("yyyy-MM-dd'T'HH:mm:ss" in the named store zone),
 * in the largest whole unit of days, hours, minutes and seconds that is at least one ("2 more days",
 * "1 more hour"); empty when absent, unreadable or expired.
 */
[[nodiscard]] QString zantoOfferAvailableFor(
    const std::optional<QString> &expDateTime, Instant now, const QString &timeZoneName);

/** The banner of the configuration's flow, the time left counted from `now` in the store zone. */
[[nodiscard]] ZantoBannerContent zantoBannerContent(
    const ZantoOrganizationConfigDTO &config, Instant now, const QString &timeZoneName);

/** The store a link to the companion app is meant for. */
enum class AppPlatform : std::uint8_t {
    android = 0,
    iOS = 1,
};

/** 0 and 1 name a platform; any other value none. */
[[nodiscard]] std::optional<AppPlatform> appPlatformFromRawValue(std::uint8_t rawValue);

/** The companion app's own link, "zanto://". */
[[nodiscard]] QUrl zantoAppLink();
/** The companion app's page in the Play Store. */
[[nodiscard]] QUrl zantoGooglePlayLink();
/** The companion app's page in the App Store, under the numeric identifier the build was given. */
[[nodiscard]] QUrl zantoAppStoreLink();
/** The bank that issues the pay card, as the build names it. */
[[nodiscard]] QString zantoIssuingBankName();

} // namespace kv
