/*
 * Works out the texts, tags, colours and flags of week cards up front, so that QML only has to
 * draw them. week() gathers the zone, formatters and session rights in one Week through
 * weekContext() and passes it to the private day() for each day; the public day() builds a Week
 * for a single day. A day gets its heading first, and a loading day stops there. A loaded one goes
 * on to its shift cards, the open-shifts line, the auto-trade banners and the time off, in that
 * order.
 */
#include "myscheduleweekcardviews.h"

#include "myscheduleweekcard.h"

#include "myschedule/myscheduleconstants.h"
#include "myschedule/myschedulerows.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shifttradestate.h"
#include "dto/util/clientitem.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"
#include "shell/user/usersetting.h"
#include "uicomponents/theme/color.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// `key` is looked up when the tag is made, so a tag holds finished text and keeps it if the
// language changes later.
MyScheduleTag cardTag(const char *key, QColor foreground, QColor background)
{
    return MyScheduleTag{localized(key), std::move(foreground), std::move(background)};
}

MyScheduleTag brandTag(const char *key)
{
    return cardTag(key, Qt::white, Color::brandColor());
}

/** Both parts with " · " between them, or the one that has a text, or nothing. */
QString cardJoined(const std::optional<QString> &first, const std::optional<QString> &second)
{
    const bool hasFirst = first && !first->isEmpty();
    const bool hasSecond = second && !second->isEmpty();
    if (hasFirst && hasSecond)
        return *first + u" \u00B7 "_s + *second;
    if (hasFirst)
        return *first;
    if (hasSecond)
        return *second;
    return {};
}

// Empty in two cases callers need not tell apart: the shift has no trade, or its trade carries no
// state.
std::optional<ShiftTradeState> cardOwnTradeState(const ShiftDTO &shift)
{
    const auto trade = shift.trade();
    return trade ? trade->state : std::nullopt;
}

} // namespace

MyScheduleTag MyScheduleTag::releasedPendingPickupTag()
{
    return brandTag("Released - Pending Pick up");
}
MyScheduleTag MyScheduleTag::releasedPendingApprovalTag()
{
    return brandTag("Released - Pending Approval");
}
MyScheduleTag MyScheduleTag::swappedPendingAcceptanceTag()
{
    return brandTag("Swapped - Pending Acceptance");
}
MyScheduleTag MyScheduleTag::swappedPendingApprovalTag()
{
    return brandTag("Swapped - Pending Approval");
}
MyScheduleTag MyScheduleTag::swapRequestTag()
{
    return brandTag("Swap Request");
}
MyScheduleTag MyScheduleTag::swapRequestsTag()
{
    return brandTag("Swap Requests");
}
MyScheduleTag MyScheduleTag::pickedUpPendingApprovalTag()
{
    return cardTag("Picked up - Pending Approval", Color::sysColorOnSurface(), Color::sysColorSurfaceContainer());
}
MyScheduleTag MyScheduleTag::noteTag()
{
    return cardTag("Note", Qt::black, Color::sysColorPositiveContainer());
}
MyScheduleTag MyScheduleTag::anotherStoreTag()
{
    return brandTag("Scheduled in Another Store");
}
MyScheduleTag MyScheduleTag::preApprovedOfferTag()
{
    return cardTag("Pre-approved Offer", Color::sysColorOnPrimaryContainer(), Color::sysColorPrimaryContainer());
}

// `isMultipleRequest` picks the plural text: two swap requests on one shift read "Swap Requests",
// one reads "Swap Request".
MyScheduleTag MyScheduleTag::tag(const ShiftTradeState &state, bool isMultipleRequest)
{
    using Kind = ShiftTradeState::Kind;
    switch (state.kind) {
    case Kind::swappedPendingApproval:
        return swappedPendingApprovalTag();
    case Kind::releasedPendingPickup:
        return releasedPendingPickupTag();
    case Kind::releasedPendingApproval:
        return releasedPendingApprovalTag();
    case Kind::swappedPendingAcceptance:
        return swappedPendingAcceptanceTag();
    case Kind::swapRequest:
        return isMultipleRequest ? swapRequestsTag() : swapRequestTag();
    case Kind::pickedUpPendingApproval:
        return pickedUpPendingApprovalTag();
    }
    // Reached only by a value outside the listed kinds. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return releasedPendingPickupTag();
}

