/*
 * Breaks an ICU pattern into literal and numeric parts, then parses and prints dates by walking
 * those parts in order. of() builds the list and flags the fields it met; read() fills one slot
 * per field from a text and write() prints the slots back. fieldsOf() and apply() carry the same
 * slots from and to an ICU calendar, for flagged fields only. An empty result from of() or read()
 * hands the work back to ICU.
 */
#include "foundation/numericdatepattern_p.h"

#include <algorithm>

namespace kv::icu_support {

namespace {

// The rows below follow the order of the Field enum, because of() uses a row's index as the field
// number; calendarFields is indexed the same way.
struct FieldLetter {
    char16_t letter;
    int minWidth;
    int maxWidth;
};

// y only as four digits, S only as milliseconds: the other widths mean more than digits to ICU.
constexpr std::array<FieldLetter, NumericDatePattern::fieldCount> fieldLetters{{
    {u'y', 4, 4},
    {u'M', 1, 2},
    {u'd', 1, 2},
    {u'H', 1, 2},
    {u'm', 1, 2},
    {u's', 1, 2},
    {u'S', 3, 3},
}};

constexpr std::array<UCalendarDateFields, NumericDatePattern::fieldCount> calendarFields{
    UCAL_YEAR, UCAL_MONTH, UCAL_DATE, UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};

constexpr int firstPlainYear = 1600; // well after the Julian calendar's end, whose days ICU counts apart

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

// Fields missing from the pattern are 0 here, which would fail the lower bounds of year, month and
// day, so those are tested only when present. Milliseconds need no test, as three digits end at
// 999.
bool inRange(const NumericDatePattern::Values &v, const std::array<bool, NumericDatePattern::fieldCount> &has)
{
    using P = NumericDatePattern;
    if (has[P::year] && v[P::year] < firstPlainYear)
        return false;
    if (has[P::month] && (v[P::month] < 1 || v[P::month] > 12))
        return false;
    // This relies on the month test above, since daysInMonth() indexes its table with month - 1,
    // and on of() refusing a day without month and year.
    if (has[P::day] && (v[P::day] < 1 || v[P::day] > daysInMonth(v[P::year], v[P::month])))
        return false;
    return v[P::hour] <= 23 && v[P::minute] <= 59 && v[P::second] <= 59;
}

} // namespace

std::optional<NumericDatePattern> NumericDatePattern::of(const icu::UnicodeString &pattern)
{
    NumericDatePattern result;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (isAsciiLetter(c)) {
            int32_t end = i;
            while (end < pattern.length() && pattern.charAt(end) == c)
                ++end;
            const int width = end - i;
            const auto letter = std::ranges::find(fieldLetters, c, &FieldLetter::letter);
            // "MMM" is refused as too wide and "yy" as too narrow; "EEE" has no row at all.
            if (letter == fieldLetters.end() || width < letter->minWidth || width > letter->maxWidth)
                return std::nullopt;
            const int field = int(letter - fieldLetters.begin());
            // Abutting fields are split by ICU by width; only separated ones are read here.
            if (result.m_has[std::size_t(field)] || (!result.m_parts.empty() && result.m_parts.back().field >= 0))
                return std::nullopt;
            result.m_has[std::size_t(field)] = true;
            result.m_parts.push_back({field, width, {}});
            i = end;
            continue;
        }
        // Quotes, digits, white space other than a plain space and anything beyond ASCII are left to ICU.
        if (c == u'\'' || c < u' ' || c > u'~' || (c >= u'0' && c <= u'9'))
            return std::nullopt;
        // Neighbouring literal characters share one part, so ", " is matched as a whole.
        if (result.m_parts.empty() || result.m_parts.back().field >= 0)
            result.m_parts.push_back({});
        result.m_parts.back().literal.append(QChar(c));
        ++i;
    }
    // A day is only judged within a known month and year.
    if ((result.m_has[day] && !result.m_has[month]) || (result.m_has[month] && !result.m_has[year]))
        return std::nullopt;
    // An empty pattern, or one of literals alone, ends here.
    if (std::ranges::none_of(result.m_has, [](bool has) { return has; }))
        return std::nullopt;
    return result;
}

std::optional<NumericDatePattern::Values> NumericDatePattern::read(QStringView text) const
{
    Values values{};
    qsizetype at = 0;
    for (const Part &part : m_parts) {
        if (part.field < 0) {
            if (!text.sliced(at).startsWith(part.literal))
                return std::nullopt;
            at += part.literal.size();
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
        // With "d", "123" fails because a digit is left after 12; with "dd", "5" fails for having
        // one digit of two. At most four digits are taken, so the value cannot overflow.
        if (digits < part.width || (at < text.size() && isAsciiDigit(text[at])))
            return std::nullopt;
        values[std::size_t(part.field)] = value;
    }
    // Text left over after the last part makes the whole read fail.
    if (at != text.size() || !inRange(values, m_has))
        return std::nullopt;
    return values;
}

QString NumericDatePattern::write(const Values &values) const
{
    QString text;
    for (const Part &part : m_parts) {
        // Padding only widens: 7 becomes "07" at width 2, while 12 at width 1 stays "12".
        if (part.field < 0)
            text += part.literal;
        else
            text += QString::number(values[std::size_t(part.field)]).rightJustified(part.width, u'0');
    }
    return text;
}

NumericDatePattern::Values NumericDatePattern::fieldsOf(const icu::Calendar &calendar) const
{
    Values values{};
    UErrorCode status = U_ZERO_ERROR;
    for (std::size_t f = 0; f < values.size(); ++f)
        if (m_has[f])
            values[f] = calendar.get(calendarFields[f], status) + (f == month ? 1 : 0);
    // ICU counts months from 0, so its 2 for March has become 3 here; apply() takes the 1 off
    // again.
    return values;
}

// Fields outside the pattern are left alone, so on a cleared calendar "HH:mm" gives a time on
// 1970-01-01.
void NumericDatePattern::apply(const Values &values, icu::Calendar &calendar) const
{
    for (std::size_t f = 0; f < values.size(); ++f)
        if (m_has[f])
            calendar.set(calendarFields[f], values[f] - (f == month ? 1 : 0));
}

} // namespace kv::icu_support
