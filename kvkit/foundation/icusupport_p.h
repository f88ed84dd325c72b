#pragma once

// ICU helpers shared by the date and number types of this library. Private: only
// foundation .cpp files include it, so no other header of the kit pulls in ICU.

#include <QString>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace kv::icu_support {

[[nodiscard]] inline icu::UnicodeString toIcu(const QString &s)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(s.constData()), int32_t(s.size()));
}

[[nodiscard]] inline QString fromIcu(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

[[nodiscard]] inline icu::Locale toLocale(const QString &id)
{
    return icu::Locale::createFromName(id.toLatin1().constData());
}

/** ICU 72 puts U+202F before the day period; the kit shows and expects a plain space. */
inline constexpr char16_t narrowNoBreakSpace = u'\u202F';
void normaliseSpaces(QString &text);
void normaliseSpaces(icu::UnicodeString &text);

/** Whether ICU knows the zone id (cached; cheaper than createZone). */
[[nodiscard]] bool isKnownZone(const QString &id);

/** A clone of the cached zone with that id; null when ICU does not know the id. */
[[nodiscard]] std::unique_ptr<icu::TimeZone> createZone(const QString &id);

/** Wall-time rules of every calendar the kit builds: a skipped time moves to the next valid one, a repeated time takes its first occurrence. */
void applyWallTimeRules(icu::Calendar &calendar);

enum class CalendarType { localeDefault, gregorian, iso8601 };

/** A clone of the cached calendar prototype for that type, locale and zone, with the kit's wall-time rules. */
[[nodiscard]] std::unique_ptr<icu::Calendar> createCalendar(
    CalendarType type, const QString &localeId, const QString &zoneId);

/** The best pattern of the locale for a skeleton (cached per skeleton and locale). */
[[nodiscard]] QString bestPattern(const QString &skeleton, const QString &localeId);

/** The locale's short pattern joining a date and a time: "{1}, {0}" in English. */
[[nodiscard]] QString dateTimeGlue(const QString &localeId);

} // namespace kv::icu_support

namespace kv {

class Calendar;

/** Lets the ICU-based types of this library reach the calendar inside a kv::Calendar. */
struct CalendarAccess {
    [[nodiscard]] static std::unique_ptr<icu::Calendar> cloneIcu(const Calendar &calendar);
    [[nodiscard]] static Calendar wrap(std::unique_ptr<icu::Calendar> calendar, const QString &localeId);
};

} // namespace kv
