#include "kvkit/foundation/pinneddevice.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/dateformatter_p.h"
#include "foundation/timezone.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <thread>
#include <tuple>
#include <vector>

using namespace kv;
using kv::test::device;
using kv::test::wall;

namespace {

constexpr QChar narrowNoBreakSpace(0x202F);

DateFormatOptions options(const char *locale, const char *zone)
{
    DateFormatOptions o;
    o.locale = QString::fromLatin1(locale);
    o.timeZone = TimeZone::named(QString::fromLatin1(zone));
    return o;
}

TEST(DateFormatter, DayPeriodIsPrecededByAPlainSpaceAndParsingAcceptsBoth)
{
    const Instant t = wall("America/New_York", 2024, 3, 7, 21, 5);
    const auto o = options("en_US", "America/New_York");
    const DateFormatter skeleton = DateFormatter::withSkeleton(QStringLiteral("h:mma"), o);
    const DateFormatter styles = DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, o);
    EXPECT_EQ(skeleton.string(t).toStdString(), "9:05 PM");
    EXPECT_EQ(styles.string(t).toStdString(), "9:05 PM");
    EXPECT_FALSE(skeleton.pattern().contains(narrowNoBreakSpace));
    EXPECT_FALSE(DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::longStyle, o)
                     .string(t)
                     .contains(narrowNoBreakSpace));

    const Instant expected = wall("America/New_York", 1970, 1, 1, 21, 5);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05 PM")), expected);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05") + narrowNoBreakSpace + QStringLiteral("PM")), expected);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05  PM")), std::nullopt);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05PM")), std::nullopt);
}

TEST(DateFormatter, SkeletonFollowsTheLocaleAndPatternLocaleCanDiffer)
{
    const Instant t = wall("Europe/Berlin", 2024, 3, 7, 21, 5);
    EXPECT_EQ(DateFormatter::withSkeleton(QStringLiteral("EEE, MMM d"), options("de_DE", "Europe/Berlin"))
                  .string(t)
                  .toStdString(),
        "Do., 7. März");
    auto o = options("de_DE", "Europe/Berlin");
    o.patternLocale = QStringLiteral("en_US_POSIX");
    EXPECT_EQ(DateFormatter::withSkeleton(QStringLiteral("EEE, MMM d"), o).string(t).toStdString(), "Do., März 7");
}

TEST(DateFormatter, InvalidPatternFormatsAndParsesNothing)
{
    const DateFormatter bad = DateFormatter::withPattern(QStringLiteral("yyyy-MM-ddTHH"), options("en_US", "UTC"));
    EXPECT_TRUE(bad.pattern().isEmpty());
    EXPECT_TRUE(bad.string(Instant{0}).isEmpty());
    EXPECT_EQ(bad.date(QStringLiteral("2024-03-07T10")), std::nullopt);
}

TEST(DateFormatter, CopiesAreIndependentAndZoneFollowsTheFormatter)
{
    const Instant t = wall("UTC", 2024, 3, 7, 12, 0);
    const DateFormatter utc = DateFormatter::withPattern(QStringLiteral("HH:mm"), options("en_US", "UTC"));
    DateFormatter tokyo = utc;
    tokyo.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(utc.string(t).toStdString(), "12:00");
    EXPECT_EQ(tokyo.string(t).toStdString(), "21:00");
    EXPECT_EQ(tokyo.timeZone().identifier().toStdString(), "Asia/Tokyo");
    // A new formatter of the same kind starts from the cached prototype, not from the changed copy.
    EXPECT_EQ(
        DateFormatter::withPattern(QStringLiteral("HH:mm"), options("en_US", "UTC")).string(t).toStdString(), "12:00");
}

// A calendar day reads as that day in any zone of the formatter, the farthest from UTC and across a clock change.
TEST(DateFormatter, ACalendarDayIsThatDayInEveryZone)
{
    for (const char *zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "America/New_York", "Asia/Kathmandu"}) {
        const DateFormatter format = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options("en_US", zone));
        EXPECT_EQ(format.string(QDate(2027, 1, 1)).toStdString(), "2027-01-01") << zone;
        EXPECT_EQ(format.string(QDate(2027, 3, 14)).toStdString(), "2027-03-14") << zone;
    }
    EXPECT_TRUE(DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd")).string(QDate()).isEmpty());
}

