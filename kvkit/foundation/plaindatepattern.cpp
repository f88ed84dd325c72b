#include "foundation/plaindatepattern_p.h"

#include "foundation/icusupport_p.h"
#include "foundation/zoneoffsetspan_p.h"

#include <QVarLengthArray>

#include <unicode/calendar.h>

#include <algorithm>
#include <cmath>

namespace kv::icu_support {

namespace {

using P = PlainDatePattern;

constexpr int firstPlainYear = 1600; // well after the Julian calendar's end, whose days ICU counts apart
constexpr int lastPlainYear = 9999;
constexpr double dayMillis = 86400000.0;

constexpr std::array<UCalendarDateFields, P::fieldCount> calendarFields{
    UCAL_YEAR, UCAL_MONTH, UCAL_DATE, UCAL_DAY_OF_WEEK, UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[std::size_t(month - 1)];
}

bool inRange(const P::Values &v, const std::array<bool, P::fieldCount> &has)
{
    if (has[P::year] && (v[P::year] < firstPlainYear || v[P::year] > lastPlainYear))
        return false;
    if (has[P::month] && (v[P::month] < 1 || v[P::month] > 12))
        return false;
    if (has[P::day] && (v[P::day] < 1 || v[P::day] > daysInMonth(v[P::year], v[P::month])))
        return false;
    return v[P::hour] <= 23 && v[P::minute] <= 59 && v[P::second] <= 59;
}

QStringList names(const icu::UnicodeString *symbols, int32_t count, int32_t first, int32_t wanted)
{
    QStringList list;
    if (!symbols || count < first + wanted)
        return list;
    for (int32_t i = first; i < first + wanted; ++i)
        list.append(fromIcu(symbols[i]));
    return list;
}

} // namespace

std::optional<PlainDatePattern> PlainDatePattern::of(
    const icu::UnicodeString &pattern, const icu::DateFormatSymbols &symbols)
{
    PlainDatePattern result;
    int hour24Parts = 0;
    int hour12Parts = 0;
    int periodParts = 0;
    const auto addLiteral = [&result](QChar c) {
        if (result.m_parts.empty() || result.m_parts.back().style != Style::literal)
            result.m_parts.push_back({});
        result.m_parts.back().literal.append(c);
        // Digits, white space other than a plain space and anything beyond ASCII are read by ICU.
        if (c.unicode() < u' ' || c.unicode() > u'~' || isAsciiDigit(c))
            result.m_readable = false;
    };
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            result.m_readable = false;
            if (pattern.charAt(i + 1) == u'\'') { // '' is a quote
                addLiteral(QChar(u'\''));
                i += 2;
                continue;
            }
            for (++i; i < pattern.length(); ++i) {
                if (pattern.charAt(i) == u'\'') {
                    if (pattern.charAt(i + 1) != u'\'')
                        break;
                    ++i;
                }
                addLiteral(QChar(pattern.charAt(i)));
            }
            if (i >= pattern.length())
                return std::nullopt; // unclosed
            ++i;
            continue;
        }
        if (!isAsciiLetter(c)) {
            addLiteral(QChar(c));
            ++i;
            continue;
        }
        int32_t end = i;
        while (end < pattern.length() && pattern.charAt(end) == c)
            ++end;
        const int width = end - i;
        Part part;
        part.width = width;
        part.style = Style::number;
        switch (c) {
        case u'y':
            // Two-digit years are only written: ICU reads them in a window around today.
            part.field = width == 4 || width == 2 ? year : -1;
            part.style = width == 2 ? Style::yearOfCentury : Style::number;
            break;
        case u'M':
            part.field = width <= 3 ? month : -1;
            part.style = width == 3 ? Style::name : Style::number;
            break;
        case u'd':
            part.field = width <= 2 ? day : -1;
            break;
        case u'E':
            part.field = width == 3 ? weekday : -1;
            part.style = Style::name;
            break;
        case u'H':
            part.field = width <= 2 ? hour : -1;
            break;
        case u'h':
            part.field = width <= 2 ? hour : -1;
            part.style = Style::hour12;
            break;
        case u'a':
            part.field = width == 1 ? hour : -1;
            part.style = Style::dayPeriod;
            break;
        case u'm':
            part.field = width <= 2 ? minute : -1;
            break;
        case u's':
            part.field = width <= 2 ? second : -1;
            break;
        case u'S':
            part.field = width == 3 ? millisecond : -1; // other widths round or pad the fraction
            break;
        default:
            break;
        }
        if (part.field < 0)
            return std::nullopt;
        // Only separated numeric fields are read: ICU splits abutting ones by width. A day period
        // is matched by its name, so it may touch a number ("h:mma").
        const bool readStyle
            = part.style == Style::number || part.style == Style::hour12 || part.style == Style::dayPeriod;
        const bool abuts = !result.m_parts.empty() && result.m_parts.back().style != Style::literal
            && part.style != Style::dayPeriod && result.m_parts.back().style != Style::dayPeriod;
        if (!readStyle || abuts || (part.field != hour && result.m_has[std::size_t(part.field)]))
            result.m_readable = false;
        hour24Parts += part.field == hour && part.style == Style::number ? 1 : 0;
        hour12Parts += part.style == Style::hour12 ? 1 : 0;
        periodParts += part.style == Style::dayPeriod ? 1 : 0;
        result.m_has[std::size_t(part.field)] = true;
        result.m_parts.push_back(part);
        i = end;
    }
    if (std::ranges::none_of(result.m_parts, [](const Part &p) { return p.style != Style::literal; }))
        return std::nullopt;
    // A day is only judged within a known month and year; the hour is read from one 24-hour field,
    // or from one 12-hour field and one day period.
    if ((result.m_has[day] && !result.m_has[month]) || (result.m_has[month] && !result.m_has[year])
        || hour12Parts != periodParts || hour12Parts + hour24Parts > 1)
        result.m_readable = false;
    result.m_twelveHour = hour12Parts > 0;

    int32_t count = 0;
    const icu::UnicodeString *months = symbols.getShortMonths(count);
    result.m_monthNames = names(months, count, 0, 12);
    const icu::UnicodeString *weekdays = symbols.getShortWeekdays(count);
    result.m_weekdayNames = names(weekdays, count, 1, 7); // ICU's list starts with an empty entry
    const icu::UnicodeString *periods = symbols.getAmPmStrings(count);
    result.m_dayPeriods = names(periods, count, 0, 2);
    if (result.m_monthNames.isEmpty() || result.m_weekdayNames.isEmpty() || result.m_dayPeriods.isEmpty())
        return std::nullopt;
    // ICU matches a day period by the longest name that fits, ignoring case; only two names of
    // plain letters that cannot be taken for each other are matched here, letter for letter.
    const QString &am = result.m_dayPeriods[0];
    const QString &pm = result.m_dayPeriods[1];
    const auto plainName = [](const QString &name) {
        return !name.isEmpty() && std::ranges::all_of(name, [](QChar c) { return isAsciiLetter(c.unicode()); });
    };
    if (periodParts > 0
        && (!plainName(am) || !plainName(pm) || am.startsWith(pm, Qt::CaseInsensitive)
            || pm.startsWith(am, Qt::CaseInsensitive)))
        result.m_readable = false;
    return result;
}