// The three colours are given by position in these styles: foreground, background, stroke. Here
// the fill and the border are the same brand colour; the trade style keeps the border but fills
// with white.
MyScheduleShiftStyle MyScheduleShiftStyle::defaultStyle()
{
    return {Color::sysColorOnSurface(), Color::brandColor(), Color::brandColor()};
}
MyScheduleShiftStyle MyScheduleShiftStyle::tradeStyle()
{
    return {Color::sysColorOnSurface(), Qt::white, Color::brandColor()};
}
MyScheduleShiftStyle MyScheduleShiftStyle::pickedUpStyle()
{
    return {Color::darkTextColor(), Color::outlineVariant(), Color::outlineVariant()};
}
MyScheduleShiftStyle MyScheduleShiftStyle::offeredStyle()
{
    return {Color::sysColorOnSurface(), Qt::white, Color::sysColorPrimary()};
}

// An offered shift's style is not chosen here: the card builder in day() tests `offered` first and
// calls this only for the others.
MyScheduleShiftStyle MyScheduleShiftStyle::style(const std::optional<ShiftTradeState> &state)
{
    if (!state)
        return defaultStyle();
    return state->kind == ShiftTradeState::Kind::pickedUpPendingApproval ? pickedUpStyle() : tradeStyle();
}

MyScheduleDayBlockView MyScheduleWeekCardView::dayAt(int index) const
{
    if (index < 0 || index >= days.size())
        return {};
    return days[index].value<MyScheduleDayBlockView>();
}

QString myScheduleHoursText(double hours)
{
    // The fraction is tested before rounding, so 37.5 gives "37.50" and 7.999 gives "8.00", while
    // 40.0 goes on to the whole-number form.
    if (std::isfinite(hours) && hours != std::trunc(hours))
        return QString::number(hours, 'f', 2);
    // Infinity and NaN must leave before the cast below, since converting them to an integer is
    // undefined behaviour.
    if (!std::isfinite(hours))
        return QString::number(hours);
    return QString::number(static_cast<qint64>(hours));
}

QString myScheduleAvailableShiftsText(int count)
{
    // The plural starts at two: 1 gives "1 Shift Available", 3 gives "3 Shifts Available". day()
    // asks for this text only when the count is above zero.
    return QString::number(count) + u' ' + localized(count > 1 ? "Shifts Available" : "Shift Available");
}

// weekContext() fills these members by position, so a member added or moved here must be matched
// there. One Week serves a single call of week() or of the public day().
struct MyScheduleWeekCardViews::Week {
    QString zone;
    // Set exactly when `loadTimes` is null; calendar() relies on that and dereferences it without
    // a check.
    std::optional<Calendar> ownCalendar; ///< the store's calendar, where the load's is not at hand
    Instant today; ///< the start of today at the store
    std::optional<Instant> tomorrow; ///< the start of the next day
    /** The weekday, the day of the month and the month of a day in one pass: "EEE", "d" and "MMM". */
    DateFormatter dayParts;
    DateFormatter cardPrefix; ///< "MMM, d"
    // Borrowed from the caller, so it must outlive this Week.
    const ShiftTimes *loadTimes = nullptr;
    /** Made when a card first needs a time and the load's are not at hand. */
    mutable std::unique_ptr<ShiftTimes> ownTimes;
    bool outTimes = false;
    // Without a value no card gets a store name, even for a shift in another store.
    std::optional<std::vector<ClientItem>> otherStores;
    std::shared_ptr<const ScheduleConfigDTO> config;
    std::optional<QString> shiftView; ///< which two parts a card's job line shows

