/*
 * Turns an organization's configuration into the banner's sentence, button and tap action, and
 * supplies the links and the bank name that go with it. The configuration's flow picks the
 * sentence, and the offer's amount and remaining time are filled in where that sentence has room
 * for them. Remaining time is worked out in two stages: calendar days in the store's zone first,
 * then plain elapsed seconds when less than a day is left. Nothing is stored between calls, and
 * the current moment is passed in, so equal arguments give equal content.
 */
#include "zantobanner.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/localized.h"

#include <QUrlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Under a day: the whole hours, else minutes, else seconds left, each counted alone (90 minutes is 1 hour).
QString zantoCountdownText(double seconds)
{
    // A length in seconds with its singular and plural texts. The "%ld" is a mark to be replaced
    // in the text, not a printf conversion.
    struct Unit {
        double length;
        const char *one;
        const char *many;
    };
    // The order matters, longest first, because the loop returns at the first unit that fits at
    // least once: 7200 seconds give "2 more hours", not 120 minutes.
    static constexpr Unit units[] = {
        {3600, "1 more hour", "%ld more hours"},
        {60, "1 more minute", "%ld more minutes"},
        {1, "1 more second", "%ld more seconds"},
    };
    for (const Unit &unit : units) {
        // Rounded down, so 59.9 seconds is 0 hours, 0 minutes and then 59 seconds. A negative span
        // or one under a second stays below 1 for all three units and ends in the empty text.
        const auto value = static_cast<long long>(std::floor(seconds / unit.length));
        if (value < 1)
            continue;
        if (value == 1)
            return localized(unit.one);
        // The text is localized before the number goes in, so the lookup key stays the same for
        // every count.
        return localized(unit.many).replace(u"%ld"_s, QString::number(value));
    }
    return {};
}

} // namespace

QString zantoOfferValue(const ZantoOrganizationConfigDTO &config)
{
    if (!config.ewa || !config.ewa->offerAmount)
        return u"$0"_s;
    return config.ewa->offerAmount->displayValue();
}

QString zantoOfferAvailableFor(const std::optional<QString> &expDateTime, Instant now, const QString &timeZoneName)
{
    if (!expDateTime)
        return {};
    // The text carries no zone of its own, so the store's zone decides which moment it means.
    const auto expiry = iso8601DateTimeWithoutZ(timeZoneName).date(*expDateTime);
    if (!expiry)
        return {};
    // Elapsed time: the store calendar counts hours, minutes and seconds alike, and a day of 23 or 25 hours
    // across a clock change still counts as one day.
    const Calendar calendar = clientCalendar(timeZoneName);
    // Counts whole days only: with 47 hours left on ordinary days this is 1, giving "1 more day".
    // With 23 hours left it is 0 and the countdown below takes over, as it also does for an expiry
    // in the past.
    const DateComponents days = calendar.difference(now, *expiry, {CalendarComponent::day});
    if (days.day.value_or(0) >= 1) {
        const int value = *days.day;
        return value == 1 ? localized("1 more day")
                          : localized("%ld more days").replace(u"%ld"_s, QString::number(value));
    }
    return zantoCountdownText(expiry->secondsSince(now));
}

ZantoBannerContent zantoBannerContent(
    const ZantoOrganizationConfigDTO &config, Instant now, const QString &timeZoneName)
{
    using Flow = ZantoOrganizationConfigDTO::FlowType;
    const QString offer = zantoOfferValue(config);
    // A lambda, so the date is parsed only for the flows whose sentence mentions the time. It
    // captures by reference and must not outlive this call.
    const auto timeLeft = [&] {
        return zantoOfferAvailableFor(config.ewa ? config.ewa->offerExpirationTime : std::nullopt, now, timeZoneName);
    };
    const QString learnMore = u"Learn More"_s;
    const QString openZanto = u"Open Zanto"_s;
    switch (config.uiFlow()) {
    case Flow::noBanner:
        return {};
    case Flow::notLinkedEwaOnly:
        return {u"%1 available to you now! Get paid before payday by signing up for Zanto."_s.arg(offer), learnMore,
            ZantoBannerAction::learnMore};
    case Flow::linkedEwaNoZantoCard:
        // Both values go into one arg() call, which fills the marks in a single pass; chained
        // calls would also replace a mark that came in with the first value.
        return {
            u"%1 available for %2. Apply for a Zanto Visa® Card and set up direct deposit to enjoy fee free wage draws!"_s
                .arg(offer, timeLeft()),
            openZanto, ZantoBannerAction::openZanto};
    case Flow::linkedEwaZantoCard:
        return {
            u"%1 available for %2. Direct deposit your pay to a Zanto Visa® Card to enjoy fee free wage draws!"_s.arg(
                offer, timeLeft()),
            openZanto, ZantoBannerAction::openZanto};
    case Flow::notLinkedTpoOnly:
        return {u"Sign up for digital tip pay out! Get paid before payday with Zanto."_s, learnMore,
            ZantoBannerAction::learnMore};
    case Flow::notLinkedEwaTpo:
        return {u"Access %1 in earned wages now or sign up for digital tip payout. Get paid before payday with Zanto."_s
                    .arg(offer),
            learnMore, ZantoBannerAction::learnMore};
    case Flow::zantoCardOffering:
        return {u"Apply for a Zanto Visa® Card and setup direct deposit to get paid up to two days early"_s, learnMore,
            ZantoBannerAction::learnMore};
    case Flow::directDepositOffering:
        return {u"Setup direct deposit to your Zanto Visa® Card to save on processing paychecks."_s, openZanto,
            ZantoBannerAction::openZanto};
    case Flow::linkedEwaOffer:
        // With an offer of "$50" and two hours left this reads "$50 available for 2 more hours."
        return {u"%1 available for %2."_s.arg(offer, timeLeft()), openZanto, ZantoBannerAction::openZanto};
    }
    // Reached only by a value outside the listed flows, which is treated like having no banner.
    return {};
}

std::optional<AppPlatform> appPlatformFromRawValue(std::uint8_t rawValue)
{
    // Mapped case by case instead of cast, so a raw value such as 2 cannot turn into an unnamed
    // platform.
    switch (rawValue) {
    case 0:
        return AppPlatform::android;
    case 1:
        return AppPlatform::iOS;
    default:
        return std::nullopt;
    }
}

QUrl zantoAppLink()
{
    return QUrl(u"zanto://"_s);
}

QUrl zantoGooglePlayLink()
{
    QUrl url(u"https://play.google.com/store/apps/details"_s);
    QUrlQuery query;
    query.addQueryItem(u"id"_s, u"com.kelvaro.zanto"_s);
    url.setQuery(query);
    return url;
}

QUrl zantoAppStoreLink()
{
    // The identifier is a macro and has to be numeric for QString::number().
    return QUrl(u"itms-apps://itunes.apple.com/app/id"_s + QString::number(KV_ZANTO_APP_STORE_ID));
}

QString zantoIssuingBankName()
{
    // The macro has to expand to a string literal, since QStringLiteral builds the string at
    // compile time.
    return QStringLiteral(KV_ZANTO_ISSUING_BANK);
}

} // namespace kv