TEST(DateFormatter, DefaultsAreTheDeviceZoneAndLocale)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("EEEE HH:mm"));
    EXPECT_EQ(fmt.localeIdentifier().toStdString(), "de_DE");
    EXPECT_EQ(fmt.string(wall("Europe/Berlin", 2024, 3, 7, 21, 5)).toStdString(), "Donnerstag 21:05");
}

// Formatters asked for again and again with the same options come from this thread's recent ones:
// each must still be the one its options and the device in force give, and one changed stays apart.
TEST(DateFormatter, FormattersAskedForAgainFollowTheirOptionsAndTheDevice)
{
    const QString pattern = QStringLiteral("EEEE HH:mm");
    const Instant t = wall("UTC", 2024, 3, 7, 21, 5);
    DateFormatOptions o = options("en_US", "UTC");
    EXPECT_EQ(DateFormatter::withPattern(pattern, o).string(t).toStdString(), "Thursday 21:05");
    o.locale = QStringLiteral("de_DE");
    EXPECT_EQ(DateFormatter::withPattern(pattern, o).string(t).toStdString(), "Donnerstag 21:05");
    o.timeZone = TimeZone::named(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(DateFormatter::withPattern(pattern, o).string(t).toStdString(), "Freitag 06:05");
    EXPECT_EQ(DateFormatter::withSkeleton(QStringLiteral("EEEEHHmm"), o).string(t).toStdString(), "Freitag, 06:05");

    for (const auto &[zone, locale, text] : {std::tuple{"Europe/Berlin", "de_DE", "Donnerstag 22:05"},
             std::tuple{"America/New_York", "en_US", "Thursday 16:05"},
             std::tuple{"Europe/Berlin", "de_DE", "Donnerstag 22:05"}}) {
        ScopedDeviceEnvironment pinned(device(zone, locale, 2));
        EXPECT_EQ(DateFormatter::withPattern(pattern).string(t).toStdString(), text) << zone;
    }

    const DateFormatter first = DateFormatter::withPattern(pattern, o);
    DateFormatter second = DateFormatter::withPattern(pattern, o);
    second.setTimeZone(TimeZone::utc());
    EXPECT_EQ(first.string(t).toStdString(), "Freitag 06:05");
    EXPECT_EQ(second.string(t).toStdString(), "Donnerstag 21:05");
    EXPECT_EQ(DateFormatter::withPattern(pattern, o).string(t).toStdString(), "Freitag 06:05");
}

// The process keeps its first set-ups' prototypes; those made after it holds many are held by their
// formatters alone and dropped from its cache when still more come: a formatter still formats.
TEST(DateFormatter, FormattersOfManySetUpsKeepFormatting)
{
    const Instant t = wall("UTC", 2024, 3, 7, 21, 5);
    const auto o = options("en_US_POSIX", "UTC");
    const auto patternOf = [](int i) { return QStringLiteral("'%1' HH:mm").arg(i); };
    std::vector<std::pair<int, DateFormatter>> held;
    for (int i = 0; i < 1100; ++i) {
        DateFormatter fmt = DateFormatter::withPattern(patternOf(i), o);
        if (i % 100 == 99)
            held.emplace_back(i, std::move(fmt));
    }
    for (const auto &[i, fmt] : held) {
        EXPECT_EQ(fmt.string(t), QStringLiteral("%1 21:05").arg(i));
        DateFormatter copy = fmt;
        copy.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
        EXPECT_EQ(copy.string(t), QStringLiteral("%1 06:05").arg(i));
        EXPECT_EQ(fmt.string(t), QStringLiteral("%1 21:05").arg(i));
        EXPECT_EQ(DateFormatter::withPattern(patternOf(i), o).date(QStringLiteral("%1 21:05").arg(i)),
            wall("UTC", 1970, 1, 1, 21, 5));
    }
}

TEST(DateFormatter, AdoptedCalendarKeepsWallTimeRules)
{
    DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "UTC"));
    fmt.setCalendar(
        Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::named(QStringLiteral("America/New_York"))));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-03-10 02:30")), wall("America/New_York", 2024, 3, 10, 3, 0));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-11-03 01:30")), kv::test::utc(2024, 11, 3, 5, 30));
}

