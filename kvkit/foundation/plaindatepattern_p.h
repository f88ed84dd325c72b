#pragma once

// Private to the foundation library, like icusupport_p.h.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <unicode/dtfmtsym.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <optional>
#include <vector>

namespace kv::icu_support {

/**
 * A date pattern of numeric fields, short month and weekday names and the day period, with literals
 * between them ("yyyy-MM-dd", "h:mm a", "EEE, M/d/yy"), written and read without ICU's formatter
 * and parser on the Gregorian calendar from 1600 to 9999. Only numeric patterns, with a day period
 * beside a 12-hour clock, are read, and only texts in their exact form and range; anything else is
 * left to ICU, which decides.
 * What it reads and writes, ICU reads and writes the same way.
 */
class PlainDatePattern {
public:
    enum Field { year, month, day, weekday, hour, minute, second, millisecond, fieldCount };
    using Values = std::array<int, fieldCount>; ///< month 1-12, weekday 1 (Sunday) to 7

    /** The pattern when it is of this kind, with the names of the symbols; none otherwise. */
    [[nodiscard]] static std::optional<PlainDatePattern> of(
        const icu::UnicodeString &pattern, const icu::DateFormatSymbols &symbols);

    /** Whether texts of the pattern can be read. */
    [[nodiscard]] bool readable() const { return m_readable; }
    /** The fields of a text in the plain form of a readable pattern; none for any other text. */
    [[nodiscard]] std::optional<Values> read(QStringView text) const;
    /** Sets the fields read on a cleared calendar, as ICU's parser sets them. */
    void apply(const Values &values, icu::Calendar &calendar) const;
    /**
     * The wall time those fields make on a cleared Gregorian calendar (the others from 1970-01-01
     * 00:00), in milliseconds as if in UTC; none for a pattern with a weekday, which ICU weighs
     * against the date.
     */
    [[nodiscard]] std::optional<double> wallMillis(const Values &values) const;

    /** The fields of the wall time in the zone; none outside the years written here. */
    [[nodiscard]] static std::optional<Values> fieldsAt(UDate date, const icu::TimeZone &zone);
    /** The same, from the zone's whole offset at that time (milliseconds). */
    [[nodiscard]] static std::optional<Values> fieldsAt(UDate date, int32_t offset);
    /** The text of the values in the pattern's form. */
    [[nodiscard]] QString write(const Values &values) const;

private:
    enum class Style { literal, number, name, hour12, dayPeriod, yearOfCentury };
    struct Part {
        Style style = Style::literal;
        int field = -1;
        int width = 0;
        QString literal;
    };
    std::vector<Part> m_parts;
    std::array<bool, fieldCount> m_has{};
    bool m_readable = true;
    bool m_twelveHour = false; ///< its hour is read from "h" and "a"
    QStringList m_monthNames; ///< January first
    QStringList m_weekdayNames; ///< Sunday first
    QStringList m_dayPeriods; ///< AM, PM
};

} // namespace kv::icu_support
