// The recurrence rule as it travels under "recur": each kind written with its own keys and read back the
// same, the server's own objects read right, the editor's rules (defaults, weekday buttons, the repeat and
// end segments) and the one-line summary.

#include "todos/todorecurrence.h"

#include "models/jsonvalue.h"
#include "shell/strings/appstringtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QTranslator>

#include <gtest/gtest.h>

namespace kv::todos {
namespace {

// An end date is an instant, so a zone decides which calendar day it is written as. The tests
// build their dates in this zone and pass the same one to the summary, which keeps the expected
// days independent of the machine's own zone.
const QTimeZone recurrenceStoreZone("America/New_York");

older::ToDoItemRecurringDTO recurrenceRead(const QByteArray &json)
{
    older::ToDoItemRecurringDTO dto;
    dto.initWithDictionary(older::JSONValue::fromJSON(json));
    return dto;
}

// The result is compared as text, so key order and the lack of spaces count. Writing "interval"
// before "occurrences" would fail the daily case although the JSON means the same.
QByteArray recurrenceWritten(const ToDoRecurrence &rule)
{
    return older::JSONValue(rule.toDTO().JSONDictionary()).toJSON();
}

// Starts from the defaults of the kind, so a case states just what differs from them. The
// parameter is a plain function pointer, which a lambda converts to only without captures; that is
// why a case cannot use a local such as the end date and has to repeat its value or have it filled
// in later.
ToDoRecurrence recurrenceRule(int kind, void (*adjust)(ToDoRecurrence &))
{
    ToDoRecurrence rule = ToDoRecurrence::defaults(kind);
    adjust(rule);
    return rule;
}

TEST(ToDoRecurrenceJson, EachKindRoundTripsWithItsOwnKeys)
{
    const Instant end = Instant::fromMilliseconds(1798732800000.0);
    struct Case {
        const char *name;
        ToDoRecurrence rule;
        QByteArray json;
    };
    const Case cases[] = {
        {"daily every 3 days, 5 to-dos",
            recurrenceRule(0,
                [](ToDoRecurrence &r) {
                    r.interval = 3;
                    r.occurrences = 5;
                }),
            R"({"daily":{"occurrences":5,"interval":3}})"},
        {"every weekday until a date",
            recurrenceRule(0,
                [](ToDoRecurrence &r) {
                    // For the daily kind byWeek means weekdays and is written as "everyWeekday".
                    // The interval is then left out, and afterDate puts "endDate" in the place of
                    // "occurrences".
                    r.byWeek = true;
                    r.afterDate = true;
                    r.endDate = Instant::fromMilliseconds(1798732800000.0);
                }),
            R"({"daily":{"endDate":1798732800000,"everyWeekday":true}})"},
        {"weekly Mon Wed Fri every 2 weeks",
            recurrenceRule(1,
                [](ToDoRecurrence &r) {
                    r.interval = 2;
                    // Weekdays count from 1 for Sunday, so 2, 4 and 6 are Monday, Wednesday and
                    // Friday.
                    r.days = {2, 4, 6};
                }),
            R"({"weekly":{"occurrences":1,"interval":2,"days":[2,4,6]}})"},
        {"monthly on the 15th", recurrenceRule(2, [](ToDoRecurrence &r) { r.day = 15; }),
            R"({"monthlyDay":{"occurrences":1,"monthInterval":1,"dayInterval":15}})"},
        {"monthly the last Friday every 2 months",
            recurrenceRule(2,
                [](ToDoRecurrence &r) {
                    // byWeek changes what day means. In the case above it was the day of the
                    // month, written as "dayInterval" under "monthlyDay"; here it is a weekday
                    // number, written as "day" under "monthlyWeek". Week 5 stands for the last one
                    // in the month, not a fifth.
                    r.byWeek = true;
                    r.week = 5;
                    r.day = 6;
                    r.interval = 2;
                }),
            R"({"monthlyWeek":{"occurrences":1,"monthInterval":2,"day":6,"week":5}})"},
        {"yearly on February 28th",
            recurrenceRule(3,
                [](ToDoRecurrence &r) {
                    // Days of the month count from 1 but months from 0, so day 28 with month 1 is
                    // February 28th.
                    r.day = 28;
                    r.month = 1;
                }),
            R"({"yearlyDay":{"occurrences":1,"month":1,"day":28,"yearInterval":1}})"},
        {"yearly the 2nd Tuesday of March every 3 years",
            recurrenceRule(3,
                [](ToDoRecurrence &r) {
                    // Three numberings meet here: week 2 is the 2nd, day 3 is Tuesday counted from
                    // Sunday as 1, and month 2 is March counted from 0.
                    r.byWeek = true;
                    r.week = 2;
                    r.day = 3;
                    r.month = 2;
                    r.interval = 3;
                }),
            R"({"yearlyWeek":{"occurrences":1,"month":2,"day":3,"yearInterval":3,"week":2}})"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(recurrenceWritten(c.rule), c.json) << c.name;
        // Reads the expected text, not the text just written, so a mistake in the writing cannot
        // be hidden by a matching one in the reading. Writing the result once more shows that
        // nothing the JSON carries was lost on the way.
        const ToDoRecurrence back = ToDoRecurrence::fromDTO(recurrenceRead(c.json));
        EXPECT_EQ(back, c.rule) << c.name;
        EXPECT_EQ(recurrenceWritten(back), c.json) << c.name;
    }
    // Checks the end date by itself, so that this field is pinned down without relying on how two
    // rules are compared.
    EXPECT_EQ(
        ToDoRecurrence::fromDTO(recurrenceRead(R"({"daily":{"endDate":1798732800000,"everyWeekday":true}})")).endDate,
        end);
}

TEST(ToDoRecurrenceJson, ServerObjectsAndOddsReadSoundly)
{
    // A null end date is no end date; the days arrive unsorted; an unknown kind reads as the daily default.
    const ToDoRecurrence weekly
        = ToDoRecurrence::fromDTO(recurrenceRead(R"({"weekly":{"endDate":null,"occurrences":4,"days":[6,2]}})"));
    // With the end date null the rule ends by count, and the 4 from the same object is kept.
    EXPECT_FALSE(weekly.afterDate);
    EXPECT_EQ(weekly.occurrences, 4);
    // The days are put in ascending order on reading, [6,2] becoming {2, 6}.
    EXPECT_EQ(weekly.days, (std::vector<int>{2, 6}));
    // The object has no "interval" key, so the value falls back to 1.
    EXPECT_EQ(weekly.interval, 1);
    // The interval of 2 under the unknown kind must not leak into the result: the whole rule
    // equals the daily default, whose interval is 1.
    EXPECT_EQ(ToDoRecurrence::fromDTO(recurrenceRead(R"({"hourly":{"interval":2}})")),
        ToDoRecurrence::defaults(ToDoRecurrence::daily));
    const ToDoRecurrence monthly
        = ToDoRecurrence::fromDTO(recurrenceRead(R"({"monthlyWeek":{"monthInterval":1,"day":2,"week":1}})"));
    // The one key "monthlyWeek" settles two fields, the kind and byWeek.
    EXPECT_TRUE(monthly.byWeek);
    EXPECT_EQ(monthly.recurringType, ToDoRecurrence::monthly);
}

TEST(ToDoRecurrenceEditor, DefaultsRowsAndWeekdays)
{
    // Declared before the guard, so it is destroyed after it. The translator is thus taken out of
    // the application while it still exists, and later tests do not see its texts.
    AppStringTable strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    const ToDoRecurrence fresh = ToDoRecurrence::defaults(ToDoRecurrence::daily);
    EXPECT_EQ(fresh.interval, 1);
    EXPECT_EQ(fresh.occurrences, 1);
    EXPECT_FALSE(fresh.afterDate);
    using R = RecurrenceRow;
    EXPECT_EQ(recurrenceRows(0),
        (std::vector<R>{R::type, R::repeatControl, R::repeatValue, R::endControl, R::endValue, R::removeAll}));
    // The weekly kind has a plain label where the others have the repeat control, followed by a
    // row for the weekday buttons.
    EXPECT_EQ(recurrenceRows(1),
        (std::vector<R>{
            R::type, R::repeatLabel, R::weeklyDays, R::repeatValue, R::endControl, R::endValue, R::removeAll}));
    // In the daily rows the repeat control stands at index 1. For the yearly kind it stands at
    // index 2, so one more row comes before it.
    EXPECT_EQ(recurrenceRows(3).at(2), R::repeatControl);
    // The number of intervals on offer depends on the kind: 5 for weekly, 9 for yearly, 99 for
    // daily and monthly.
    EXPECT_EQ(intervalChoices(ToDoRecurrence::weekly), 5);
    EXPECT_EQ(intervalChoices(ToDoRecurrence::yearly), 9);
    EXPECT_EQ(intervalChoices(ToDoRecurrence::daily), 99);
    EXPECT_EQ(intervalChoices(ToDoRecurrence::monthly), 99);

    ToDoRecurrence weekly = ToDoRecurrence::defaults(ToDoRecurrence::weekly);
    EXPECT_EQ(weekly.days, std::vector<int>{1});
    // A weekly rule must keep at least one day, so switching off the last one leaves the rule as
    // it was.
    toggleWeekday(weekly, 1);
    EXPECT_EQ(weekly.days, std::vector<int>{1}) << "the only day stays selected";
    // From {1}, adding 4 gives {1, 4}, adding 2 gives {1, 2, 4}, and removing 1 leaves {2, 4}.
    // Sunday can go now because other days remain, and the order stays ascending whatever the
    // order of the clicks.
    toggleWeekday(weekly, 4);
    toggleWeekday(weekly, 2);
    toggleWeekday(weekly, 1);
    EXPECT_EQ(weekly.days, (std::vector<int>{2, 4}));
    EXPECT_EQ(repeatValueText(weekly), QStringLiteral("Mon, Wed"));
    toggleWeekday(weekly, 9);
    EXPECT_EQ(weekly.days, (std::vector<int>{2, 4})) << "no eighth day";

    ToDoRecurrence monthly = ToDoRecurrence::defaults(ToDoRecurrence::monthly);
    // Since day turns from a day of the month into a weekday number, the switch is expected to
    // leave both week and day at 1, not at a value carried over with another meaning.
    setRepeatByWeek(monthly, true);
    EXPECT_EQ(monthly.week, 1);
    EXPECT_EQ(monthly.day, 1) << "the first Sunday";
    EXPECT_EQ(repeatValueText(monthly), QStringLiteral("The 1st Sunday"));

    ToDoRecurrence ending = ToDoRecurrence::defaults(ToDoRecurrence::daily);
    const Instant yearAhead = Instant::fromMilliseconds(1800000000000.0);
    setEndsOnDate(ending, true, yearAhead);
    EXPECT_TRUE(ending.afterDate);
    EXPECT_EQ(ending.endDate, yearAhead);
    // A count other than the default shows that going back from a date resets it: the 7 is dropped
    // and occurrences becomes 1.
    ending.occurrences = 7;
    setEndsOnDate(ending, false, yearAhead);
    EXPECT_FALSE(ending.afterDate);
    EXPECT_EQ(ending.occurrences, 1);
}

TEST(ToDoRecurrenceSummary, ReadsTheRuleAndItsEnd)
{
    // The texts are the string table's, under the keys the summary names.
    AppStringTable strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    struct Case {
        ToDoRecurrence rule;
        QString text;
    };
    // Noon in New York on this summer day is 16:00 UTC, well away from midnight on either side.
    const Instant end = Instant::fromMilliseconds(
        double(QDateTime(QDate(2027, 6, 30), QTime(12, 0), recurrenceStoreZone).toMSecsSinceEpoch()));
    const Case cases[] = {
        {ToDoRecurrence::defaults(0), QStringLiteral("Every day for 1 to-do")},
        {recurrenceRule(0,
             [](ToDoRecurrence &r) {
                 r.byWeek = true;
                 // A count above 1 takes the plural "to-dos"; the default of 1 in the case before
                 // takes the singular.
                 r.occurrences = 10;
             }),
            QStringLiteral("Every weekday for 10 to-dos")},
        {recurrenceRule(1,
             [](ToDoRecurrence &r) {
                 r.interval = 2;
                 // Three days use both separators: a comma between the first two and "&" before
                 // the last. The interval of 2 appears in the text, while an interval of 1 reads
                 // just "every week".
                 r.days = {2, 4, 6};
             }),
            QStringLiteral("Repeats every 2 weeks on Mon, Wed & Fri. for 1 to-do")},
        {recurrenceRule(1, [](ToDoRecurrence &r) { r.days = {3}; }),
            QStringLiteral("Repeats every week on Tue. for 1 to-do")},
        {recurrenceRule(2,
             [](ToDoRecurrence &r) {
                 r.byWeek = true;
                 // Week 5 must read "last", not "5th".
                 r.week = 5;
                 r.day = 6;
             }),
            QStringLiteral("Repeats every month on the last Friday for 1 to-do")},
        {recurrenceRule(3,
             [](ToDoRecurrence &r) {
                 r.day = 28;
                 r.month = 1;
                 r.interval = 2;
             }),
            QStringLiteral("Repeats every 2 years on the 28th of February for 1 to-do")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recurrenceSummary(c.rule, recurrenceStoreZone), c.text);
    ToDoRecurrence dated = ToDoRecurrence::defaults(0);
    dated.afterDate = true;
    dated.endDate = end;
    // The same end is written in two forms: short in the summary, 6/30/27, and long in the
    // editor's end value, June 30, 2027.
    EXPECT_EQ(recurrenceSummary(dated, recurrenceStoreZone), QStringLiteral("Every day until 6/30/27"));
    EXPECT_EQ(endValueText(dated, recurrenceStoreZone), QStringLiteral("June 30, 2027"));
}

/** Writes each string-table key it knows as a marker, so a text shows which keys made it. */
class MarkerStrings final : public QTranslator {
public:
    // Qt asks an installed translator for each text it looks up. A null string means "not known
    // here", and Qt then goes on to other translators and finally to the source text, so a key
    // without a marker shows up as itself.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1StringView(context) != QLatin1StringView("Localizable"))
            return {};
        return markers.value(QString::fromLatin1(sourceText));
    }
    // The placeholders stay in the markers for the summary to fill, "<%1 times>" becoming "<18
    // times>". No marker has a space or full stop outside its brackets, so the ". " after the
    // weekdays and the space before the end part come from the summary's own code.
    QHash<QString, QString> markers{
        {QStringLiteral("ToDoRepeatEveryWeekday"), QStringLiteral("<weekday>")},
        {QStringLiteral("ToDoRepeatRepeatsEveryXWeeksOn"), QStringLiteral("<every %1 weeks>")},
        {QStringLiteral("CommaSeparator"), QStringLiteral("<comma>")},
        {QStringLiteral("TwoItemSep"), QStringLiteral("<two>")},
        {QStringLiteral("ToDoRepeatRepeatsEveryMonthOn"), QStringLiteral("<monthly>")},
        {QStringLiteral("ToDoRepeatDayOfWeekOnly"), QStringLiteral("<%1 %2>")},
        {QStringLiteral("ToDoRepeatRepeatsEveryYearOn"), QStringLiteral("<yearly>")},
        {QStringLiteral("ToDoRepeatDayOfMonthOnlyForYear"), QStringLiteral("<%1 of %2>")},
        {QStringLiteral("ToDoRepeatEndAfterDate"), QStringLiteral("<until %1>")},
        {QStringLiteral("ToDoRepeatEndAfter1Event"), QStringLiteral("<once>")},
        {QStringLiteral("ToDoRepeatEndAfterXEvents"), QStringLiteral("<%1 times>")},
        {QStringLiteral("NoneListed"), QStringLiteral("<none>")},
    };
};

TEST(ToDoRecurrenceSummary, IsWrittenFromItsStringTableKeys)
{
    MarkerStrings strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    const Instant end = Instant::fromMilliseconds(
        double(QDateTime(QDate(2027, 6, 30), QTime(12, 0), recurrenceStoreZone).toMSecsSinceEpoch()));
    struct Case {
        ToDoRecurrence rule;
        QString text;
    };
    const Case cases[] = {
        // Monday, Wednesday and Friday: the first two by the separator, the last by the two-item one.
        {recurrenceRule(1,
             [](ToDoRecurrence &r) {
                 r.interval = 2;
                 r.days = {2, 4, 6};
                 r.occurrences = 18;
             }),
            QStringLiteral("<every 2 weeks>Mon<comma>Wed<two>Fri. <18 times>")},
        // Day 3 of month 0.
        {recurrenceRule(3,
             [](ToDoRecurrence &r) {
                 r.day = 3;
                 r.month = 0;
             }),
            QStringLiteral("<yearly><3rd of January> <once>")},
        {recurrenceRule(2,
             [](ToDoRecurrence &r) {
                 r.byWeek = true;
                 // The week fills %1 and the weekday %2 of "<%1 %2>": week 2 and day 3 give "<2nd
                 // Tuesday>".
                 r.week = 2;
                 r.day = 3;
             }),
            QStringLiteral("<monthly><2nd Tuesday> <once>")},
        {recurrenceRule(0,
             [](ToDoRecurrence &r) {
                 r.byWeek = true;
                 // Just the flag is set here; the loop below supplies the date, which this lambda
                 // cannot capture.
                 r.afterDate = true;
             }),
            QStringLiteral("<weekday> <until 6/30/27>")},
        // No interval: no recurrence to tell.
        {recurrenceRule(0, [](ToDoRecurrence &r) { r.interval = 0; }), QStringLiteral("<none>")},
    };
    // Taken by value because the cases are const and the end date is still to be filled in.
    for (Case c : cases) {
        if (c.rule.afterDate)
            c.rule.endDate = end;
        EXPECT_EQ(recurrenceSummary(c.rule, recurrenceStoreZone), c.text);
    }
}

TEST(ToDoRecurrenceSummary, TheNamesAreTheStringTablesUnderTheirKeys)
{
    // Without the string table the keys show; with it, their texts.
    AppStringTable strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    // Fetched after the translator is installed, since the names are looked up through it.
    const ToDoNameTables names = ToDoNameTables::shared();
    // The lists count from 0 while the rule's days count from 1, so index 10 is the 11th. The
    // 11th, 12th and 13th are the exceptions to the endings st, nd and rd.
    EXPECT_EQ(names.daysOfMonth.at(10), QStringLiteral("11th"));
    EXPECT_EQ(names.daysOfMonth.at(11), QStringLiteral("12th"));
    EXPECT_EQ(names.daysOfMonth.at(12), QStringLiteral("13th"));
    // Index 4 belongs to week 5 of a rule.
    EXPECT_EQ(names.weeksOfMonth.at(4), QStringLiteral("last"));

    ToDoRecurrence monthly = ToDoRecurrence::defaults(ToDoRecurrence::monthly);
    monthly.day = 12;
    monthly.interval = 3;
    monthly.occurrences = 4;
    EXPECT_EQ(recurrenceSummary(monthly, recurrenceStoreZone),
        QStringLiteral("Repeats every 3 months on the 12th for 4 to-dos"));
    // The editor's repeat value leaves out the interval: the rule repeats every 3 months, yet this
    // text names the day alone.
    EXPECT_EQ(repeatValueText(monthly), QStringLiteral("The 12th day"));
    EXPECT_EQ(endValueText(monthly, recurrenceStoreZone), QStringLiteral("for 4 to-dos"));
    ToDoRecurrence daily = ToDoRecurrence::defaults(ToDoRecurrence::daily);
    daily.interval = 3;
    EXPECT_EQ(repeatValueText(daily), QStringLiteral("Every 3 days"));
    ToDoRecurrence weekly = ToDoRecurrence::defaults(ToDoRecurrence::weekly);
    // Two days are joined by the two-item separator alone, with no comma.
    weekly.days = {2, 6};
    EXPECT_EQ(
        recurrenceSummary(weekly, recurrenceStoreZone), QStringLiteral("Repeats every week on Mon & Fri. for 1 to-do"));
    ToDoRecurrence yearly = ToDoRecurrence::defaults(ToDoRecurrence::yearly);
    // This comes before the fields below because, as the monthly rule shows, the switch sets week
    // and day itself and could overwrite values given earlier.
    setRepeatByWeek(yearly, true);
    yearly.week = 5;
    yearly.day = 2;
    // Months count from 0, so 10 is November; day 2 is Monday.
    yearly.month = 10;
    EXPECT_EQ(repeatValueText(yearly), QStringLiteral("The last Monday of November"));
}

} // namespace
} // namespace kv::todos
