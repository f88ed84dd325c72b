/*
 * Copies, decodes, compares and times shifts, and lists their coded fields. Both decode()
 * overloads end in the JSON field table, and a DecodingError becomes a null result. The
 * startAndEnd() overloads form a chain: zone name to formatters and calendar, date and time texts
 * to an hour and minute on a day, then a start plus the duration; a failed step yields nothing.
 * In-memory values sit beside the coded fields in one record, so makeCopy() resets some of them
 * and jsonFields() registers them as local.
 */
#include "dto/schedule/shiftdto.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/rules/mbpcount.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <limits>

namespace kv {

namespace {

using TradesCodec
    = json::LocalOnlyCodec<std::vector<ShiftTradeDTO>, [](const std::vector<ShiftTradeDTO> &trades, QString &out) {
          // Trades appear in descriptions only, as a bracketed list: no trades give [], two give
          // [a, b].
          out += QLatin1Char('[');
          for (std::size_t i = 0; i < trades.size(); ++i) {
              if (i)
                  out += QStringLiteral(", ");
              describeShiftTrade(trades[i], out);
          }
          out += QLatin1Char(']');
      }>;

// An absent list and an empty one are different here, and so are the same objects in another
// order.
template <class P> bool sameObjects(const std::optional<std::vector<P>> &a, const std::optional<std::vector<P>> &b)
{
    // The elements have no value equality: equal lists hold the very same objects.
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b;
}

// Unlike the lists above, notes are compared through their own isEqual(). Two missing notes count
// as equal; a missing note does not match a present one.
bool sameNote(const ShiftNoteDTOPtr &a, const ShiftNoteDTOPtr &b)
{
    if (!a || !b)
        return !a && !b;
    return a->isEqual(b.get());
}

} // namespace

ShiftDTOPtr ShiftDTO::makeCopy() const
{
    // The copy constructor copies pointers, not what they point to, so records held by pointer,
    // such as the labour positions, stay shared with the source.
    auto copy = std::make_shared<ShiftDTO>(*this);
    // The members reset from here on start afresh in the copy, while trades and
    // scheduledInOtherStore are carried over. isEqual() reads injectedNote, mbpCount and
    // weekHours, so a source with weekHours 38 is unequal to its own copy, which has 0.
    copy->injectedNote.reset();
    copy->mbpCount.reset();
    copy->consentRequired = false;
    copy->consentSent = false;
    copy->weekHours = 0;
    copy->totalDayOvt = 0;
    copy->weekOvertimeHours = 0;
    return copy;
}

ShiftDTOPtr ShiftDTO::decode(const QJsonObject &json)
{
    try {
        // The object is written out as compact JSON and parsed again, because the decoder is given
        // text here. Only DecodingError turns into null; another exception would reach the caller.
        return json::decode<ShiftDTOPtr>(QJsonDocument(json).toJson(QJsonDocument::Compact));
    } catch (const json::DecodingError &) {
        return nullptr;
    }
}

ShiftDTOPtr ShiftDTO::decode(const QVariantMap &json)
{
    return decode(QJsonObject::fromVariantMap(json));
}

std::optional<std::pair<Instant, Instant>> ShiftDTO::startAndEnd(
    const ShiftDTO &shift, const DateFormatter &dateFormat, const DateFormatter &timeFormat, const Calendar &calendar)
{
    const auto day = dateFormat.date(shift.startDate);
    if (!day)
        return std::nullopt;
    const auto time = timeFormat.date(shift.startTime);
    if (!time)
        return std::nullopt;
    // Only the hour and minute of the parsed time are kept; its date part is dropped and the
    // seconds are set to 0 in the next overload. The calendar must use the formatters' zone, or a
    // time read as 09:30 could come back as another hour.
    return startAndEnd(shift, *day, calendar.component(CalendarComponent::hour, *time),
        calendar.component(CalendarComponent::minute, *time), calendar);
}

std::optional<std::pair<Instant, Instant>> ShiftDTO::startAndEnd(
    const ShiftDTO &shift, Instant day, int hour, int minute, const Calendar &calendar)
{
    const auto start = calendar.bySettingTime(hour, minute, 0, day);
    if (!start)
        return std::nullopt;
    return startAndEnd(shift, *start, calendar);
}

std::optional<std::pair<Instant, Instant>> ShiftDTO::startAndEnd(
    const ShiftDTO &shift, Instant start, const Calendar &calendar)
{
    // A length the calendar cannot add is no date, like any other step that fails.
    if (shift.duration < std::numeric_limits<int>::min() || shift.duration > std::numeric_limits<int>::max())
        return std::nullopt;
    // The range check above keeps this narrowing exact: 3,000,000,000 minutes, past the 32-bit
    // limit of 2,147,483,647, has already returned nothing. A start at 22:00 with duration 480
    // normally ends at 06:00 the next day.
    const auto end = calendar.adding(CalendarComponent::minute, int(shift.duration), start);
    if (!end)
        return std::nullopt;
    return std::pair{start, *end};
}

std::optional<std::pair<Instant, Instant>> ShiftDTO::startAndEnd(const ShiftDTO &shift, const QString &timeZoneName)
{
    // All three helpers are built from the same zone name, which keeps the parsed texts and the
    // calendar's hour and minute in step.
    return startAndEnd(
        shift, dateClientTz(timeZoneName), timeFormatterClientTz(timeZoneName), clientCalendar(timeZoneName));
}

std::optional<ShiftTradeDTO> ShiftDTO::trade() const
{
    if (trades.empty())
        return std::nullopt;
    // The first trade is returned by value, so changing the result does not change the shift.
    return trades.front();
}

bool ShiftDTO::isEqual(const ShiftDTO *o) const
{
    if (!o)
        return false;
    // The reason fields, consent flags, trades, scheduledInOtherStore, totalDayOvt,
    // weekOvertimeHours and the two outside... flags do not take part, so shifts differing only
    // there are equal. operationId does: marking one of two equal shifts as edited makes them
    // unequal. A new member counts only once it is added here.
    return ownerID == o->ownerID && shiftID == o->shiftID && clientID == o->clientID && startTime == o->startTime
        && startDate == o->startDate && dayPartID == o->dayPartID && roleID == o->roleID && locationID == o->locationID
        && jobID == o->jobID && totalCost == o->totalCost && house == o->house && scheduled == o->scheduled
        && special == o->special && temporary == o->temporary && duration == o->duration && regPay == o->regPay
        && ovtPay == o->ovtPay && rtrPay == o->rtrPay && minPay == o->minPay && regHours == o->regHours
        && ovtHours == o->ovtHours && specialEventID == o->specialEventID && operationId == o->operationId
        && weekHours == o->weekHours && sameObjects(mbpCount, o->mbpCount) && sameNote(injectedNote, o->injectedNote)
        && shiftNote == o->shiftNote && offered == o->offered && sameObjects(laborPositions, o->laborPositions);
}

const json::Fields<ShiftDTO> &ShiftDTO::jsonFields()
{
    // Fields registered with local() hold in-memory values that are not part of the JSON, so a
    // decoded shift has to be given them afterwards. named() supplies the member's name where the
    // key is spelled differently, as with ownerId and ownerID.
    static const json::Fields<ShiftDTO> fields("ShiftDTO",
        {
            json::local("injectedNote", &ShiftDTO::injectedNote),
            json::local("mbpCount", &ShiftDTO::mbpCount),
            json::required("operationId", &ShiftDTO::operationId),
            json::required("id", &ShiftDTO::shiftID).named("shiftID"),
            json::required("ownerId", &ShiftDTO::ownerID).named("ownerID"),
            json::required("startDate", &ShiftDTO::startDate),
            json::required("startTime", &ShiftDTO::startTime),
            json::required("duration", &ShiftDTO::duration),
            json::required("jobId", &ShiftDTO::jobID).named("jobID"),
            json::required("roleId", &ShiftDTO::roleID).named("roleID"),
            json::required("locationId", &ShiftDTO::locationID).named("locationID"),
            json::required("house", &ShiftDTO::house),
            json::required("scheduled", &ShiftDTO::scheduled),
            json::local("scheduledInOtherStore", &ShiftDTO::scheduledInOtherStore),
            json::required("dayPartId", &ShiftDTO::dayPartID).named("dayPartID"),
            json::required("regHours", &ShiftDTO::regHours),
            json::required("ovtHours", &ShiftDTO::ovtHours),
            json::required("regPay", &ShiftDTO::regPay),
            json::required("ovtPay", &ShiftDTO::ovtPay),
            json::required("rtrPay", &ShiftDTO::rtrPay),
            json::required("minPay", &ShiftDTO::minPay),
            json::required("clientId", &ShiftDTO::clientID).named("clientID"),
            json::required("special", &ShiftDTO::special),
            json::required("totalCost", &ShiftDTO::totalCost),
            json::optional("reason", &ShiftDTO::reason),
            json::optional("reasonType", &ShiftDTO::reasonType),
            json::optional("reasonCode", &ShiftDTO::reasonCode),
            json::optional("shiftNote", &ShiftDTO::shiftNote),
            json::optional("specialEventId", &ShiftDTO::specialEventID).named("specialEventID"),
            json::required("temporary", &ShiftDTO::temporary),
            json::required("offered", &ShiftDTO::offered),
            // A malformed list must not cost the whole shift: any failure leaves it absent.
            json::tolerant("laborPositionsList", &ShiftDTO::laborPositions).named("laborPositions"),
            json::optional("consentRequired", &ShiftDTO::consentRequired),
            json::optional("consentSent", &ShiftDTO::consentSent),
            json::local("weekHours", &ShiftDTO::weekHours),
            json::local("totalDayOvt", &ShiftDTO::totalDayOvt),
            json::local("weekOvertimeHours", &ShiftDTO::weekOvertimeHours),
            json::local<TradesCodec>("trades", &ShiftDTO::trades),
            json::required("outsideRegularSchedule", &ShiftDTO::outsideRegularSchedule),
            json::required("outsideGoodFaithEstimates", &ShiftDTO::outsideGoodFaithEstimates),
        });
    return fields;
}

} // namespace kv