std::optional<PlainDatePattern::Values> PlainDatePattern::read(QStringView text) const
{
    if (!m_readable)
        return std::nullopt;
    Values values{};
    qsizetype at = 0;
    int hour12 = 0;
    bool afternoon = false;
    for (const Part &part : m_parts) {
        if (part.style == Style::literal) {
            if (!text.sliced(at).startsWith(part.literal))
                return std::nullopt;
            at += part.literal.size();
            continue;
        }
        if (part.style == Style::dayPeriod) {
            afternoon = text.sliced(at).startsWith(m_dayPeriods[1]);
            const QString &period = m_dayPeriods[afternoon ? 1 : 0];
            if (!text.sliced(at).startsWith(period))
                return std::nullopt;
            at += period.size();
            continue;
        }
        // A single-letter field takes one or two digits, the others exactly their width.
        const int most = part.width == 1 ? 2 : part.width;
        int digits = 0;
        int value = 0;
        while (digits < most && at < text.size() && isAsciiDigit(text[at])) {
            value = value * 10 + (text[at].unicode() - u'0');
            ++digits;
            ++at;
        }
        if (digits < part.width || (at < text.size() && isAsciiDigit(text[at])))
            return std::nullopt;
        if (part.style == Style::hour12)
            hour12 = value;
        else
            values[std::size_t(part.field)] = value;
    }
    if (m_twelveHour) {
        // ICU also takes 0 and 13 and up on a 12-hour clock; those are left to it.
        if (hour12 < 1 || hour12 > 12)
            return std::nullopt;
        values[hour] = hour12 % 12 + (afternoon ? 12 : 0);
    }
    if (at != text.size() || !inRange(values, m_has))
        return std::nullopt;
    return values;
}