    /** The store's calendar: the load's where its times are at hand, as they are for every week of a load. */
    const Calendar &calendar() const { return loadTimes ? loadTimes->calendar() : *ownCalendar; }

    // Makes the fallback at the first card and reuses it for the rest of the Week. Loading days
    // return before they ask for it, so a placeholder week never builds one.
    const ShiftTimes &shiftTimes() const
    {
        if (loadTimes)
            return *loadTimes;
        if (!ownTimes)
            ownTimes = std::make_unique<ShiftTimes>(zone);
        return *ownTimes;
    }
};

// With a job "Server", a location "Patio" and a schedule "Dinner", the three views give "Server ·
// Patio", "Dinner · Server" and "Dinner · Patio". A part that is not found drops out together with
// the separator. Without `config` no name can be found, so the line is empty.
QString MyScheduleWeekCardViews::jobInfo(
    const ShiftDTO &shift, const ScheduleConfigDTO *config, const std::optional<QString> &shiftView)
{
    const JobDTOPtr job = config ? jobById(config->jobs, shift.jobID) : nullptr;
    const std::optional<QString> jobName = job ? std::optional<QString>(job->name) : std::nullopt;
    std::optional<QString> location;
    // The location is searched in the job's own list, so a shift whose job is unknown has no
    // location either. An id of -1 skips the search.
    if (job && shift.locationID != -1)
        if (const JobLocationDTOPtr found = jobLocationById(job->locationListDTO, shift.locationID))
            location = found->name;
    const std::optional<QString> schedule = config ? scheduleName(config->schedules, shift.roleID) : std::nullopt;
    // An empty `shiftView` equals none of these names and falls through to the job name alone.
    if (shiftView == u"JobLocationShiftView"_s)
        return cardJoined(jobName, location);
    if (shiftView == u"ScheduleJobShiftView"_s)
        return cardJoined(schedule, jobName);
    if (shiftView == u"ScheduleLocationShiftView"_s)
        return cardJoined(schedule, location);
    return jobName.value_or(QString());
}

// `auth` must not be null, because weekContext() and week() use it unchecked; `userSettings` may
// be.
MyScheduleWeekCardViews::MyScheduleWeekCardViews(
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<UserSettingsProtocol> userSettings)
    : m_auth(std::move(auth)), m_userSettings(std::move(userSettings))
{
}

MyScheduleWeekCardViews::Week MyScheduleWeekCardViews::weekContext(
    const QString &zone, const ShiftTimes *times, std::shared_ptr<const ScheduleConfigDTO> config) const
{
    // Times made for another zone are ignored: their calendar would put the day boundaries
    // elsewhere than the formatters below, which use `zone`.
    const ShiftTimes *loadTimes = times && times->timeZone() == zone ? times : nullptr;
    std::optional<Calendar> own;
    if (!loadTimes)
        own.emplace(clientCalendar(zone));
    // May refer into `own`, so it is not to be used once `own` has been moved into the Week at the
    // end.
    const Calendar &calendar = loadTimes ? loadTimes->calendar() : *own;
    const Instant today = calendar.startOfDay(todayAtClient(calendar));
    // A calendar day is added rather than 24 hours, because a day on which the clocks change can
    // last 23 or 25. If the calendar gives no result, `tomorrow` stays empty and day() compares
    // day starts instead.
    const auto next = calendar.adding(CalendarComponent::day, 1, today);
    const std::optional<Instant> tomorrow = next ? std::optional<Instant>(calendar.startOfDay(*next)) : std::nullopt;
    // A separator no day text holds splits the one formatted text into its three parts.
    return Week{zone, std::move(own), today, tomorrow, dateFormatter(u"EEE'\x01'd'\x01'MMM"_s, zone),
        dateFormatter(u"MMM, d"_s, zone), loadTimes, nullptr, m_auth->hasEmployeePermission(KV_PERM::showShiftEndTimes),
        m_auth->additionalClients(), std::move(config),
        m_userSettings ? m_userSettings->selectedShiftView() : std::nullopt};
}

