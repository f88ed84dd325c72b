#pragma once

#include "foundation/instant.h"
#include "foundation/timezone.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace kv {

class Calendar;

enum class DateStyle { none, shortStyle, mediumStyle, longStyle, fullStyle };

/** The calendar a formatter computes with. */
enum class CalendarKind { localeDefault, gregorian, iso8601 };

/** How a DateFormatter is set up besides its pattern. */
struct DateFormatOptions {
    QString locale; ///< empty: the device locale
    std::optional<TimeZone> timeZone; ///< empty: the device zone
    CalendarKind calendar = CalendarKind::localeDefault;
    QString calendarLocale; ///< week rules of the calendar; empty: the formatter's locale
    QString patternLocale; ///< skeletons: the locale the pattern is generated for; empty: the formatter's
};

/**
 * Formats instants as text and parses text into instants with a UTS #35 date pattern, a locale,
 * a calendar and a time zone.
 *
 * Made from a process-wide prototype per pattern, locale, calendar and zone: making one costs
 * almost nothing and behaves like a new formatter every time. Each thread formats with its own
 * clone of the prototype; a formatter that is changed (zone, calendar) gets a copy of its own.
 * One object may be used from several threads.
 * Output never holds U+202F (ICU's space before AM/PM): it is written as a plain space, and parsing
 * accepts either. Parsing is strict: the whole text must match and fields must be in range; the
 * calendar stays lenient about wall times, so a day whose midnight is skipped still parses.
 */
class DateFormatter {
public:
    using Options = DateFormatOptions;

    [[nodiscard]] static DateFormatter withPattern(const QString &pattern, const Options &options = {});
    /** The locale's best pattern for a UTS #35 skeleton ("EEE, MMM d"). */
    [[nodiscard]] static DateFormatter withSkeleton(const QString &skeleton, const Options &options = {});
    /** The locale's date and time styles; both `none` formats as the empty text. */
    [[nodiscard]] static DateFormatter withStyles(
        DateStyle dateStyle, DateStyle timeStyle, const Options &options = {});

    DateFormatter(const DateFormatter &other);
    DateFormatter &operator=(const DateFormatter &other);
    DateFormatter(DateFormatter &&other) noexcept;
    DateFormatter &operator=(DateFormatter &&other) noexcept;
    ~DateFormatter();

    [[nodiscard]] QString string(Instant date) const;
    /** A calendar day, whatever the formatter's zone: read at its noon there, it is that day. */
    [[nodiscard]] QString string(QDate day) const;
    /** The instant of the text, or none when the text does not match the pattern as a whole. */
    [[nodiscard]] std::optional<Instant> date(const QString &text) const;

    /** The pattern in use; empty when the given pattern was not valid (such a formatter formats nothing and parses nothing). */
    [[nodiscard]] QString pattern() const;
    [[nodiscard]] QString localeIdentifier() const;
    [[nodiscard]] TimeZone timeZone() const;
    void setTimeZone(const TimeZone &zone);
    [[nodiscard]] Calendar calendar() const;
    /** Adopts a copy of the calendar, with its zone. */
    void setCalendar(const Calendar &calendar);

private:
    struct Impl;
    explicit DateFormatter(std::unique_ptr<Impl> impl);
    static DateFormatter make(
        int kind, const QString &text, DateStyle dateStyle, DateStyle timeStyle, const Options &options);
    std::unique_ptr<Impl> d;
};

} // namespace kv