TEST(DateFormatter, OneFormatterServesSeveralThreads)
{
    const DateFormatter shared
        = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "America/Chicago"));
    // One changed: it formats with a formatter of its own rather than each thread's.
    DateFormatter changed
        = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "UTC"));
    changed.setTimeZone(*TimeZone::named(QStringLiteral("America/Chicago")));
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 8; ++t) {
        const DateFormatter *used = t % 2 ? &changed : &shared;
        threads.emplace_back([&, t, used] {
            for (int i = 0; i < 500; ++i) {
                const Instant at{1699999980.0 + 60.0 * (i * 4 + t)};
                const QString text = used->string(at);
                const auto back = used->date(text);
                if (!back || *back != at || text != shared.string(at))
                    ++mismatches;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

/** What `read` gives through ICU alone, with the plain paths off. */
template <typename Read> auto throughIcu(const Read &read)
{
    plain_dates::setDirect(false);
    auto result = read();
    plain_dates::setDirect(true);
    return result;
}

/** The text as ICU's parser alone reads it. */
std::optional<Instant> icuDate(const DateFormatter &fmt, const QString &text)
{
    return throughIcu([&] { return fmt.date(text); });
}

/** The instant as ICU's formatter alone writes it. */
QString icuString(const DateFormatter &fmt, Instant t)
{
    return throughIcu([&] { return fmt.string(t); });
}

/**
 * Calls `check(calendar, zoneName)` with the Gregorian and the ISO calendar of each zone the plain paths are
 * held to ICU in: daylight saving north and south, a half-hour change, a skipped day, and none.
 */
template <typename Check> void onEachPlainCalendar(const Check &check)
{
    for (const char *zoneName : {"America/New_York", "Australia/Lord_Howe", "Pacific/Apia", "UTC"}) {
        const TimeZone zone = *TimeZone::named(QString::fromLatin1(zoneName));
        for (const Calendar &calendar : {Calendar::gregorian(QStringLiteral("en_US_POSIX"), zone),
                 Calendar::iso8601(QStringLiteral("en_US_POSIX"), zone)}) {
            check(calendar, zoneName);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

struct PlainSetup {
    const char *locale;
    const char *zone;
    CalendarKind calendar;
    bool plain; ///< whether its texts skip ICU
};

const PlainSetup plainSetups[] = {
    {"en_US_POSIX", "America/New_York", CalendarKind::gregorian, true},
    {"en_US_POSIX", "Australia/Lord_Howe", CalendarKind::gregorian, true},
    {"en_US_POSIX", "Pacific/Apia", CalendarKind::iso8601, true},
    {"en_US", "America/Chicago", CalendarKind::localeDefault, true},
    {"en_US_POSIX", "UTC", CalendarKind::gregorian, true},
    {"de_DE", "Europe/Berlin", CalendarKind::localeDefault, true},
    {"ar_EG", "Africa/Cairo", CalendarKind::localeDefault, false}, // its own digits
    {"th_TH", "Asia/Bangkok", CalendarKind::localeDefault, false}, // Buddhist years
};

DateFormatOptions plainOptions(const PlainSetup &setup)
{
    auto o = options(setup.locale, setup.zone);
    o.calendar = setup.calendar;
    return o;
}

// Plain numeric texts, also on a 12-hour clock, are read without ICU's parser; every text must come
// out as ICU reads it, accepted or refused, in zones with gaps and repeated hours (Lord Howe's are
// half an hour).
TEST(DateFormatter, PlainNumericTextsReadAsIcuReadsThem)
{
    const char *patterns[] = {"yyyy-MM-dd", "HH:mm", "M/d/yyyy", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss.SSS", "h:mma",
        "hh:mm a", "M/d/yyyy h:mm a"};
    const char16_t *texts[] = {u"2024-02-29", u"2023-02-29", u"2100-02-29", u"2000-02-29", u"2024-13-01", u"2024-00-10",
        u"2024-04-31", u"2024-04-30", u"2024-01-00", u"0999-01-01", u"1600-01-01", u"1599-12-31", u"0024-01-05",
        u"2024-1-05", u"2024-01-5", u"+2024-01-05", u"-2024-01-05", u"2024-+1-05", u"2024-01-05 ", u" 2024-01-05",
        u"2024-01-05x", u"20240105", u"24-01-05", u"12024-01-05", u"\uFF12024-01-05", u"2024-03-10", u"2024-11-03",
        u"2024-10-06", u"2024-04-07", u"2011-12-30", u"00:00", u"23:59", u"24:00", u"7:05", u"07:05", u"12:60", u"1:5",
        u"-1:05", u"2/29/2024", u"02/29/2024", u"2/30/2024", u"12/31/1999", u"1/1/2024", u"001/1/2024", u"13/1/2024",
        u"2024-03-10 02:30", u"2024-03-10 03:00", u"2024-11-03 01:30", u"2024-10-06 02:15", u"2024-10-06 02:30",
        u"2024-04-07 01:45", u"2011-12-30 12:00", u"2024-01-05  10:00", u"2024-01-05\u202F10:00",
        u"2024-01-05 10:00:59.999", u"2024-01-05 10:00:60.000", u"2024-01-05 10:00:00.5", u"2024-11-03 01:30:00.000",
        u"2024-04-07 01:45:30.250", u"9:05PM", u"9:05 PM", u"09:05 PM", u"12:00AM", u"12:00 AM", u"12:30PM",
        u"12:30 PM", u"11:59 PM", u"1:00AM", u"0:05AM", u"00:05 AM", u"13:05PM", u"13:05 PM", u"9:05pm", u"9:05 pm",
        u"9:05P", u"9:05PMx", u"9:05 PM ", u"9:05  PM", u"9:05AMPM", u"9:5PM", u"3/10/2024 2:30 AM",
        u"3/10/2024 2:30 PM", u"11/3/2024 1:30 AM", u"10/6/2024 2:15 AM", u"2/30/2024 1:00 PM", u""};
    for (const PlainSetup &setup : plainSetups) {
        const auto o = plainOptions(setup);
        for (const char *pattern : patterns) {
            const QString patternText = QString::fromLatin1(pattern);
            const DateFormatter fmt = DateFormatter::withPattern(patternText, o);
            EXPECT_EQ(plain_dates::readDirectly(patternText, o), setup.plain) << setup.locale << " " << pattern;
            for (const char16_t *text : texts) {
                const QString input = QString::fromUtf16(text);
                EXPECT_EQ(fmt.date(input), icuDate(fmt, input))
                    << setup.locale << " " << setup.zone << " " << pattern << " \"" << input.toStdString() << '"';
            }
        }
    }

    // The table compares two readers; these pin what both give at the edges.
    const auto ny
        = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "America/New_York"));
    EXPECT_EQ(ny.date(QStringLiteral("2024-03-10 02:30")), wall("America/New_York", 2024, 3, 10, 3, 0));
    EXPECT_EQ(ny.date(QStringLiteral("2024-11-03 01:30")), Instant{1730611800.0}); // the first, daylight time
    EXPECT_EQ(ny.date(QStringLiteral("2024-02-30 10:00")), std::nullopt);
    const auto day = DateFormatter::withPattern(QStringLiteral("M/d/yyyy"), options("en_US_POSIX", "UTC"));
    EXPECT_EQ(day.date(QStringLiteral("2/29/2024")), Instant{1709164800.0});
}

// A formatter whose calendar changes reads and writes its plain texts on the new one.
TEST(DateFormatter, PlainNumericTextsFollowAChangedZone)
{
    const Instant evening{1704398400.0}; // 2024-01-04 20:00 UTC
    DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options("en_US_POSIX", "UTC"));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-01-05")), Instant{1704412800.0});
    EXPECT_EQ(fmt.string(evening).toStdString(), "2024-01-04");
    fmt.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-01-05")), Instant{1704412800.0 - 9 * 3600});
    EXPECT_EQ(fmt.string(evening).toStdString(), "2024-01-05");
    fmt.setCalendar(
        Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::named(QStringLiteral("America/New_York"))));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-01-05")), Instant{1704412800.0 + 5 * 3600});
    EXPECT_EQ(fmt.string(evening).toStdString(), "2024-01-04");
    fmt.setCalendar(Calendar::forLocale(QStringLiteral("th_TH"), TimeZone::utc()));
    EXPECT_EQ(fmt.date(QStringLiteral("2567-01-05")), icuDate(fmt, QStringLiteral("2567-01-05")));
    EXPECT_NE(fmt.date(QStringLiteral("2567-01-05")), std::nullopt);
}

// Texts of plain patterns are written without ICU's formatter; every instant must read as ICU
// writes it, across both daylight-saving changes of a year and at the ends of the years written.
TEST(DateFormatter, PlainPatternsWriteAsIcuWrites)
{
    const char *patterns[] = {"yyyy-MM-dd", "h:mm a", "hh:mm a", "EEE, MMM d", "EEE'\x01'd'\x01'MMM", "MMM, d",
        "M/d/yyyy", "yyyy-MM-dd HH:mm:ss.SSS", "MMM d, yyyy h:mma", "H:m:s", "EEE, M/d/yy", "yy.MM.dd"};
    std::vector<Instant> instants;
    for (int i = 0; i < 400; ++i) // a year in steps that land on every hour and weekday
        instants.push_back(Instant{1704067200.0 + i * (22 * 3600.0 + 13 * 60.0 + 17.123)});
    for (const double edge :
        {1710054000.0, 1710053999.999, 1730612400.0, 1730615999.5, 1728142200.0, 1712417400.0, 1325239199.0,
            1325239200.0, -11676096000.0, -11676096000.001, 253402300799.0, 253402300800.0, -0.0005, 0.0, 86399.9995})
        instants.push_back(Instant{edge});
    for (const PlainSetup &setup : plainSetups) {
        const auto o = plainOptions(setup);
        for (const char *pattern : patterns) {
            const QString patternText = QString::fromLatin1(pattern);
            const DateFormatter fmt = DateFormatter::withPattern(patternText, o);
            EXPECT_EQ(plain_dates::writtenDirectly(patternText, o), setup.plain) << setup.locale << " " << pattern;
            for (const Instant t : instants)
                ASSERT_EQ(fmt.string(t).toStdString(), icuString(fmt, t).toStdString())
                    << setup.locale << " " << setup.zone << " " << pattern << " " << t.secondsSince1970;
        }
    }
    const auto ny
        = DateFormatter::withPattern(QStringLiteral("EEE, MMM d h:mm a"), options("en_US", "America/New_York"));
    EXPECT_EQ(ny.string(Instant{1710054000.0}).toStdString(), "Sun, Mar 10 3:00 AM");
}

// A Gregorian calendar works out the wall day itself when it sets a time of day; the result must be ICU's.
TEST(DateFormatter, SettingATimeOfDayMatchesIcu)
{
    struct Time {
        int hour, minute, second;
    };
    const Time times[] = {{0, 0, 0}, {1, 30, 0}, {2, 15, 0}, {2, 30, 0}, {23, 59, 59}};
    std::vector<Instant> instants;
    for (int i = 0; i < 200; ++i)
        instants.push_back(Instant{1704067200.0 + i * (44 * 3600.0 + 26 * 60.0 + 34.246)});
    for (const double edge :
        {1710054000.0, 1730612400.0, 1728142200.0, 1712417400.0, 1325239200.0, 951782400.0, -11676096000.0, 0.0})
        instants.push_back(Instant{edge});
    onEachPlainCalendar([&](const Calendar &calendar, const char *zoneName) {
        for (const Instant t : instants)
            for (const Time &time : times) {
                const auto set = [&] { return calendar.bySettingTime(time.hour, time.minute, time.second, t); };
                ASSERT_EQ(set(), throughIcu(set))
                    << zoneName << " " << t.secondsSince1970 << " " << time.hour << ":" << time.minute;
            }
    });
    // A calendar moved to another zone sets times on that zone's days.
    Calendar moved = Calendar::gregorian(QStringLiteral("en_US_POSIX"), TimeZone::utc());
    const Instant evening{1704398400.0}; // 2024-01-04 20:00 UTC
    EXPECT_EQ(moved.startOfDay(evening), Instant{1704326400.0});
    moved.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(moved.startOfDay(evening), Instant{1704412800.0 - 9 * 3600});
    moved.setTimeZone(*TimeZone::named(QStringLiteral("America/New_York")));
    EXPECT_EQ(moved.bySettingTime(9, 30, 0, evening), Instant{1704326400.0 + 5 * 3600 + 9.5 * 3600});
}

// A Gregorian calendar reads an instant's wall fields from the zone's offset; each must be ICU's,
// at and around daylight-saving changes, at fractions of a millisecond and at the ends of the years read.
TEST(DateFormatter, WallFieldsMatchIcu)
{
    using C = CalendarComponent;
    const C components[]
        = {C::year, C::month, C::day, C::weekday, C::hour, C::minute, C::second, C::nanosecond, C::era, C::weekOfYear};
    std::vector<Instant> instants;
    for (int i = 0; i < 200; ++i)
        instants.push_back(Instant{1704067200.0 + i * (44 * 3600.0 + 26 * 60.0 + 34.2467)});
    for (const double edge :
        {1710054000.0, 1710053999.9995, 1730612400.0, 1730615999.5, 1728142200.0, 1712417400.0, 1325239199.0,
            1325239200.0, -11676096000.0, -11676096000.001, 253402300799.999, 253402300800.0, -0.0005, 0.0})
        instants.push_back(Instant{edge});
    onEachPlainCalendar([&](const Calendar &calendar, const char *zoneName) {
        for (const Instant t : instants)
            for (const C component : components) {
                const auto read = [&] { return calendar.component(component, t); };
                ASSERT_EQ(read(), throughIcu(read)) << zoneName << " " << t.secondsSince1970 << " " << int(component);
            }
    });
}

// All of an instant's fields at once, the week of the year and its year among them: ICU's, for weeks that
// start on Sunday with one day (en_US), on Monday with four (ISO) and on Saturday with one (ar_EG), at
// every turn of the year from 1990 to 2040 and at the edges the wall fields are held to.
TEST(DateFormatter, AllFieldsOfAnInstantMatchIcu)
{
    std::vector<Instant> instants;
    for (int i = 0; i < 200; ++i)
        instants.push_back(Instant{1704067200.0 + i * (44 * 3600.0 + 26 * 60.0 + 34.2467)});
    for (const double edge : {1710054000.0, 1710053999.9995, 1730612400.0, 1325239199.0, 1325239200.0, -11676096000.0,
             -11676096000.001, 253402300799.999, 253402300800.0, -0.0005, 0.0})
        instants.push_back(Instant{edge});
    for (int year = 1990; year <= 2040; ++year) {
        const double newYear = double(QDate(year, 1, 1).startOfDay(Qt::UTC).toSecsSinceEpoch());
        for (int day = -8; day <= 8; ++day)
            for (const double hour : {1.5, 13.0})
                instants.push_back(Instant{newYear + day * 86400.0 + hour * 3600.0});
    }
    const auto check = [&](const Calendar &calendar, const char *zoneName) {
        for (const Instant t : instants) {
            const auto read = [&] { return calendar.components(t); };
            ASSERT_EQ(read(), throughIcu(read)) << zoneName << " " << t.secondsSince1970;
        }
    };
    onEachPlainCalendar(check);
    check(Calendar::gregorian(QStringLiteral("ar_EG"), *TimeZone::named(QStringLiteral("Africa/Cairo"))), "Cairo");
}

// Days, hours, minutes and seconds are added without ICU where the zone's offset holds; every result
// must be ICU's, for steps that cross a daylight-saving change, land in its gap or repeated hour, or
// come near one.
TEST(DateFormatter, AddingMatchesIcu)
{
    using C = CalendarComponent;
    const C components[] = {C::day, C::weekday, C::weekdayOrdinal, C::hour, C::minute, C::second, C::month};
    const int values[] = {0, 1, -1, 2, -3, 7, 30, -45, 400, 100000, -100000};
    std::vector<Instant> instants;
    for (int i = 0; i < 120; ++i)
        instants.push_back(Instant{1704067200.0 + i * (3 * 86400.0 + 1 * 3600.0 + 13 * 60.0 + 7.5)});
    for (const double edge : {1710054000.0, 1710052200.0, 1710048600.0, 1730608800.0, 1730610600.0, 1728142200.0,
             1712417400.0, 1325239200.0, 1325152800.0, -11676096000.0, 253402300799.0, 0.0004})
        instants.push_back(Instant{edge});
    onEachPlainCalendar([&](const Calendar &calendar, const char *zoneName) {
        for (const Instant t : instants)
            for (const C component : components)
                for (const int value : values) {
                    const auto add = [&] { return calendar.adding(component, value, t); };
                    ASSERT_EQ(add(), throughIcu(add))
                        << zoneName << " " << t.secondsSince1970 << " " << int(component) << " " << value;
                }
    });
}

// Days, hours, minutes and seconds between instants are counted without ICU where the zone's offset
// holds; every count must be ICU's, over spans that cross a daylight-saving change or come near one.
TEST(DateFormatter, DifferencesMatchIcu)
{
    using C = CalendarComponent;
    const std::initializer_list<C> unitSets[] = {{C::day, C::hour, C::minute, C::second}, {C::day},
        {C::hour, C::minute}, {C::second}, {C::day, C::second}, {C::month, C::day}, {}};
    const double spans[] = {0.0, 0.0004, 59.9995, 3600.0, 86399.999, 86400.0, 86400.0005, 90061.5, 3 * 86400.0 - 0.001,
        30 * 86400.0 + 3723.25, 200 * 86400.0};
    std::vector<Instant> starts;
    for (int i = 0; i < 60; ++i)
        starts.push_back(Instant{1704067200.0 + i * (6 * 86400.0 + 7 * 3600.0 + 11 * 60.0 + 13.137)});
    for (const double edge : {1710054000.0, 1710050400.0, 1730612400.0, 1730608800.0, 1728142200.0, 1712417400.0,
             1325239200.0, 1325152800.0, -11676096000.0, -11675750400.0, 0.0})
        starts.push_back(Instant{edge});
    onEachPlainCalendar([&](const Calendar &calendar, const char *zoneName) {
        for (const Instant from : starts)
            for (const double span : spans)
                for (const double direction : {1.0, -1.0})
                    for (const auto &units : unitSets) {
                        const Instant to{from.secondsSince1970 + direction * span};
                        const auto count = [&] { return calendar.difference(from, to, units); };
                        ASSERT_EQ(count(), throughIcu(count)) << zoneName << " " << from.secondsSince1970 << " "
                                                              << direction * span << " " << units.size();
                    }
    });
    const Calendar ny
        = Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::named(QStringLiteral("America/New_York")));
    const DateComponents july = ny.difference(wall("America/New_York", 2024, 7, 1, 9, 0),
        wall("America/New_York", 2024, 7, 3, 11, 30), {C::day, C::hour, C::minute, C::second});
    EXPECT_EQ(july.day, 2);
    EXPECT_EQ(july.hour, 2);
    EXPECT_EQ(july.minute, 30);
    EXPECT_EQ(july.second, 0);

    // A calendar moved to another zone counts in that zone's changes, not those it knew before.
    Calendar moved = Calendar::gregorian(QStringLiteral("en_US_POSIX"), TimeZone::utc());
    const Instant beforeChange = wall("America/New_York", 2024, 3, 9, 12, 0);
    const Instant afterChange = wall("America/New_York", 2024, 3, 11, 12, 0);
    const DateComponents inUtc = moved.difference(beforeChange, afterChange, {C::day, C::hour});
    EXPECT_EQ(inUtc.day, 1);
    EXPECT_EQ(inUtc.hour, 23);
    moved.setTimeZone(*TimeZone::named(QStringLiteral("America/New_York")));
    const DateComponents acrossChange = moved.difference(beforeChange, afterChange, {C::day, C::hour});
    EXPECT_EQ(acrossChange.day, 2);
    EXPECT_EQ(acrossChange.hour, 0);
    EXPECT_EQ(moved.difference(beforeChange, afterChange, {C::hour}).hour, 47);
}

} // namespace