MyScheduleWeekCardView MyScheduleWeekCardViews::week(const MyScheduleWeekCard &card, const QString &title,
    const ShiftTimes *times, std::shared_ptr<const ScheduleConfigDTO> config) const
{
    // Made once for the whole card, so its days share the same formatters, rights and idea of
    // today.
    const Week context = weekContext(m_auth->clientTimeZoneName(), times, std::move(config));
    const QString &zone = context.zone;
    MyScheduleWeekCardView view;
    view.weekId = card.id;
    view.title = title;
    view.isNotLoaded = card.isNotLoaded;
    // A placeholder and a loaded week without a figure both count as 0 hours, which also turns off
    // the hours and pay flags below.
    const double hours = card.isNotLoaded ? 0 : card.scheduledHours.value_or(0);
    view.scheduledHours = myScheduleHoursText(hours) + u' ' + MyScheduleTextConstants::hoursSuffix();
    view.postedSchedules
        = QString::number(card.schedulesInfo.posted) + u'/' + QString::number(card.schedulesInfo.total);
    // A week with no schedules reads "0/0" and counts as all posted.
    view.isAllPosted = card.schedulesInfo.posted == card.schedulesInfo.total;
    view.hasScheduledHours = hours > 0;
    view.isMyPayShowed = !card.isNotLoaded && m_auth->hasMyPayIntegration() && hours > 0;

    // A placeholder takes its days from the week's dates, a loaded card from its rows; the
    // last-day flag follows whichever count applies.
    const std::size_t count = card.isNotLoaded ? card.weekInfo.days.size() : card.dayRows.size();
    view.days.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (card.isNotLoaded) {
            // A placeholder week has no rows yet; its days still show their own names.
            MyScheduleDayRow empty;
            empty.date = card.weekInfo.days[i];
            // The id is the day's start in whole seconds, so it differs from day to day within the
            // week.
            empty.id = static_cast<std::int64_t>(empty.date.secondsSince1970);
            empty.timeZone = zone;
            view.days.append(QVariant::fromValue(day(empty, true, last, context)));
            continue;
        }
        const MyScheduleDayRow &row = card.dayRows[i];
        // Matches on the exact instant, so a row's date has to be the store midnight that
        // setToNotLoaded() recorded.
        const bool loading = std::ranges::find(card.loadingDays, row.date) != card.loadingDays.end();
        view.days.append(QVariant::fromValue(day(row, loading, last, context)));
    }
    return view;
}

MyScheduleDayBlockView MyScheduleWeekCardViews::day(const MyScheduleDayRow &row, bool isLoading, bool isLast,
    const QString &zone, std::shared_ptr<const ScheduleConfigDTO> config) const
{
    // No load times are passed, so each call sets up its own calendar and formatters. For a whole
    // week, week() does that once.
    return day(row, isLoading, isLast, weekContext(zone, nullptr, std::move(config)));
}

