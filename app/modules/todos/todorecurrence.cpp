/*
 * Carries a to-do's recurrence rule between the editable struct and the keyed settings object of
 * the DTO, words it for display and applies the edits whose fields depend on each other. Reading
 * starts from the defaults of the kind and fills in what the settings name; writing derives both
 * the key and the settings from the same fields, so the two agree. The text functions turn the
 * rule's numbers into indexes of the name tables, where a number outside a table gives an empty
 * name. Edits work in place on the caller's rule and report nothing back.
 */
#include "todorecurrence.h"

#include "foundation/localized.h"

#include <QDateTime>

#include <algorithm>

namespace kv::todos {

namespace {

// A missing setting and one that is not a number both give the fallback. The number itself is not
// limited to the editor's range.
int recurrenceInteger(const older::JSONObject &settings, const char16_t *key, int fallback)
{
    const older::JSONValue *value = settings.find(QString::fromUtf16(key));
    return value && value->isNumber() ? int(value->toInteger()) : fallback;
}

// A null setting counts as absent. True also means that find() gives a value, which fromDTO relies
// on when it dereferences the result.
bool recurrenceHas(const older::JSONObject &settings, const char16_t *key)
{
    const older::JSONValue *value = settings.find(QString::fromUtf16(key));
    return value && !value->isNull();
}

// Takes a zero-based index, so callers subtract 1 from the rule's days and weeks. An unset day of
// 0 becomes -1 and gives an empty name.
QString recurrenceName(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

} // namespace

// An unknown kind is pulled to the nearest known one: -1 becomes daily, 7 becomes yearly. The week
// stays 0 until setRepeatByWeek chooses one.
ToDoRecurrence ToDoRecurrence::defaults(int kind)
{
    ToDoRecurrence rule;
    rule.recurringType = std::clamp(kind, int(daily), int(yearly));
    // Relies on the order of Kind: monthly and yearly come last and are the two that use the
    // single day.
    rule.day = rule.recurringType >= monthly ? 1 : 0;
    // A weekly rule starts on Sunday, so it has a day from the start; toggleWeekday then keeps at
    // least one.
    if (rule.recurringType == weekly)
        rule.days = {1};
    return rule;
}

// Only monthly and yearly rules have a second key for byWeek. An every-weekday rule keeps the key
// "daily" and is told apart by its "everyWeekday" setting.
QString ToDoRecurrence::kindKey() const
{
    switch (recurringType) {
    case daily:
        return QStringLiteral("daily");
    case weekly:
        return QStringLiteral("weekly");
    case monthly:
        return byWeek ? QStringLiteral("monthlyWeek") : QStringLiteral("monthlyDay");
    default:
        return byWeek ? QStringLiteral("yearlyWeek") : QStringLiteral("yearlyDay");
    }
}

older::JSONObject ToDoRecurrence::settings() const
{
    older::JSONObject s;
    // Just one kind of end is written, and fromDTO tells which by the presence of "endDate". A
    // rule that is to end on a date but has none is written with its count.
    if (afterDate && endDate)
        s.insert(QStringLiteral("endDate"), std::int64_t(endDate->toUDate()));
    else
        s.insert(QStringLiteral("occurrences"), occurrences);
    switch (recurringType) {
    case daily:
        // The interval is left out for every weekday, so a rule with interval 3 and byWeek comes
        // back with interval 1.
        if (byWeek)
            s.insert(QStringLiteral("everyWeekday"), true);
        else
            s.insert(QStringLiteral("interval"), interval);
        break;
    case weekly: {
        s.insert(QStringLiteral("interval"), interval);
        older::JSONArray list;
        for (int d : days)
            list.emplace_back(d);
        s.insert(QStringLiteral("days"), list);
        break;
    }
    case monthly:
        s.insert(QStringLiteral("monthInterval"), interval);
        // A weekday goes under "day" and a day of the month under "dayInterval". Every 2 months on
        // the 15th gives monthInterval 2 and dayInterval 15.
        if (byWeek) {
            s.insert(QStringLiteral("day"), day);
            s.insert(QStringLiteral("week"), week);
        } else {
            s.insert(QStringLiteral("dayInterval"), day);
        }
        break;
    // Unlike a monthly rule, a yearly one keeps its day under "day" in both forms; the "week"
    // setting tells a weekday from a day of the month.
    default:
        s.insert(QStringLiteral("month"), month);
        s.insert(QStringLiteral("day"), day);
        s.insert(QStringLiteral("yearInterval"), interval);
        if (byWeek)
            s.insert(QStringLiteral("week"), week);
        break;
    }
    return s;
}

older::ToDoItemRecurringDTO ToDoRecurrence::toDTO() const
{
    older::ToDoItemRecurringDTO dto;
    dto.recurrenceKey = kindKey();
    dto.settings = settings();
    return dto;
}

// Settings that are absent take fallbacks, so a sparse object still gives a complete rule. With an
// empty key the settings are not looked at.
ToDoRecurrence ToDoRecurrence::fromDTO(const older::ToDoItemRecurringDTO &dto)
{
    const QString &key = dto.recurrenceKey;
    if (key.isEmpty())
        return defaults(daily);
    const older::JSONObject &s = dto.settings;
    ToDoRecurrence rule = defaults(dto.recurrenceType());
    rule.afterDate = recurrenceHas(s, u"endDate");
    if (rule.afterDate)
        rule.endDate = Instant::fromMilliseconds(s.find(QStringLiteral("endDate"))->toDouble());
    // An object that ends on a date written by settings() has no count, so the rule then holds 1.
    rule.occurrences = recurrenceInteger(s, u"occurrences", 1);
    switch (rule.recurringType) {
    case daily:
        // The presence test comes first because find() may give nothing to dereference. An
        // "everyWeekday" of false means every n days.
        rule.byWeek = recurrenceHas(s, u"everyWeekday") && s.find(QStringLiteral("everyWeekday"))->toBool();
        rule.interval = recurrenceInteger(s, u"interval", 1);
        break;
    case weekly: {
        rule.interval = recurrenceInteger(s, u"interval", 1);
        // Drops the Sunday that defaults() put in; otherwise it would be added to the days listed
        // in the settings.
        rule.days.clear();
        if (const older::JSONValue *list = s.find(QStringLiteral("days")))
            for (const older::JSONValue &d : list->toArray())
                if (d.isNumber())
                    rule.days.push_back(int(d.toInteger()));
        // The texts list the days in stored order and operator== compares them by position, so {6,
        // 2} must become {2, 6} to equal the same choice made in the editor.
        std::sort(rule.days.begin(), rule.days.end());
        break;
    }
    case monthly:
        // Either sign is enough: a "monthlyDay" object that holds a week is read as by week, and
        // kindKey() then names it "monthlyWeek".
        rule.byWeek = key == u"monthlyWeek" || recurrenceHas(s, u"week");
        rule.interval = recurrenceInteger(s, u"monthInterval", 1);
        rule.day = rule.byWeek ? recurrenceInteger(s, u"day", 1) : recurrenceInteger(s, u"dayInterval", 1);
        rule.week = rule.byWeek ? recurrenceInteger(s, u"week", 1) : 0;
        break;
    default:
        rule.byWeek = key == u"yearlyWeek" || recurrenceHas(s, u"week");
        rule.interval = recurrenceInteger(s, u"yearInterval", 1);
        // Months count from 0 while days and weeks count from 1, hence the different fallbacks.
        rule.month = recurrenceInteger(s, u"month", 0);
        rule.day = recurrenceInteger(s, u"day", 1);
        rule.week = rule.byWeek ? recurrenceInteger(s, u"week", 1) : 0;
        break;
    }
    return rule;
}

// The order of the keys is part of the contract, since the rule's numbers select names by
// position. Weekday 1 is entry 0 of both weekday tables, and month 0 is entry 0 of the months.
ToDoNameTables ToDoNameTables::shared()
{
    // Read from the string table on each use: what it holds is only known once the app has installed it.
    ToDoNameTables t;
    for (const char *k : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        t.weekdays << localized(k);
    for (const char *k : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        t.weekdaysLong << localized(k);
    for (const char *k : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
             "October", "November", "December"})
        t.months << localized(k);
    // The keys of the 11th to 13th read "11st", "12nd" and "13rd"; the string table gives their texts.
    for (const char *k : {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11st", "12nd", "13rd",
             "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd", "23rd", "24th", "25th", "26th",
             "27th", "28th", "29th", "30th", "31st"})
        t.daysOfMonth << localized(k);
    // The fifth entry stands for week 5, the last one in the month, so it has a key of its own
    // rather than "5th".
    for (const char *k : {"1st", "2nd", "3rd", "4th", "LastRecurring"})
        t.weeksOfMonth << localized(k);
    return t;
}

// Looks only at the kind and the interval; which days are meant is left to repeatValueText.
QString repeatLabelText(const ToDoRecurrence &rule)
{
    const bool one = rule.interval == 1;
    switch (rule.recurringType) {
    case ToDoRecurrence::weekly:
        return one ? localized("ToDoRepeatEveryWeek") : localized("ToDoRepeatEveryXWeeks").arg(rule.interval);
    case ToDoRecurrence::monthly:
        return one ? localized("ToDoRepeatEveryMonth") : localized("ToDoRepeatEveryXMonths").arg(rule.interval);
    case ToDoRecurrence::yearly:
        return one ? localized("ToDoRepeatEveryYear") : localized("ToDoRepeatEveryXYears").arg(rule.interval);
    default:
        return one ? localized("ToDoRepeatEveryDay") : localized("ToDoRepeatEveryXDays").arg(rule.interval);
    }
}

QString repeatValueText(const ToDoRecurrence &rule)
{
    const ToDoNameTables names = ToDoNameTables::shared();
    switch (rule.recurringType) {
    case ToDoRecurrence::daily:
        if (rule.byWeek)
            return localized("ToDoRepeatEveryWeekday");
        return rule.interval == 1 ? localized("ToDoRepeatEveryDay")
                                  : localized("ToDoRepeatEveryXDays").arg(rule.interval);
    case ToDoRecurrence::weekly: {
        QStringList shown;
        for (int d : rule.days)
            shown << recurrenceName(names.weekdays, d - 1);
        // A plain list with one separator throughout; recurrenceSummary joins the last day
        // differently.
        return shown.join(localized("CommaSeparator"));
    }
    case ToDoRecurrence::monthly:
        if (rule.byWeek)
            return localized("ToDoRepeatEveryDayOfWeek")
                .arg(recurrenceName(names.weeksOfMonth, rule.week - 1),
                    recurrenceName(names.weekdaysLong, rule.day - 1));
        return localized("ToDoRepeatDayOfMonth").arg(recurrenceName(names.daysOfMonth, rule.day - 1));
    // Week 2, day 2 and month 2 select entries 1, 1 and 2: "2nd", "Monday" and "March". The month
    // is already zero-based and is not reduced.
    default:
        if (rule.byWeek)
            return localized("ToDoRepeatEveryDayOfWeekForYear")
                .arg(recurrenceName(names.weeksOfMonth, rule.week - 1),
                    recurrenceName(names.weekdaysLong, rule.day - 1), recurrenceName(names.months, rule.month));
        return localized("ToDoRepeatDayOfMonthForYear")
            .arg(recurrenceName(names.daysOfMonth, rule.day - 1), recurrenceName(names.months, rule.month));
    }
}

// The instant is turned into a day in the store's zone, because the same instant can fall on
// different days in different zones. Without an end date the text falls back to the count, as
// settings() does.
QString endValueText(const ToDoRecurrence &rule, const QTimeZone &storeZone)
{
    if (rule.afterDate && rule.endDate)
        return QDateTime::fromMSecsSinceEpoch(qint64(rule.endDate->toUDate()), storeZone)
            .date()
            .toString(QStringLiteral("MMMM d, yyyy"));
    return rule.occurrences == 1 ? localized("ToDoRepeatEndAfter1Event")
                                 : localized("ToDoRepeatEndAfterXEvents").arg(rule.occurrences);
}

// Builds a phrase for how often and on which days, then adds the end, so each kind leaves a space
// after its part. An interval below 1 describes no repetition and gets the text for none.
QString recurrenceSummary(const ToDoRecurrence &rule, const QTimeZone &storeZone)
{
    if (rule.interval < 1)
        return localized("NoneListed");
    const ToDoNameTables names = ToDoNameTables::shared();
    QString body;
    switch (rule.recurringType) {
    case ToDoRecurrence::daily:
        if (rule.byWeek)
            body = localized("ToDoRepeatEveryWeekday");
        else
            body = rule.interval == 1 ? localized("ToDoRepeatEveryDay")
                                      : localized("ToDoRepeatEveryXDays").arg(rule.interval);
        body += u' ';
        break;
    case ToDoRecurrence::weekly: {
        body = rule.interval == 1 ? localized("ToDoRepeatRepeatsEveryWeekOn")
                                  : localized("ToDoRepeatRepeatsEveryXWeeksOn").arg(rule.interval);
        QStringList shown;
        for (int d : rule.days)
            shown << recurrenceName(names.weekdays, d - 1);
        // Days {2, 4, 6} read Mon, the comma separator, Wed, the two-item separator, Fri. Two days
        // use only the two-item separator; a single day stands alone.
        if (shown.size() > 1) {
            const QString last = shown.takeLast();
            body += shown.join(localized("CommaSeparator")) + localized("TwoItemSep") + last;
        } else {
            body += shown.join(QString());
        }
        body += QStringLiteral(". ");
        break;
    }
    case ToDoRecurrence::monthly:
        body = rule.interval == 1 ? localized("ToDoRepeatRepeatsEveryMonthOn")
                                  : localized("ToDoRepeatRepeatsEveryXMonthsOn").arg(rule.interval);
        body += rule.byWeek
            ? localized("ToDoRepeatDayOfWeekOnly")
                  .arg(recurrenceName(names.weeksOfMonth, rule.week - 1),
                      recurrenceName(names.weekdaysLong, rule.day - 1))
            : localized("ToDoRepeatDayOfMonthOnly").arg(recurrenceName(names.daysOfMonth, rule.day - 1));
        body += u' ';
        break;
    default:
        body = rule.interval == 1 ? localized("ToDoRepeatRepeatsEveryYearOn")
                                  : localized("ToDoRepeatRepeatsEveryXYearsOn").arg(rule.interval);
        body += rule.byWeek
            ? localized("ToDoRepeatDayOfWeekOnlyForYear")
                  .arg(recurrenceName(names.weeksOfMonth, rule.week - 1),
                      recurrenceName(names.weekdaysLong, rule.day - 1), recurrenceName(names.months, rule.month))
            : localized("ToDoRepeatDayOfMonthOnlyForYear")
                  .arg(recurrenceName(names.daysOfMonth, rule.day - 1), recurrenceName(names.months, rule.month));
        body += u' ';
        break;
    }
    // The date has a short form here, unlike in the end row. In the other branch the same test
    // fails inside endValueText, so that call gives the count.
    if (rule.afterDate && rule.endDate) {
        const QDate last = QDateTime::fromMSecsSinceEpoch(qint64(rule.endDate->toUDate()), storeZone).date();
        body += localized("ToDoRepeatEndAfterDate").arg(last.toString(QStringLiteral("M/d/yy")));
    } else {
        body += endValueText(rule, storeZone);
    }
    return body;
}

// The rows come in ascending order of their enum values. Weekly has day buttons in place of the
// repeat segments, and daily has no separate interval label because its value row already names
// the interval.
std::vector<RecurrenceRow> recurrenceRows(int kind)
{
    using R = RecurrenceRow;
    switch (kind) {
    case ToDoRecurrence::daily:
        return {R::type, R::repeatControl, R::repeatValue, R::endControl, R::endValue, R::removeAll};
    case ToDoRecurrence::weekly:
        return {R::type, R::repeatLabel, R::weeklyDays, R::repeatValue, R::endControl, R::endValue, R::removeAll};
    default:
        return {R::type, R::repeatLabel, R::repeatControl, R::repeatValue, R::endControl, R::endValue, R::removeAll};
    }
}

// The editor's setInterval uses the same number as its upper limit, so the picker and the setter
// agree.
int intervalChoices(int kind)
{
    switch (kind) {
    case ToDoRecurrence::weekly:
        return 5;
    case ToDoRecurrence::yearly:
        return 9;
    default:
        return 99;
    }
}

// From {1}, tapping 1 changes nothing, tapping 4 gives {1, 4}, and tapping 1 again gives {4}.
// Numbers outside 1 to 7 are ignored.
void toggleWeekday(ToDoRecurrence &rule, int weekday)
{
    if (weekday < 1 || weekday > 7)
        return;
    const auto it = std::find(rule.days.begin(), rule.days.end(), weekday);
    if (it == rule.days.end())
        rule.days.push_back(weekday);
    else if (rule.days.size() > 1)
        rule.days.erase(it);
    // A new day was appended at the end, so the ascending order has to be restored.
    std::sort(rule.days.begin(), rule.days.end());
}

// For daily rules only leaving "every weekday" resets the interval.
void setRepeatByWeek(ToDoRecurrence &rule, bool byWeek)
{
    rule.byWeek = byWeek;
    if (rule.recurringType == ToDoRecurrence::daily) {
        if (!byWeek)
            rule.interval = 1;
        return;
    }
    // The day changes meaning between day of the month and weekday: a 20 kept from the first would
    // name no weekday. All three choices therefore start over, even when the same segment is
    // chosen again.
    rule.day = 1;
    rule.month = 0;
    rule.week = 1;
}

// Only the chosen kind of end gets a fresh value. The other keeps its old one, which settings()
// leaves out.
void setEndsOnDate(ToDoRecurrence &rule, bool onDate, Instant oneYearAhead)
{
    rule.afterDate = onDate;
    if (onDate) {
        rule.endDate = oneYearAhead;
    } else {
        rule.occurrences = 1;
    }
}

} // namespace kv::todos
