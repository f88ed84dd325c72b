/*
 * Decides which warnings a manager sees before a schedule change is saved, and words the texts for
 * minor-rule violations and consent requests. The page builders each read the same gathered input
 * and return either one page or nothing; they share no mutable state, and the list simply keeps
 * those that apply in a fixed order. Most builders first pass a common check on house shifts and
 * on the presence of the recalculated week, which also makes their later reads of that week valid.
 * The message functions at the end work separately, filling "%@" places in localized texts.
 */
#include "savewarnings.h"

#include "roster/rostercollections.h"
#include "roster/weekhours.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/edittopostedscheduledto.h"
#include "dto/schedule/righttorest.h"
#include "dto/schedule/specialpayrulesdto.h"
#include "foundation/calendar.h"
#include "foundation/localized.h"
#include "foundation/numberformatter.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv::savewarnings {

namespace {

// Replaces each "%@" in the text with the same value; texts that need different values in
// different places go through fillInOrder.
QString withValue(const char *key, const QString &value)
{
    QString text = localized(key);
    text.replace(u"%@"_s, value);
    return text;
}

WarningPage infoPage(
    WarningPage::Kind kind, const char *title, const char *header, const char *message, const QString &value)
{
    WarningPage page;
    page.kind = kind;
    page.title = localized(title);
    page.header = localized(header);
    page.message = withValue(message, value);
    return page;
}

/** The counted penalty records: the employee's edited shifts and the shifts new in this edit. */
std::int64_t warningPenaltyTotal(const SaveWarningInput &input, std::int64_t ShiftDTO::*field)
{
    // Reads updatedCostWeekState below without testing it, so callers must have passed
    // warningNoHouseEdits first.
    QSet<std::int64_t> edited;
    for (const RosterShiftViewModel &row : input.justEdited)
        edited.insert(row.shiftDTO->shiftID);
    std::int64_t total = 0;
    for (const ShiftDTOPtr &shift : *input.updatedCostWeekState) {
        if (!shift)
            continue;
        // A shift created in this edit counts whoever owns it, while an edited one must belong to
        // the employee. A shift that is both is still added once.
        const bool created
            = std::find(input.justCreatedShiftsIDs.begin(), input.justCreatedShiftsIDs.end(), shift->shiftID)
            != input.justCreatedShiftsIDs.end();
        if ((shift->ownerID == input.employeeId && edited.contains(shift->shiftID)) || created)
            total += (*shift).*field;
    }
    return total;
}

// True only when something was edited, the recalculated week is there and none of the edited
// shifts is a house shift. One house shift among several edits is enough to suppress the pages
// that depend on this.
bool warningNoHouseEdits(const SaveWarningInput &input)
{
    return !input.justEdited.empty() && input.updatedCostWeekState
        && std::none_of(input.justEdited.begin(), input.justEdited.end(),
            [](const RosterShiftViewModel &row) { return row.shiftDTO->house; });
}

std::optional<WarningPage> overtimePage(const SaveWarningInput &input)
{
    if (!warningNoHouseEdits(input))
        return std::nullopt;
    // The first edited shift sets the day; the check above guarantees that there is one.
    const QString day = input.justEdited.front().shiftDTO->startDate;
    double daily = 0;
    for (const ShiftDTOPtr &shift : *input.updatedCostWeekState)
        if (shift && shift->startDate == day)
            daily += shift->ovtHours;
    // Daily overtime wins: when there is some, the weekly check below is not reached, so at most
    // one overtime page appears.
    if (daily > 0)
        return infoPage(WarningPage::Kind::dailyOvertime, "Overtime Warning", "Warning",
            "Scheduling this shift will result in Daily OT of %@ for this employee. Are you sure you want to continue?",
            hoursText(daily));
    for (const RosterWeekHours &week : totalHours(*input.updatedCostWeekState))
        if (week.employeeId == input.employeeId && week.overtimeWeekHours > 0)
            return infoPage(WarningPage::Kind::weeklyOvertime, "Overtime Warning", "Warning",
                "Scheduling this shift will result in Weekly OT of %@ for this employee. Are you sure you want to "
                "continue?",
                hoursText(week.overtimeWeekHours));
    return std::nullopt;
}

std::optional<WarningPage> minimumShiftPage(const SaveWarningInput &input)
{
    // Any deletion in the same change suppresses this page, unlike the overtime and right-to-rest
    // pages.
    if (!input.deleted.empty() || !warningNoHouseEdits(input))
        return std::nullopt;
    const std::int64_t total = warningPenaltyTotal(input, &ShiftDTO::minPay);
    // The total is in whole cents, so below 1 means there is no cost to show.
    if (total < 1)
        return std::nullopt;
    return infoPage(WarningPage::Kind::minimumShift, "Incurred Cost", "Incurred Cost",
        "This has the potential to incur a pay exception cost of %@ due to Minimum Shift penalty pay",
        centsText(total));
}

std::optional<WarningPage> rightToRestPage(const SaveWarningInput &input)
{
    if (!warningNoHouseEdits(input))
        return std::nullopt;
    const std::int64_t total = warningPenaltyTotal(input, &ShiftDTO::rtrPay);
    // A penalty on the records is needed but not enough: the rest gap is also measured against the
    // neighbouring days below.
    if (total < 1)
        return std::nullopt;
    std::vector<RosterShiftViewModel> own;
    std::copy_if(input.justEdited.begin(), input.justEdited.end(), std::back_inserter(own),
        [](const RosterShiftViewModel &row) { return !row.shiftDTO->house; });
    const auto dayEnd = latestShiftEnd(own);
    const auto dayStart = earliestShiftStart(own);
    // The page needs both ends of the edited work and a configured rest rule; if one is absent
    // there is nothing to compare.
    if (!dayEnd || !dayStart || !input.specialPay || !input.specialPay->rules || !input.specialPay->rules->rightToRest)
        return std::nullopt;
    const std::int64_t between = input.specialPay->rules->rightToRest->betweenHours;
    if (between < 1)
        return std::nullopt;
    const double rest = double(between) * 3600;
    // A neighbouring day that was not supplied, or that yields no time, leaves its side of the
    // comparison out.
    const auto before = input.previousDayShifts ? latestShiftEnd(*input.previousDayShifts) : std::nullopt;
    const auto after = input.nextDayShifts ? earliestShiftStart(*input.nextDayShifts) : std::nullopt;
    // One short side is enough. With 10 required hours, rest is 36000 seconds: a shift ending at
    // 23:00 followed by one starting at 07:00 leaves 28800 and warns, while a gap of exactly 36000
    // does not.
    const bool shortRest
        = (before && dayStart->secondsSince(*before) < rest) || (after && after->secondsSince(*dayEnd) < rest);
    if (!shortRest)
        return std::nullopt;
    return infoPage(WarningPage::Kind::rightToRest, "Right to Rest", "Right to Rest",
        "This has the potential to incur a pay exception cost of %@ due to Right to Rest penalty pay.",
        centsText(total));
}

std::optional<WarningPage> editReasonPage(const SaveWarningInput &input)
{
    // An absent list leaves the amount empty, whereas a list that is present but holds no records
    // gives 0.
    std::optional<double> amount;
    if (input.predictabilityPay) {
        amount = 0;
        for (const PredictabilityPayDTO &pay : *input.predictabilityPay)
            *amount += pay.amount;
    }
    // Deleted and edited shifts are pooled, so the earliest start among both decides whether the
    // notice period is touched. This page does not use the house-shift check, and a change made of
    // deletions alone can raise it.
    std::vector<RosterShiftViewModel> rows = input.deleted;
    rows.insert(rows.end(), input.justEdited.begin(), input.justEdited.end());
    const auto start = earliestShiftStart(rows);
    if (!start || !shouldShowSpecialPayModal(*start, input))
        return std::nullopt;
    WarningPage page;
    // Without reason codes, or with an empty list of them, the page kind without codes is used.
    page.kind = input.reasonCodes && !input.reasonCodes->empty() ? WarningPage::Kind::editReasonCodes
                                                                 : WarningPage::Kind::editReason;
    page.title = localized("Edit Reason");
    page.predictabilityPayAmount = amount;
    return page;
}

QString limitText(double value)
{
    // Hour limits read as the number they are: 8 hours as 8.0.
    return value == std::floor(value) ? QString::number(value, 'f', 1) : QString::number(value);
}

std::optional<QString> configuredLimit(const MinorRuleConfigDTO &c, ViolatedRulesDTO::RuleType rule)
{
    using R = ViolatedRulesDTO::RuleType;
    // An unset limit stays unset through both helpers, which lets violationMessages leave the rule
    // out.
    const auto whole
        = [](const std::optional<std::int64_t> &v) { return v ? std::optional(QString::number(*v)) : std::nullopt; };
    const auto hours = [](const std::optional<double> &v) { return v ? std::optional(limitText(*v)) : std::nullopt; };
    // Counts of days become whole numbers and hour limits go through limitText; the earliest-start
    // and latest-end limits are handed on exactly as configured.
    switch (rule) {
    case R::sessionWeeklyMaxDays:
        return whole(c.sessionWeeklyMaxDays);
    case R::sessionWeeklyMaxHours:
        return hours(c.sessionWeeklyMaxHours);
    case R::sessionWeeklyMaxConsecutiveDays:
        return whole(c.sessionWeeklyMaxConsecutiveDays);
    case R::sessionDailyHoursFollowedSchoolDay:
        return hours(c.sessionDailyHoursFollowedSchoolDay);
    case R::sessionDailyHoursFollowedNonSchoolDay:
        return hours(c.sessionDailyHoursFollowedNonSchoolDay);
    case R::sessionSchoolDayEarliestStart:
        return c.sessionSchoolDayEarliestStart;
    case R::sessionSchoolDayLatestEnd:
        return c.sessionSchoolDayLatestEnd;
    case R::sessionNonSchoolDayEarliestStart:
        return c.sessionNonSchoolDayEarliestStart;
    case R::sessionNonSchoolDayLatestEnd:
        return c.sessionNonSchoolDayLatestEnd;
    case R::sessionSchoolDayFollowedNonSchoolDayEarliestStart:
        return c.sessionSchoolDayFollowedNonSchoolDayEarliestStart;
    case R::sessionSchoolDayFollowedNonSchoolDayLatestEnd:
        return c.sessionSchoolDayFollowedNonSchoolDayLatestEnd;
    case R::sessionNonSchoolDayFollowedSchoolDayEarliestStart:
        return c.sessionNonSchoolDayFollowedSchoolDayEarliestStart;
    case R::sessionNonSchoolDayFollowedSchoolDayLatestEnd:
        return c.sessionNonSchoolDayFollowedSchoolDayLatestEnd;
    case R::nonSessionWeeklyMaxDays:
        return whole(c.nonSessionWeeklyMaxDays);
    case R::nonSessionWeeklyMaxHours:
        return hours(c.nonSessionWeeklyMaxHours);
    case R::nonSessionWeeklyMaxConsecutiveDays:
        return whole(c.nonSessionWeeklyMaxConsecutiveDays);
    case R::nonSessionDailyMaxHours:
        return hours(c.nonSessionDailyMaxHours);
    case R::nonSessionDailyEarliestStart:
        return c.nonSessionDailyEarliestStart;
    case R::nonSessionDailyLatestEnd:
        return c.nonSessionDailyLatestEnd;
    }
    return std::nullopt;
}

// Zero takes the singular form as well as one.
QString wording(int count, const char *single, const char *plural)
{
    return localized(count < 2 ? single : plural);
}

QString consentMoney(std::optional<double> amount)
{
    // The empty text tells the sentence builders to leave their sentence out.
    if (!amount || *amount <= 0)
        return {};
    // Up to two fraction digits and no trailing zeros: 12.5 reads "$12.5" and 40 reads "$40".
    const auto cents = std::llround(*amount * 100.0);
    NumberFormatter fmt = currencyFormatter();
    // The rounded cents choose the digits: 40 gives 4000 and none, 12.5 gives 1250 and one, 12.34
    // gives 1234 and two.
    fmt.setFractionDigits(cents % 100 == 0 ? 0 : cents % 10 == 0 ? 1 : 2);
    return fmt.string(*amount);
}

QString consentPenaltySentence(const ShiftConsentType &type, int count)
{
    // Only the Rtr kind carries a consent penalty; for another kind, or a penalty that is not
    // positive, the sentence is empty.
    const auto *rtr = std::get_if<ShiftConsentType::Rtr>(&type.kind);
    if (!rtr || rtr->consentPenalty <= 0)
        return {};
    QString sentence = localized("If no consent is granted by the employee and the %@ worked, there will be a %@ "
                                 "penalty payable to the employee.");
    // Each replacement takes the first "%@" still left, so the shift wording must go in before the
    // money.
    sentence.replace(sentence.indexOf(u"%@"_s), 2, wording(count, "shift is", "shifts are"));
    sentence.replace(sentence.indexOf(u"%@"_s), 2, consentMoney(rtr->consentPenalty));
    return sentence;
}

QString consentPremiumSentence(const ShiftConsentType &type)
{
    const QString amount = consentMoney(type.value());
    return amount.isEmpty() ? QString()
                            : withValue("The employee will also be paid a %@ premium upon consent.", amount);
}

QString fillInOrder(QString text, const QStringList &values)
{
    // Values are used from left to right, one per "%@"; once no place is left, the remaining
    // values are dropped. The places carry no numbers, so a translation has to keep them in the
    // same order.
    for (const QString &value : values) {
        const auto at = text.indexOf(u"%@"_s);
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

QString hoursText(double hours)
{
    // Only more than one hour is plural: 0.5 reads "0.50 hour" and 1.25 reads "1.25 hours".
    const QString unit = localized(hours > 1 ? "hours" : "hour");
    return QString::asprintf("%.02f ", hours) + unit;
}

QString centsText(std::int64_t cents)
{
    // The formatter takes whole currency units, so 1250 cents are passed on as 12.5.
    return currencyFormatter().string(double(cents) / 100.0);
}

std::vector<WarningPage> pages(const SaveWarningInput &input)
{
    std::vector<WarningPage> out;
    // A braced list is evaluated from left to right, and this order is the order of the pages.
    // Moving a call moves its page in the wizard.
    for (const auto &page :
        {overtimePage(input), minimumShiftPage(input), rightToRestPage(input), editReasonPage(input)})
        if (page)
            out.push_back(*page);
    return out;
}

bool shouldShowSpecialPayModal(Instant shiftStart, const SaveWarningInput &input)
{
    // Without a notice period or an edit-to-posted rule no reason is ever asked for.
    if (!input.noticePeriod || !input.specialPay || !input.specialPay->rules
        || !input.specialPay->rules->editToPostedSchedule)
        return false;
    const Calendar cal = clientCalendar(input.clientTimeZoneName);
    // The current time is cut back to the full hour in the client's time zone, so at 14:37 the
    // period is counted from 14:00. If the calendar cannot give that time, the uncut instant is
    // used.
    const auto hour = cal.bySettingTime(cal.component(CalendarComponent::hour, input.now), 0, 0, input.now);
    // Adds calendar days rather than multiples of 24 hours. With a notice period of 14, a check
    // made at 14:37 puts the limit at 14:00 fourteen days later.
    const auto limit = cal.adding(CalendarComponent::day, int(*input.noticePeriod), hour.value_or(input.now));
    if (!limit)
        return false;
    // Under this strategy the shift's own start is compared, and a start exactly at the limit
    // still counts as inside the period.
    if (input.specialPay->rules->editToPostedSchedule->startTimeStrategy == StartTimeStrategy::shiftStartDate)
        return !(shiftStart > *limit);
    // Any other strategy measures from the start of the work week holding the shift, so all shifts
    // of one week get the same answer. An unknown week counts as outside the period.
    const auto weekStart = input.workWeekStart ? input.workWeekStart(cal.startOfDay(shiftStart)) : std::nullopt;
    if (!weekStart)
        return false;
    // The week is compared from one minute before it begins: for a week starting Sunday 00:00, the
    // limit must reach Saturday 23:59.
    return !(weekStart->addingSeconds(-60) > *limit);
}

QStringList violationMessages(const std::vector<ViolatedRulesDTO> &records, const MinorRuleConfigDTO &config)
{
    // Collects each rule once across all records, however many shifts broke it.
    std::vector<ViolatedRulesDTO::RuleType> kinds;
    for (const ViolatedRulesDTO &record : records)
        for (const auto rule : record.violatedRules)
            if (std::find(kinds.begin(), kinds.end(), rule) == kinds.end())
                kinds.push_back(rule);
    // Puts the rules in their display order, independent of the order in which the records named
    // them.
    std::stable_sort(kinds.begin(), kinds.end(), [](auto a, auto b) { return index(a) < index(b); });
    QStringList messages;
    // A limit that is unset or an empty text drops the whole message, so no sentence appears with
    // a gap where its number belongs.
    for (const auto rule : kinds)
        if (const auto limit = configuredLimit(config, rule); limit && !limit->isEmpty()) {
            QString text = message(rule);
            text.replace(u"%@"_s, *limit);
            messages.append(text);
        }
    return messages;
}

QString consentText(const ShiftConsentType &type, int count)
{
    const QString shift = wording(count, "shift", "shifts");
    // This kind has a complete text of its own and returns here, without a premium or penalty
    // sentence.
    if (std::holds_alternative<ShiftConsentType::WorkWeekVariance>(type.kind)) {
        // The four values match the four places in order; the shift word is passed twice because
        // it occurs twice.
        return fillInOrder(
            localized("%@ the allowed variance for their Regular Schedule and %@ employee consent prior to posting the "
                      "shift to the schedule.\n\nIf the employee rejects or does not respond, their %@ will revert to "
                      "their Regular Schedule to avoid a penalty.\n\nClicking \"Request Consent\" will trigger a "
                      "notification  to the employee for consent. Upon electronic consent, the %@ will be applied to "
                      "the posted work schedule."),
            {wording(count, "This shift exceeds", "These shifts exceed"), wording(count, "requires", "require"), shift,
                shift});
    }
    QString text = fillInOrder(
        localized("%@ Fair Workweek and %@ employee consent prior to posting new %@ to the schedule."),
        {wording(count, "This shift violates", "These shifts violate"), wording(count, "requires", "require"), shift});
    // The premium continues the first paragraph, while the penalty below opens a new one. Either,
    // both or neither may be present.
    if (const QString premium = consentPremiumSentence(type); !premium.isEmpty())
        text += u' ' + premium;
    // The finished penalty sentence is itself a value here, so it appears unchanged inside the
    // longer text.
    if (const QString penalty = consentPenaltySentence(type, count); !penalty.isEmpty())
        text += fillInOrder(localized("\n\nIn addition, %@ the employee's Right to Rest. %@"),
            {wording(count, "this shift violates", "these shifts violate"), penalty});
    text += withValue("\n\nClicking \"Request Consent\" will trigger a notification to the employee for consent. "
                      "Upon electronic consent, the %@ will be applied to the posted work schedule.",
        shift);
    return text;
}

QStringList consentEmphasis(const ShiftConsentType &type, int count)
{
    QStringList out;
    // The text for this kind contains neither sentence, so there is nothing to emphasize.
    if (std::holds_alternative<ShiftConsentType::WorkWeekVariance>(type.kind))
        return out;
    // Built by the same helpers as in consentText, so each entry occurs there word for word. That
    // holds only if both functions are given the same type and count; a wording changed in just
    // one of them would no longer be found.
    if (const QString premium = consentPremiumSentence(type); !premium.isEmpty())
        out.append(premium);
    if (const QString penalty = consentPenaltySentence(type, count); !penalty.isEmpty())
        out.append(penalty);
    return out;
}

} // namespace kv::savewarnings