MyScheduleDayBlockView MyScheduleWeekCardViews::day(
    const MyScheduleDayRow &row, bool isLoading, bool isLast, const Week &week)
{
    MyScheduleDayBlockView view;
    view.dayId = row.id;
    view.isNotLoaded = isLoading;
    view.isLastDayInWeek = isLast;
    // The day's start is today's exactly when the day lies between today's start and tomorrow's.
    view.isToday = week.tomorrow ? week.today <= row.date && row.date < *week.tomorrow
                                 : week.today == week.calendar().startOfDay(row.date);
    // Cut where the separators stand, without a list of parts made for it.
    const QString parts = week.dayParts.string(row.date);
    // For "Mon", "5" and "Jan" the separators stand at 3 and 5: the weekday is the first 3
    // characters, the day is 1 character from 4, and the month starts at 6. The prefix becomes
    // "Mon, Jan 5".
    const qsizetype first = parts.indexOf(QChar(0x01));
    const qsizetype second = first < 0 ? -1 : parts.indexOf(QChar(0x01), first + 1);
    // Exactly two separators are required; with fewer or more, the three heading texts stay empty.
    if (second >= 0 && parts.indexOf(QChar(0x01), second + 1) < 0) {
        const QStringView weekDay = QStringView(parts).first(first);
        const QStringView dayInMonth = QStringView(parts).sliced(first + 1, second - first - 1);
        view.weekDay = weekDay.toString();
        view.dayInMonth = dayInMonth.toString();
        view.accessibilityPrefix = weekDay + u", "_s + QStringView(parts).sliced(second + 1) + u' ' + dayInMonth;
    }
    // The blocks below keep their defaults, so isNoShiftsShowed() is true for a loading day too;
    // isNotLoaded tells it from a day that is really empty.
    if (isLoading)
        return view;

    const bool outTimes = week.outTimes;
    const DateFormatter &cardPrefix = week.cardPrefix;
    const auto &otherStores = week.otherStores;
    // Builds the card of one shift. `shift` is dereferenced at once, so callers check it for null
    // first. `index` is the place of the row, not of the card: cards from the same open-shift row
    // share it.
    const auto makeCard
        = [&](const MyScheduleShiftsViewModel &shiftRow, const ShiftDTOPtr &shift, int index, bool otherStore) {
              const ShiftTimes &times = week.shiftTimes();
              MyScheduleShiftCardView card;
              card.cardId = shift->shiftID;
              card.rowIndex = index;
              card.timeInterval = times.durationInfo(*shift, outTimes);
              card.jobInfo = jobInfo(*shift, week.config.get(), week.shiftView);
              card.accessibilityPrefix = cardPrefix.string(shiftRow.date);
              // A store the session does not list has no name to show, so the card shows no store line.
              if (otherStore && otherStores) {
                  const auto store = std::ranges::find_if(
                      *otherStores, [&shift](const ClientItem &item) { return item.id() == StoreId(shift->clientID); });
                  if (store != otherStores->end()) {
                      card.hasStoreName = true;
                      card.storeName = store->name();
                  }
              }
              const auto state = cardOwnTradeState(*shift);
              if (state) {
                  // Counts over the shift's whole list of trades, while the state itself comes
                  // from its own trade.
                  const auto swapRequests = std::ranges::count_if(shift->trades, [](const ShiftTradeDTO &trade) {
                      return trade.state && trade.state->kind == ShiftTradeState::Kind::swapRequest;
                  });
                  card.tags.append(QVariant::fromValue(MyScheduleTag::tag(*state, swapRequests > 1).asTag()));
              }
              const bool hasNote = shift->shiftNote && !shift->shiftNote->isEmpty();
              // The tags are drawn in the order they are appended: trade state, note, then offer.
              if (hasNote)
                  card.tags.append(QVariant::fromValue(MyScheduleTag::noteTag().asTag()));
              if (shift->offered)
                  card.tags.append(QVariant::fromValue(MyScheduleTag::preApprovedOfferTag().asTag()));
              // An offer decides the colours even when the shift also has a trade state; the tag
              // of that state is still shown.
              card.style = shift->offered ? MyScheduleShiftStyle::offeredStyle() : MyScheduleShiftStyle::style(state);
              // Only a row of one shift has a kept part to open: an open-shift row holds many.
              if (shift->isPartialRelease() && shiftRow.shiftType.shift() == shift) {
                  // Copies fields from the card, so this has to come after they are set.
                  card.hasRemainder = true;
                  card.remainder.storeName = card.storeName;
                  card.remainder.hasStoreName = card.hasStoreName;
                  card.remainder.jobInfo = card.jobInfo;
                  card.remainder.timeInterval = times.remainderDurationInfo(*shift, outTimes).value_or(QString());
                  card.remainder.hasNote = hasNote;
                  card.remainder.shiftId = shift->shiftID;
                  card.remainder.accessibilityPrefix = card.accessibilityPrefix;
              }
              return card;
          };

    // Summed over the day's open-shift rows, which share one line: rows of 2 and 1 shifts give "3
    // Shifts Available".
    int openShifts = 0;
    for (std::size_t i = 0; i < row.shiftRows.size(); ++i) {
        const MyScheduleShiftsViewModel &shiftRow = row.shiftRows[i];
        const ShiftItemType &type = shiftRow.shiftType;
        const int index = static_cast<int>(i);
        using Kind = ShiftItemType::Kind;
        switch (type.kind()) {
        case Kind::regular:
        case Kind::offered:
        case Kind::scheduledInOtherStore:
            if (const ShiftDTOPtr shift = type.shift())
                view.shiftCards.append(
                    QVariant::fromValue(makeCard(shiftRow, shift, index, type.kind() == Kind::scheduledInOtherStore)));
            break;
        case Kind::available:
            // An open shift the user has asked for, or one offered to them, is theirs to see as a card too.
            for (const ShiftDTOPtr &shift : type.shifts()) {
                // Null entries get no card here and are left out of the count below as well.
                if (!shift)
                    continue;
                const auto state = cardOwnTradeState(*shift);
                if (shift->offered || (state && state->kind == ShiftTradeState::Kind::pickedUpPendingApproval))
                    view.shiftCards.append(QVariant::fromValue(makeCard(shiftRow, shift, index, false)));
            }
            // The first open-shift row supplies the index and the prefix; later rows only add to
            // the count.
            if (view.availableRowIndex < 0) {
                view.availableRowIndex = index;
                view.availableShiftsPrefix = cardPrefix.string(shiftRow.date);
            }
            // Shifts that got a card of their own above are still counted here.
            openShifts += static_cast<int>(
                std::ranges::count_if(type.shifts(), [](const ShiftDTOPtr &s) { return s != nullptr; }));
            break;
        // Neither kind makes a card of its own; a kept part is shown through the `remainder` of
        // its shift's card.
        case Kind::empty:
        case Kind::remainder:
            break;
        }
    }
    // Open-shift rows that list no shift make no card.
    view.isAvailableShiftsShowed = openShifts > 0;
    if (view.isAvailableShiftsShowed)
        view.availableShiftsText = myScheduleAvailableShiftsText(openShifts);
    else {
        // Open-shift rows may have set these without listing a shift, so both go back to their
        // defaults and -1 again means no row to open.
        view.availableRowIndex = -1;
        view.availableShiftsPrefix.clear();
    }

    for (const AutoTradeDTO::TradeType type : row.autoTradeTypes) {
        const bool pickup = type == AutoTradeDTO::TradeType::pickup;
        // Several trades of one type give a single banner. Skipping here, before either append,
        // keeps the texts and the names paired by index.
        if (view.autoTradeTexts.contains(localized(pickup ? "Auto Pick up" : "Auto Release")))
            continue;
        view.autoTradeTexts.append(localized(pickup ? "Auto Pick up" : "Auto Release"));
        // The name is built from the day's prefix and a fixed English label, as in "Mon, Jan 5
        // Auto Pickup Label", so only its date part can vary with the language.
        view.autoTradeNames.append(
            view.accessibilityPrefix + (pickup ? u" Auto Pickup Label"_s : u" Auto Release Label"_s));
    }
    if (row.timeOffs) {
        // Set even if no line is left below, so the banner still shows for a plain "Approved Off".
        view.hasTimeOffs = true;
        // The banner's title says it already: the lines keep only the times or the day part's name.
        const QString prefix = localized("Approved Off");
        for (QString line : row.timeOffs->timeOffs) {
            // The longest form goes first: "Approved Off @ 9:00 AM" leaves "9:00 AM", "Approved
            // Off Lunch" leaves "Lunch", and the bare title leaves nothing and is dropped.
            // Removing the bare title first would leave the " @ " behind.
            line.remove(prefix + u" @ "_s).remove(prefix + u' ').remove(prefix);
            if (!line.isEmpty())
                view.timeOffLines.append(line);
        }
    }
    return view;
}

} // namespace kv
