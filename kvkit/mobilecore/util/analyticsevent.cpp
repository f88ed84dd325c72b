/*
 * Translates analytics events and property keys to the texts that are sent, and back. Two constant
 * tables hold the pairs, and a pair of templates searches them in either direction, so the public
 * functions differ only in the table they pass. Nothing is cached or changed at run time.
 */
#include "mobilecore/util/analyticsevent.h"

#include <array>
#include <utility>

namespace kv {

namespace {

// A new enumerator needs a row here and a matching array size. Too small a size does not compile;
// too large a one leaves trailing rows with a null name, which an empty text would match in
// valueOf.
constexpr std::array<std::pair<AnalyticsEvent, const char16_t *>, 7> eventNames{{
    {AnalyticsEvent::viewZantoBanner, u"View Zanto Banner"},
    {AnalyticsEvent::closeZantoLearnMore, u"Close Zanto Learn More"},
    {AnalyticsEvent::downloadZantoAppStore, u"Download Zanto App Store"},
    {AnalyticsEvent::selectedOpenHouseShift, u"Selected Open House Shift"},
    {AnalyticsEvent::pageViewed, u"Page View"},
    {AnalyticsEvent::buttonClicked, u"Button Clicked"},
    {AnalyticsEvent::swipeGesture, u"Swipe Gesture"},
}};

// These texts are the keys sent, so editing one changes what is reported and stops the old text
// from being recognized. Some differ by little, such as "Released to" and "Release to", and are
// separate properties.
constexpr std::array<std::pair<AnalyticsProperty, const char16_t *>, 35> propertyKeys{{
    {AnalyticsProperty::popup, u"Pop-up"},
    {AnalyticsProperty::pageName, u"Page name"},
    {AnalyticsProperty::buttonName, u"Button name"},
    {AnalyticsProperty::action, u"Action"},
    {AnalyticsProperty::contactMethod, u"Contact method"},
    {AnalyticsProperty::shiftState, u"Shift state"},
    {AnalyticsProperty::shiftTime, u"Shift time"},
    {AnalyticsProperty::schedule, u"Schedule"},
    {AnalyticsProperty::job, u"Job"},
    {AnalyticsProperty::location, u"Location"},
    {AnalyticsProperty::position, u"Position"},
    {AnalyticsProperty::estimatedEarnings, u"Estimated Earnings"},
    {AnalyticsProperty::meals, u"Meals"},
    {AnalyticsProperty::breaks, u"Breaks"},
    {AnalyticsProperty::notes, u"Notes"},
    {AnalyticsProperty::pickupFrom, u"Pick up from"},
    {AnalyticsProperty::pickupType, u"Pick up type"},
    {AnalyticsProperty::releasedTo, u"Released to"},
    {AnalyticsProperty::businessDate, u"Business Date"},
    {AnalyticsProperty::shiftCount, u"Shift count"},
    {AnalyticsProperty::filterByType, u"Filter by type"},
    {AnalyticsProperty::filterByTime, u"Filter by time"},
    {AnalyticsProperty::filterByJobs, u"Filter by jobs"},
    {AnalyticsProperty::filterBySchedule, u"Filter by schedule"},
    {AnalyticsProperty::filterByLocations, u"Filter by locations"},
    {AnalyticsProperty::filters, u"Filters"},
    {AnalyticsProperty::selectedStore, u"Selected Store"},
    {AnalyticsProperty::schedulesPosted, u"Schedules posted"},
    {AnalyticsProperty::myShift, u"My Shift"},
    {AnalyticsProperty::swapShif, u"Swap Shif"},
    {AnalyticsProperty::reason, u"Reason"},
    {AnalyticsProperty::comments, u"Comments"},
    {AnalyticsProperty::alert, u"Alert"},
    {AnalyticsProperty::releaseTo, u"Release to"},
    {AnalyticsProperty::shiftLength, u"Shift length"},
}};

// Rows are matched by enumerator, not by position, so their order need not follow the enum.
template <class E, std::size_t N> QString nameOf(const std::array<std::pair<E, const char16_t *>, N> &table, E value)
{
    for (const auto &[e, raw] : table)
        if (e == value)
            return QString::fromUtf16(raw);
    // A value without a row gives an empty string rather than an error.
    return {};
}

template <class E, std::size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, const char16_t *>, N> &table, const QString &raw)
{
    // The comparison is exact, including case and spaces: "Page View" gives pageViewed, but "page
    // view" and "pageViewed" give none.
    for (const auto &[e, name] : table)
        if (raw == QStringView(name))
            return e;
    return std::nullopt;
}

} // namespace

QString rawValue(AnalyticsEvent event)
{
    return nameOf(eventNames, event);
}

std::optional<AnalyticsEvent> analyticsEventFromRaw(const QString &raw)
{
    return valueOf(eventNames, raw);
}

QString rawValue(AnalyticsProperty property)
{
    return nameOf(propertyKeys, property);
}

std::optional<AnalyticsProperty> analyticsPropertyFromRaw(const QString &raw)
{
    return valueOf(propertyKeys, raw);
}

} // namespace kv