void PlainDatePattern::apply(const Values &values, icu::Calendar &calendar) const
{
    for (std::size_t f = 0; f < values.size(); ++f)
        if (m_has[f])
            calendar.set(calendarFields[f], values[f] - (f == month ? 1 : 0));
}

std::optional<double> PlainDatePattern::wallMillis(const Values &values) const
{
    if (m_has[weekday])
        return std::nullopt;
    const auto field = [&](Field f, int unset) { return m_has[f] ? values[f] : unset; };
    const long long y = field(year, 1970);
    const long long m = field(month, 1);
    const long long d = field(day, 1);
    if (y < firstPlainYear || y > lastPlainYear)
        return std::nullopt;
    // Days since 1970 of a Gregorian date, counted in 400-year eras from March (the inverse of fieldsAt).
    const long long shifted = m <= 2 ? y - 1 : y;
    const long long era = (shifted >= 0 ? shifted : shifted - 399) / 400;
    const long long yoe = shifted - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097 + doe - 719468;
    return double(days) * dayMillis + field(hour, 0) * 3600000.0 + field(minute, 0) * 60000.0
        + field(second, 0) * 1000.0 + field(millisecond, 0);
}

std::optional<PlainDatePattern::Values> PlainDatePattern::fieldsAt(UDate date, const icu::TimeZone &zone)
{
    const auto offset = zoneOffsetAt(date, zone);
    return offset ? fieldsAt(date, *offset) : std::nullopt;
}

std::optional<PlainDatePattern::Values> PlainDatePattern::fieldsAt(UDate date, int32_t offset)
{
    // As ICU's calendar splits local milliseconds into days and the time of day.
    const double local = date + offset;
    const double days = std::floor(local / dayMillis);
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
        return std::nullopt;
    const int msInDay = int(local - days * dayMillis);

    // Days since 1970 to the Gregorian year, month and day, counted in 400-year eras from March.
    const long long z = static_cast<long long>(days) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Values v{};
    v[day] = int(doy - (153 * mp + 2) / 5 + 1);
    v[month] = int(mp < 10 ? mp + 3 : mp - 9);
    v[year] = int(yoe + era * 400 + (v[month] <= 2 ? 1 : 0));
    if (v[year] < firstPlainYear || v[year] > lastPlainYear)
        return std::nullopt;
    const long long weekdayFromThursday = (static_cast<long long>(days) % 7 + 7) % 7; // 1970-01-01 was a Thursday
    v[weekday] = int((weekdayFromThursday + 4) % 7) + 1;
    v[hour] = msInDay / 3600000;
    v[minute] = msInDay / 60000 % 60;
    v[second] = msInDay / 1000 % 60;
    v[millisecond] = msInDay % 1000;
    return v;
}

QString PlainDatePattern::write(const Values &values) const
{
    // Written into room on the stack and made a text once: appending to a text piece by piece cost more
    // than the rest of the write (a call for each character, the text's allocation and its growth).
    QVarLengthArray<char16_t, 64> out;
    const auto appendText = [&out](const QString &text) {
        const auto *from = reinterpret_cast<const char16_t *>(text.constData());
        out.append(from, text.size());
    };
    const auto appendNumber = [&out](int value, int width) {
        std::array<char16_t, 12> digits{};
        qsizetype count = 0;
        do {
            digits[std::size_t(count++)] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (qsizetype pad = count; pad < width; ++pad)
            out.append(u'0');
        while (count > 0)
            out.append(digits[std::size_t(--count)]);
    };
    for (const Part &part : m_parts) {
        const int value = part.field >= 0 ? values[std::size_t(part.field)] : 0;
        switch (part.style) {
        case Style::literal:
            appendText(part.literal);
            break;
        case Style::number:
            appendNumber(value, part.width);
            break;
        case Style::name:
            appendText(part.field == month ? m_monthNames[value - 1] : m_weekdayNames[value - 1]);
            break;
        case Style::yearOfCentury:
            appendNumber(value % 100, part.width);
            break;
        case Style::hour12:
            appendNumber(value % 12 == 0 ? 12 : value % 12, part.width);
            break;
        case Style::dayPeriod:
            appendText(m_dayPeriods[value >= 12 ? 1 : 0]);
            break;
        }
    }
    return QString(reinterpret_cast<const QChar *>(out.constData()), out.size());
}

} // namespace kv::icu_support
