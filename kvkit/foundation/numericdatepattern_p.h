#pragma once

// Private to the foundation library, like icusupport_p.h.

#include <QString>
#include <QStringView>

#include <unicode/calendar.h>
#include <unicode/unistr.h>

#include <array>
#include <optional>
#include <vector>

namespace kv::icu_support {

/**
 * A date pattern of numeric fields with literals between them ("yyyy-MM-dd", "HH:mm", "M/d/yyyy"),
 * read without ICU's parser. It reads only texts in the pattern's plain form (ASCII digits, the
 * exact literals, every field in range, years from 1600 on); anything else is left to ICU, which
 * decides. What it reads, ICU reads the same way, so the result is the same instant.
 */
class NumericDatePattern {
public:
    enum Field { year, month, day, hour, minute, second, millisecond, fieldCount };
    using Values = std::array<int, fieldCount>;

    /** The pattern when it is of this kind; none otherwise. */
    [[nodiscard]] static std::optional<NumericDatePattern> of(const icu::UnicodeString &pattern);

    /** The fields of a text in the plain form of the pattern; none for any other text. */
    [[nodiscard]] std::optional<Values> read(QStringView text) const;
    /** The text of the values in the pattern's form. */
    [[nodiscard]] QString write(const Values &values) const;
    /** The pattern's fields of the calendar's current time. */
    [[nodiscard]] Values fieldsOf(const icu::Calendar &calendar) const;
    /** Sets the pattern's fields on a cleared calendar, as ICU's parser sets them. */
    void apply(const Values &values, icu::Calendar &calendar) const;

private:
    struct Part {
        int field = -1; ///< -1: a literal
        int width = 0;
        QString literal;
    };
    std::vector<Part> m_parts;
    std::array<bool, fieldCount> m_has{};
};

} // namespace kv::icu_support
