/*
 * Turns server answers and a single rating into the values the rating screens show, through static
 * functions that hold no state. parseResults yields the count table that sentence and barRatios
 * read, and resultsWindow gives the day for which those counts are asked. Where a function takes
 * both notWorked and useThumbs, notWorked is tested first and wins.
 */
#include "shiftratingsummary.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/datecomponents.h"
#include "foundation/kvdatetimeformatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace kv {

std::optional<QStringList> ShiftRatingRules::parseFactors(const QByteArray &answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    if (!document.isArray())
        return std::nullopt;
    QStringList names;
    for (const QJsonValue &factor : document.array()) {
        // A factor is its name; a record that carries the name as "text" is read the same way.
        const QJsonValue name = factor.isObject() ? factor.toObject().value(QStringLiteral("text")) : factor;
        // One entry without a string name rejects the whole answer, while an empty array still
        // gives an empty list.
        if (!name.isString())
            return std::nullopt;
        names << name.toString();
    }
    return names;
}

ShiftRatingResults ShiftRatingRules::parseResults(const QByteArray &answer)
{
    ShiftRatingResults results;
    // A blank answer counts as no results and never reaches the decoder.
    if (answer.trimmed().isEmpty())
        return results;
    try {
        for (const auto &[key, count] : json::decode<std::map<QString, std::int64_t>>(answer)) {
            bool whole = false;
            const int value = key.toInt(&whole);
            // A table with the keys "4" and "x" keeps only the count for 4; the other key does not
            // spoil the rest.
            if (whole)
                results[value] = count;
        }
    } catch (const json::DecodingError &) {
        results.clear(); // an answer that is not a count table shows as no results
    }
    return results;
}

std::pair<Instant, Instant> ShiftRatingRules::resultsWindow(Instant shiftStart, const QString &timeZone)
{
    const Calendar calendar = clientCalendar(timeZone);
    const Instant start = calendar.startOfDay(shiftStart);
    // The next midnight of the store's calendar, so a day that gains or loses an hour is still one day.
    const auto next = calendar.adding(CalendarComponent::day, 1, start);
    // The day is cut to its start again because a day may begin at 01:00 where the clock skips
    // midnight; adding a day then lands on 01:00, not on the next midnight. The fixed 86400
    // seconds serve only when the calendar gives no next day.
    return {start, next ? calendar.startOfDay(*next) : start.addingSeconds(86400)};
}

QString ShiftRatingRules::dateLine(const older::ShiftRatingPending &shift, const QString &timeZone, bool showEndTime)
{
    if (!shift.shiftStart)
        return {};
    // The locale arranges the day and writes the times its own way; the zone is the store's.
    const KVDateTimeFormatter time = KVDateTimeFormatter::initHourMinutePeriod4TimeZone(timeZone);
    QString line = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(timeZone).stringFromDate(*shift.shiftStart)
        + QStringLiteral(", ") + time.stringFromDate(*shift.shiftStart);
    if (showEndTime && shift.shiftEnd)
        line += QStringLiteral(" - ") + time.stringFromDate(*shift.shiftEnd);
    return line;
}

ShiftRatingSentence ShiftRatingRules::sentence(const ShiftRatingResults &results)
{
    const auto countOf = [&](int value) {
        const auto it = results.find(value);
        return it == results.end() ? std::int64_t{0} : it->second;
    };
    const std::int64_t up = countOf(4);
    const std::int64_t down = countOf(0);
    ShiftRatingSentence s;
    // The test keeps a table without votes for 4 or 0 from dividing by zero.
    s.share = up + down > 0 ? double(up) / double(up + down) : 0.0;
    const int p = int(s.share * 100.0); // cut toward zero
    s.good = p > 49;
    // The percent speaks for the side that good names. With 2 up and 1 down, p is 66 and the
    // result is 66, good; with 1 up and 2 down, p is 33 and the result is 67, bad.
    s.percent = s.good ? p : 100 - p;
    return s;
}

std::array<double, 5> ShiftRatingRules::barRatios(const ShiftRatingResults &results)
{
    std::array<double, 5> ratios{};
    std::int64_t top = 0;
    for (const auto &[value, count] : results)
        top = std::max(top, count);
    // Without a positive count there is nothing to divide by, so the zeroed bars are returned.
    if (top <= 0)
        return ratios;
    for (int i = 0; i < 5; ++i) {
        const auto it = results.find(i);
        // Counts of 2 for value 0 and 8 for value 4 give 0.25, 0, 0, 0, 1.
        ratios[std::size_t(i)] = it == results.end() ? 0.0 : double(float(it->second) / float(top));
    }
    return ratios;
}

QString ShiftRatingRules::emoteImageName(bool notWorked, bool useThumbs, int rating)
{
    if (notWorked)
        return QStringLiteral("3_rating");
    // Thumbs know two answers only, so every value but 0 is a thumb up.
    if (useThumbs)
        return rating != 0 ? QStringLiteral("thumbs_up_selected") : QStringLiteral("thumbs_down_selected");
    return QString::number(rating) + QStringLiteral("_rating_selected");
}

QString ShiftRatingRules::commentKey(bool notWorked, bool useThumbs, int rating)
{
    if (notWorked)
        return {};
    // With thumbs and a rating of 4 the key is "ShiftRatingThumbsComment4".
    return (useThumbs ? QStringLiteral("ShiftRatingThumbsComment") : QStringLiteral("ShiftRatingComment"))
        + QString::number(rating);
}

int ShiftRatingRules::graphHeight(bool notWorked, bool useThumbs)
{
    if (notWorked)
        return 0;
    return useThumbs ? 120 : 170;
}

} // namespace kv
