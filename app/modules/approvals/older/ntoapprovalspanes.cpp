/*
 * Turns the chosen inbox item into the texts and rows of its pane and passes the manager's
 * decisions on. The time-off pane is filled at once from the model; the trade pane shows the trade
 * first and builds its sections again when the employees' shifts arrive; the effective-date pane
 * shows a heading and then loads the employee's entries. Answers that arrive after another item
 * was chosen are told apart by a generation count or by the entry's id. The first two panes leave
 * decisions to the ApprovalsDelegate, while the effective-date pane sends its own and tells the
 * delegate once they succeed.
 */
#include "ntoapprovalspanes.h"

#include "ntoapprovalsanalytics.h"
#include "ntoapprovalshelper.h"

#include "dto/availability/schedulethresholddto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "models/contactsparser.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <set>

namespace kv {

ApprovalsDelegate::~ApprovalsDelegate() = default;

// ---- the time-off pane

NTOApprovalsDetailViewModel::NTOApprovalsDetailViewModel(
    ApprovalsDelegate &delegate, std::shared_ptr<const NTOApprovalsHelper> helper)
    : m_delegate(delegate), m_helper(std::move(helper))
{
}

NTOApprovalsDetailViewModel::~NTOApprovalsDetailViewModel() = default;

// Status is not looked at, so approved and denied sets are found too. A set lacking either date
// neither finds others nor is found. For a request from June 10 to June 12, one from June 11 to
// June 14 is found, and one that starts just when the first ends is not.
std::vector<older::UserRequestSet> NTOApprovalsDetailViewModel::overlapsForRequest(
    const older::UserRequestSet &request, const std::vector<older::UserRequestSet> &list)
{
    std::vector<older::UserRequestSet> found;
    if (!request.startDate || !request.endDate)
        return found;
    for (const auto &other : list) {
        // Every other request in the list counts, whoever made it: the manager sees who else is away then.
        if (other.requestId == request.requestId || !other.startDate || !other.endDate)
            continue;
        // Periods that only meet (one ends as the other starts) do not overlap.
        if (*other.startDate < *request.endDate && *request.startDate < *other.endDate)
            found.push_back(other);
    }
    // The loop let in only sets with both dates, so the start dates can be read unchecked. Sets
    // that start together keep the order of the given list.
    std::stable_sort(
        found.begin(), found.end(), [](const auto &a, const auto &b) { return *a.startDate < *b.startDate; });
    return found;
}

void NTOApprovalsDetailViewModel::setRequest(const older::UserRequestSet &request, const NTOApprovalsModel &model)
{
    // Must be worked out before m_request is overwritten; it decides further down whether opened
    // overlap rows stay open.
    const bool same = m_request && m_request->requestId == request.requestId;
    m_request = request;
    m_name = model.employeeName(request.employeeId);
    m_type = m_helper->approvalTypeText(request);
    m_dates = m_helper->datesText(request);
    // With times of day a set that is not all day shows its times aligned under its dates, without the
    // caption; an all-day one shows its dates alone.
    const bool timesOfDay = m_helper->session().useTimeRanges;
    if (timesOfDay && !m_helper->isAllDay(request) && !m_helper->spansDays(request) && request.endDate) {
        // Hours of one day still read "start - end", so that the end time stands under the end's date.
        DateFormatOptions options;
        // A zone name that is not known falls back to UTC. For a set that ends on June 10, 2025
        // the line below adds " - Tue, 6/10/25".
        options.timeZone = TimeZone::named(m_helper->session().clientTimeZoneName).value_or(TimeZone::utc());
        m_dates += QStringLiteral(" - ")
            + DateFormatter::withPattern(QStringLiteral("EEE, M/d/yy"), options).string(*request.endDate);
    }
    // Without times of day the day parts always show, under their title. With them the line shows
    // only for a set that is not all day, and without the title.
    m_showsDayParts = !timesOfDay || !m_helper->isAllDay(request);
    m_showsDayPartsTitle = !timesOfDay;
    // Three cases: the names of the day parts, the times moved in by 18 spaces, or nothing for an
    // all-day set, whose line is hidden anyway.
    m_dayParts = !timesOfDay ? m_helper->dayPartsText(request, model)
        : m_showsDayParts    ? QString(18, u' ') + m_helper->alignedTimesText(request)
                             : QString();
    m_created = m_helper->createdText(request);
    m_reason = request.reason.value_or(QString());
    // Searches the model's full list and not just the unapproved one, so requests already decided
    // appear as well, each with its state.
    m_overlapping = overlapsForRequest(request, model.requstsList());
    std::vector<NTOApprovalsOverlapRow> texts;
    for (const auto &other : m_overlapping) {
        NTOApprovalsOverlapRow row;
        row.rowId = QString::number(other.requestId.value_or(0));
        row.nameText = model.employeeName(other.employeeId);
        row.typeText = m_helper->approvalTypeText(other);
        row.datesText = m_helper->datesText(other);
        row.dayPartsText = m_helper->dayPartsText(other, model, NTOApprovalsHelper::DayPartsRow::overlap);
        row.createdText = m_helper->createdText(other);
        row.reasonText = other.reason.value_or(QString());
        // A missing status becomes an empty text and takes the last branch, as does any status
        // other than the two named.
        const QString status = other.currentStatus.value_or(QString());
        if (status == QStringLiteral("PendingApproval")) {
            row.stateText = localized("PendingApproval");
            row.stateColor = QStringLiteral("#ff9933");
        } else if (status == QStringLiteral("Approved")) {
            row.stateText = localized("Approved");
            row.stateColor = QStringLiteral("#0099cc");
        } else {
            row.stateText = localized("Denied");
            row.stateColor = QStringLiteral("#cc0000");
        }
        texts.push_back(row);
    }
    m_overlapTexts = std::move(texts);
    // A reload that brings the same request with as many overlaps keeps the opened rows, by
    // position; otherwise all start closed. m_expanded must stay as long as m_overlapTexts, since
    // publishOverlaps() reads both by one index.
    if (!same || m_expanded.size() != m_overlapTexts.size())
        m_expanded.assign(m_overlapTexts.size(), false);
    publishOverlaps();
    Q_EMIT changed();
}

// The open state is kept apart from the texts and joined to them in a fresh copy, so expand() can
// publish again without working the texts out anew.
void NTOApprovalsDetailViewModel::publishOverlaps()
{
    QList<NTOApprovalsOverlapRow> rows(m_overlapTexts.begin(), m_overlapTexts.end());
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].expanded = m_expanded[std::size_t(i)];
    m_overlapRows.setItems(std::move(rows));
}

// Once the request is reset, approve() and deny() do nothing until the next setRequest(). The
// texts and the open states are emptied together, before publishOverlaps() reads them.
void NTOApprovalsDetailViewModel::clearView()
{
    m_name.clear();
    m_type.clear();
    m_dates.clear();
    m_dayParts.clear();
    m_created.clear();
    m_reason.clear();
    m_overlapTexts.clear();
    m_expanded.clear();
    m_request.reset();
    publishOverlaps();
    Q_EMIT changed();
}

// Other kinds of request can only be denied: deny() does not look at the kind.
bool NTOApprovalsDetailViewModel::canApprove() const
{
    return m_request
        && (m_request->requestType == older::RequestKind::unpaidTimeOff
            || m_request->requestType == older::RequestKind::paidTimeOff);
}

bool NTOApprovalsDetailViewModel::isPaid() const
{
    return m_request && m_request->requestType == older::RequestKind::paidTimeOff;
}

// Opens a row and has no way to close it; a row number out of range is ignored. Only the overlap
// rows are published, as nothing else in the pane changes.
void NTOApprovalsDetailViewModel::expand(int row)
{
    if (row < 0 || std::size_t(row) >= m_expanded.size())
        return;
    m_expanded[std::size_t(row)] = true;
    publishOverlaps();
}

// An unpaid request is approved straight away, a paid one goes to the editor first. The delegate
// takes the set by value, so it may clear or refill this pane while it works.
void NTOApprovalsDetailViewModel::approve()
{
    if (!m_request)
        return;
    if (m_request->requestType == older::RequestKind::paidTimeOff)
        m_delegate.approvalsEditPaidTimeOffRequest(*m_request);
    else if (m_request->requestType == older::RequestKind::unpaidTimeOff)
        m_delegate.approvalsApproveUnpaidTimeOffRequest(*m_request);
}

// A reason longer than reasonLimit is cut, not refused.
void NTOApprovalsDetailViewModel::deny(const QString &reason)
{
    if (m_request)
        m_delegate.approvalsDenyTimeOffRequest(*m_request, reason.left(reasonLimit));
}

// ---- the trade, photo and weekly-availability pane

struct ApprovalsDetailViewModel::TradeShifts {
    // Kept by employee id, the key by which buildTradeSections() looks up each person's shifts.
    std::map<std::int64_t, TradeApprovalSectionsBuilder::Shifts> byEmployee;
};

namespace {

/** Two days either side of a trade's day, in the store's zone. */
std::pair<std::optional<Instant>, std::optional<Instant>> ntoShiftWindow(const QString &shiftDate, const QString &zone)
{
    DateFormatOptions options;
    // The trade's date is data in a fixed form, so it is read with a fixed locale and not the
    // device's.
    options.locale = QStringLiteral("en_US");
    options.timeZone = TimeZone::named(zone).value_or(TimeZone::utc());
    const auto day = DateFormatter::withPattern(QStringLiteral("M/d/yyyy"), options).date(shiftDate);
    // A date that cannot be read leaves both ends open, and the schedule is then asked for without
    // them.
    if (!day)
        return {};
    const Calendar calendar = clientCalendar(zone);
    // The day is its own midnight, so three days are added to take in two whole days after it:
    // 6/10/2025 gives June 8, 00:00 to June 13, 00:00.
    return {calendar.adding(CalendarComponent::day, -2, *day), calendar.adding(CalendarComponent::day, 3, *day)};
}

QCoro::Task<TradeApprovalSectionsBuilder::Shifts> ntoShiftsOf(
    std::shared_ptr<ShiftsCacheLayerProtocol> shifts, std::int64_t employee, QString shiftDate, QString zone)
{
    const auto window = ntoShiftWindow(shiftDate, zone);
    try {
        auto load = shifts->loadEmployeeSchedule(employee, RefreshPolicy::reload, window.first, window.second, zone);
        TradeApprovalSectionsBuilder::Shifts loaded = co_await std::move(load);
        co_return loaded;
    } catch (const CancellationError &) {
        // A cancellation has to pass; caught with the rest, it would look like an employee without
        // shifts and the load would go on.
        throw;
    } catch (...) {
        // A schedule that does not load shows no overlap and no positions.
    }
    co_return TradeApprovalSectionsBuilder::Shifts{};
}

/** A day part on a weekday, as the weekly availability draws it. */
NTOAvailabilityPart ntoAvailabilityPart(
    const older::AvailabilityEntryDTO *entry, const older::ApprovalsNamedModel &dayPart, bool changed)
{
    const older::AvailabilityPartLook look = older::availabilityPartLook(entry);
    NTOAvailabilityPart part;
    part.partName = dayPart.name;
    part.changed = changed;
    part.symbol = look.symbol;
    part.color = look.color;
    part.text = look.text;
    return part;
}

/** A threshold of 0 is none: it is left empty, and equals one not set. */
std::optional<ScheduleThresholdDTO> ntoSetThresholds(std::optional<ScheduleThresholdDTO> threshold)
{
    // Written as "not above 0", the test also drops negative values and NaN. Each field is judged
    // alone: a weekly minimum of 0 days is emptied, while a maximum of 5 beside it stays.
    if (threshold)
        for (std::optional<double> ScheduleThresholdDTO::*field :
            {&ScheduleThresholdDTO::daysInWeekMin, &ScheduleThresholdDTO::daysInWeekMax,
                &ScheduleThresholdDTO::hoursInWeekMin, &ScheduleThresholdDTO::hoursInWeekMax,
                &ScheduleThresholdDTO::hoursInDayMax, &ScheduleThresholdDTO::hoursBetweenShiftMin})
            if ((*threshold).*field && !(*((*threshold).*field) > 0))
                (*threshold).*field = std::nullopt;
    return threshold;
}

} // namespace

ApprovalsDetailViewModel::ApprovalsDetailViewModel(ApprovalsDelegate &delegate, Dependencies dependencies)
    : m_delegate(delegate), d(std::move(dependencies))
{
}

ApprovalsDetailViewModel::~ApprovalsDetailViewModel() = default;

QString ApprovalsDetailViewModel::title() const
{
    switch (m_kind) {
    case Release:
        return localized("Shift Release/Pickup");
    case Swap:
        return localized("Swap Approval");
    case Image:
        return localized("Image Approval");
    case Availability:
        return localized("Availability Approval");
    case None:
        break;
    }
    return {};
}

// Each item starts here, before any of its own data is set, because this drops what the last one
// left. The new generation makes a shift load still running discard its result. It does not
// announce the change; the callers emit changed() when their fields are filled.
void ApprovalsDetailViewModel::setKind(Kind kind)
{
    ++m_generation;
    m_kind = kind;
    if (d.analytics) {
        static const QHash<int, QString> screens{{Release, QStringLiteral("Release Approval Screen")},
            {Swap, QStringLiteral("Swap Approval Screen")}, {Image, QStringLiteral("Image Approval Screen")},
            {Availability, QStringLiteral("Availability Approval Screen")}};
        // None has no entry in the table, so clearing the pane records no screen.
        if (const auto screen = screens.constFind(kind); screen != screens.constEnd())
            d.analytics->trackScreen(*screen);
    }
    m_trade.reset();
    m_record.reset();
    m_shifts.clear();
    m_photo.reset();
    m_change.reset();
    m_acceptor.reset();
    m_release = {};
    m_initiator = {};
    m_pickups.setItems({});
    m_days.setItems({});
    m_loading = false;
}

ApprovalDetailsContext ApprovalsDetailViewModel::context() const
{
    ApprovalDetailsContext context;
    context.wellnessAssessment = m_wellness;
    context.wellnessSurveyNoConsentGiven = m_noConsent;
    return context;
}

void ApprovalsDetailViewModel::tradeReleaseApproval(const older::Trade &trade, const NTOApprovalsModel &model)
{
    setKind(Release);
    m_trade = trade;
    m_record = NTOApprovalsHelper::tradeRecord(trade);
    m_wellness = model.wellnessAssessments();
    m_noConsent = model.noConsent();
    // The shifts are still empty now, so the trade shows at once without what depends on them;
    // loadTradeShifts() builds the sections again when they are there.
    buildTradeSections();
    m_loading = true;
    Q_EMIT changed();
    (void)loadTradeShifts(QPointer<ApprovalsDetailViewModel>(this), m_generation, d.shifts,
        d.helper->session().clientTimeZoneName, *m_record);
}

void ApprovalsDetailViewModel::tradeSwapApproval(const older::Trade &trade, const NTOApprovalsModel &model)
{
    // Differs from a release only in the kind, by which buildTradeSections() chooses the sections.
    // The kind comes first, as setKind() would wipe the trade and its record.
    setKind(Swap);
    m_trade = trade;
    m_record = NTOApprovalsHelper::tradeRecord(trade);
    m_wellness = model.wellnessAssessments();
    m_noConsent = model.noConsent();
    buildTradeSections();
    m_loading = true;
    Q_EMIT changed();
    (void)loadTradeShifts(QPointer<ApprovalsDetailViewModel>(this), m_generation, d.shifts,
        d.helper->session().clientTimeZoneName, *m_record);
}

// Static and with its arguments by value, because the pane may be gone or show another item by the
// time the schedules arrive. The generation passed in is the one setKind() gave this item.
QCoro::Task<void> ApprovalsDetailViewModel::loadTradeShifts(QPointer<ApprovalsDetailViewModel> self, int generation,
    std::shared_ptr<ShiftsCacheLayerProtocol> shifts, QString zone, ApprovalTradeDTO record)
{
    if (!shifts)
        co_return;
    // Every employee concerned is checked against their own shifts: the giver, and each taker.
    std::vector<std::pair<std::int64_t, QString>> people{{record.releasedById, record.shiftDate}};
    // The other side of a swap is looked up around the date of their own shift, the takers of a
    // release around the date of the released one.
    if (record.swapShift)
        people.emplace_back(record.swapShift->releasedById, record.swapShift->shiftDate);
    for (const auto &pickup : record.pickups.value_or(std::vector<ApprovalPickupDTO>{}))
        people.emplace_back(pickup.employeeId, record.shiftDate);
    std::vector<QCoro::Task<TradeApprovalSectionsBuilder::Shifts>> loads;
    loads.reserve(people.size());
    // All loads are made before the first is awaited, so they run side by side. They stand in the
    // order of people, and the next loop pairs the two by index.
    for (const auto &[employee, date] : people)
        loads.push_back(ntoShiftsOf(shifts, employee, date, zone));
    TradeShifts loaded;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        TradeApprovalSectionsBuilder::Shifts list = co_await std::move(loads[i]);
        auto &kept = loaded.byEmployee[people[i].first];
        // Added to the list, not put in its place: someone who appears twice among the people
        // keeps the shifts of both loads.
        kept.insert(kept.end(), list.begin(), list.end());
    }
    // Another item shown meanwhile: these shifts are not its own.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_shifts = std::move(loaded.byEmployee);
    self->m_loading = false;
    self->buildTradeSections();
    Q_EMIT self->changed();
}

// Works only from the stored record and shifts, so it can run before and after the shifts load. An
// employee with no shifts loaded counts as having none.
void ApprovalsDetailViewModel::buildTradeSections()
{
    if (!m_record)
        return;
    const TradeApprovalSectionsBuilder builder(d.helper->session().clientTimeZoneName);
    const ApprovalDetailsContext data = context();
    const auto shiftsOf = [this](std::int64_t employee) {
        const auto found = m_shifts.find(employee);
        return found == m_shifts.end() ? TradeApprovalSectionsBuilder::Shifts{} : found->second;
    };
    const auto initiatorShifts = shiftsOf(m_record->releasedById);
    // A swap fills the initiator and acceptor sections and returns; the release section and the
    // pick-up rows stay empty, as setKind() left them.
    if (m_kind == Swap) {
        const auto acceptorShifts = m_record->swapShift ? shiftsOf(m_record->swapShift->releasedById)
                                                        : TradeApprovalSectionsBuilder::Shifts{};
        m_initiator = builder.swapApprovalInitiatorSectionViewModel(*m_record, data, initiatorShifts, acceptorShifts);
        m_acceptor = builder.swapApprovalAcceptorSectionViewModel(*m_record, data, initiatorShifts, acceptorShifts);
        // The older pane writes cost changes in thousands groups.
        m_initiator.costGrouped = true;
        if (m_acceptor)
            m_acceptor->costGrouped = true;
        return;
    }
    m_release = builder.releaseApprovalSectionViewModel(*m_record, data, initiatorShifts);
    // The older pane trims the reason itself and marks a missing one.
    const auto reason = m_trade ? NTOApprovalsHelper::releaseReasonText(m_trade->reason) : std::nullopt;
    m_release.reason = reason.value_or(localized("NoReason"));
    m_release.reasonGiven = reason.has_value();
    QList<ApprovalPickupDetailsSectionViewModel> pickups;
    // Each taker is checked against their own shifts. The view decides a pick-up by its row
    // number, which approvePickup() and denyPickup() look up in the trade's pickupTargets, so the
    // record's pick-ups must keep the order of those targets.
    for (const auto &pickup : m_record->pickups.value_or(std::vector<ApprovalPickupDTO>{})) {
        pickups.push_back(builder.pickupApprovalSectionViewModel(*m_record, pickup, data, shiftsOf(pickup.employeeId)));
        pickups.back().costGrouped = true;
    }
    m_pickups.setItems(std::move(pickups));
}

void ApprovalsDetailViewModel::imageApproval(const older::JSONObject &photo)
{
    setKind(Image);
    m_photo = photo;
    // A key that is missing or holds something other than text reads as empty.
    const auto text = [&photo](const char *key) {
        const older::JSONValue *value = photo.find(QString::fromLatin1(key));
        return value && value->isString() ? value->toString() : QString();
    };
    // Trimming removes the space left over when one name is missing. Both names go into a single
    // arg() call, so a "%2" inside the first name is not taken for a placeholder.
    m_photoName = QStringLiteral("%1 %2").arg(text("firstname"), text("lastname")).trimmed();
    m_photoUrl = d.helper->photoUrl(text("path")).value_or(QUrl());
    Q_EMIT changed();
}

void ApprovalsDetailViewModel::availabilityApproval(const older::AvailabilityApprovalDTO &change)
{
    setKind(Availability);
    m_change = change;
    const auto contacts = d.contacts ? d.contacts() : nullptr;
    m_submittedBy = NTOApprovalsHelper::employeeNameForEmployeeId(contacts, change.employeeId);
    // The helper's wording for an unknown name is swapped for this pane's own. The comparison is
    // with the localized text, so both sides must use the same key.
    if (m_submittedBy == localized("No Name"))
        m_submittedBy = localized("UnknownEmployee");
    DateFormatOptions device;
    m_submittedAt = change.creationDate
        ? DateFormatter::withSkeleton(QStringLiteral("eeeMMMdjjmm"), device).string(*change.creationDate)
        : QString();
    const QString reason = change.reason.value_or(QString());
    // Trimming serves only the test for a blank reason; a given one is shown with its spaces.
    m_availabilityReason = reason.trimmed().isEmpty() ? localized("NoReason") : reason;
    // The week starts on the device's first weekday; the days count 1 Sunday to 7 Saturday.
    const int first = int(QLocale().firstDayOfWeek()) % 7;
    const std::vector<older::ApprovalsNamedModel> dayParts
        = d.dayParts ? d.dayParts() : std::vector<older::ApprovalsNamedModel>{};
    QList<NTOWeeklyAvailabilityRow> rows;
    for (int r = 0; r < 7; ++r) {
        // Qt counts Monday 1 to Sunday 7, and the remainder by 7 turns Sunday into 0. With Monday
        // first, r = 0 gives w = 1, stored as day 2; r = 6 gives w = 0, which is named by Qt's 7
        // and stored as day 1.
        const int w = (r + first) % 7;
        NTOWeeklyAvailabilityRow row;
        row.day = QLocale().dayName(w == 0 ? 7 : w, QLocale::ShortFormat);
        row.dayOfWeek = w + 1;
        // Current and requested get one part for each day part in the same order, so equal
        // positions can be compared. Only the requested side is ever marked as changed.
        for (const older::ApprovalsNamedModel &dayPart : dayParts) {
            row.current.push_back(
                ntoAvailabilityPart(older::availabilityEntryFor(change.current, w + 1, dayPart.id), dayPart, false));
            row.requested.push_back(ntoAvailabilityPart(older::availabilityEntryFor(change.pending, w + 1, dayPart.id),
                dayPart, change.pendingHasChangedForDay(w + 1, dayPart.id)));
        }
        rows.push_back(row);
    }
    m_days.setItems(std::move(rows));
    Q_EMIT changed();
}

// Moving to None empties the item and also outdates a shift load still running, so late shifts
// cannot fill the cleared pane.
void ApprovalsDetailViewModel::clearView()
{
    setKind(None);
    Q_EMIT changed();
}

// The index comes from the view, so one outside the trade's pick-ups is ignored, as is a call
// while no trade is shown.
void ApprovalsDetailViewModel::approvePickup(int index)
{
    if (!m_trade || index < 0 || std::size_t(index) >= m_trade->pickupTargets.size())
        return;
    m_delegate.approvalsApprovePickup(m_trade->tradeId, m_trade->pickupTargets[std::size_t(index)].employeeId);
}

void ApprovalsDetailViewModel::reasonScreenShown()
{
    if (d.analytics)
        d.analytics->trackScreen(QStringLiteral("Reason Screen"));
}

void ApprovalsDetailViewModel::denyPickup(int index, const QString &reason)
{
    if (!m_trade || index < 0 || std::size_t(index) >= m_trade->pickupTargets.size())
        return;
    m_delegate.approvalsDenyPickup(
        m_trade->tradeId, m_trade->pickupTargets[std::size_t(index)].employeeId, reason.left(reasonLimit));
}

// A release has no decision as a whole: its pick-ups are decided one by one through
// approvePickup() and denyPickup().
void ApprovalsDetailViewModel::approve()
{
    switch (m_kind) {
    case Swap:
        // A swap is decided for its first target, named by the employee who gives up that shift;
        // without a target nothing is sent.
        if (m_trade && !m_trade->swapTargets.empty())
            m_delegate.approvalsApproveSwap(m_trade->tradeId, m_trade->swapTargets.front().releasedById);
        break;
    case Image:
        // The photo is plain JSON, so its id is checked first; if it is missing or no number,
        // nothing is sent.
        if (m_photo)
            if (const older::JSONValue *id = m_photo->find(QStringLiteral("imagePrefId")); id && id->isNumber())
                m_delegate.approvalsApproveImage(id->toInteger());
        break;
    case Availability:
        if (m_change)
            m_delegate.approvalsApproveAvailability(*m_change);
        break;
    case Release:
    case None:
        break;
    }
}

void ApprovalsDetailViewModel::deny(const QString &reason)
{
    // Cut once for all kinds, though a photo's denial goes out without the reason.
    const QString text = reason.left(reasonLimit);
    switch (m_kind) {
    case Swap:
        if (m_trade && !m_trade->swapTargets.empty())
            m_delegate.approvalsDenySwap(m_trade->tradeId, m_trade->swapTargets.front().releasedById, text);
        break;
    case Image:
        if (m_photo)
            if (const older::JSONValue *id = m_photo->find(QStringLiteral("imagePrefId")); id && id->isNumber())
                m_delegate.approvalsDenyImage(id->toInteger());
        break;
    case Availability:
        if (m_change)
            m_delegate.approvalsDenyAvailability(*m_change, text);
        break;
    case Release:
    case None:
        break;
    }
}

// ---- the effective-date pane

KVVXQApprovalsDetailViewModel::KVVXQApprovalsDetailViewModel(ApprovalsDelegate &delegate, Dependencies dependencies)
    : m_delegate(delegate), d(std::move(dependencies)), m_request(this, d.showFailure)
{
}

KVVXQApprovalsDetailViewModel::~KVVXQApprovalsDetailViewModel() = default;

void KVVXQApprovalsDetailViewModel::setPendingAvailabilityEntry(const older::VXQAvailabilityEntryDTO &entry)
{
    // Choosing the shown entry again, as after a reload of the list, keeps its loaded rows and
    // sends no second request. New contents under the same id are therefore not taken over.
    if (m_entry && m_entry->entryId == entry.entryId)
        return;
    m_entry = entry;
    m_loaded = false;
    const auto contacts = d.contacts ? d.contacts() : nullptr;
    m_name = NTOApprovalsHelper::employeeNameForEmployeeId(contacts, entry.employeeId);
    // A first text from the entry alone; showEntries() replaces it once the employee's other
    // entries are known.
    m_period = NTOApprovalsHelper::effectiveDateText(entry);
    if (entry.submitDate) {
        DateFormatOptions utc;
        utc.timeZone = TimeZone::utc();
        m_created = DateFormatter::withPattern(QStringLiteral("EEE, M/d/yy"), utc).string(*entry.submitDate);
    } else {
        m_created.clear();
    }
    m_reason = entry.reason.value_or(QStringLiteral(" "));
    m_loadFailed = false;
    m_dayRows.setItems({});
    m_thresholdRows.setItems({});
    Q_EMIT changed();
    // Comes last, because the old rows have to be gone and the new entry in place before the load
    // reads its id and employee.
    loadEntries();
}

// Loads and decisions share the one m_request, which turns down a second run while the first is
// going. The entry's id travels with the load, so that the answer can be matched to the entry
// shown when it arrives.
void KVVXQApprovalsDetailViewModel::loadEntries()
{
    if (!m_entry)
        return;
    const NTOApprovalsModelHelper helper(d.model);
    const std::int64_t employee = m_entry->employeeId.value_or(0);
    const QString entryId = m_entry->entryId;
    // Another entry's request still runs: this one loads once it has ended.
    m_loadWaiting = !m_request.run([helper, employee] { return helper.loadAvailabilityList(employee); },
        [this, entryId](std::vector<older::VXQAvailabilityEntryDTO> entries) {
            // Another entry was chosen meanwhile: these are not its employee's entries.
            if (m_entry && m_entry->entryId == entryId)
                showEntries(entries);
            else
                loadEntries();
        },
        [this, entryId](const std::exception_ptr &) {
            // The failure belongs to an entry no longer shown, so it is not reported on this one;
            // the shown entry gets its own load instead.
            if (m_entry && m_entry->entryId != entryId) {
                loadEntries();
                return;
            }
            m_loadFailed = true;
            Q_EMIT changed();
        });
}

// Called when a decision has ended, the moment m_request is free again. A load that was held up by
// another load needs no such call, since that one's callbacks notice the changed entry and load
// anew.
void KVVXQApprovalsDetailViewModel::loadIfWaiting()
{
    if (m_loadWaiting)
        loadEntries();
}

void KVVXQApprovalsDetailViewModel::showEntries(const std::vector<older::VXQAvailabilityEntryDTO> &entries)
{
    if (!m_entry)
        return;
    // The pending entry takes its threshold from the employee's list.
    for (const auto &listed : entries)
        if (listed.entryId == m_entry->entryId && listed.threshold)
            m_entry->threshold = listed.threshold;
    // Converted only after the loop above, so that the copy carries the threshold found there.
    const AvailabilityEntryDTO pending = NTOApprovalsHelper::availabilityEntry(*m_entry);
    std::vector<AvailabilityEntryDTO> approved;
    // Only approved entries count from here on; the employee's other pending or denied ones play
    // no part in the comparison.
    for (const auto &listed : entries)
        if (listed.approvalStatus == older::VXQAvailabilityEntryDTO::approvedStatus)
            approved.push_back(NTOApprovalsHelper::availabilityEntry(listed));
    const VxqAvailabilityComparison comparison(d.helper->session().clientTimeZoneName);
    // Only an entry that took effect strictly before the pending one is in force for it.
    std::vector<AvailabilityEntryDTO> earlier;
    std::copy_if(approved.begin(), approved.end(), std::back_inserter(earlier),
        [&](const AvailabilityEntryDTO &e) { return e.effectiveDate < pending.effectiveDate; });
    const std::optional<AvailabilityEntryDTO> current = VxqAvailabilityComparison::entryInForce(pending, earlier);
    std::vector<AvailabilityEntryDTO> others;
    // Unlike the list above, this one keeps later entries too and leaves out only those of the
    // pending entry's own date. With a pending June 15 and approved June 1, 15 and 20, earlier
    // holds June 1 and others holds June 1 and 20.
    std::copy_if(approved.begin(), approved.end(), std::back_inserter(others),
        [&](const AvailabilityEntryDTO &e) { return e.effectiveDate != pending.effectiveDate; });
    m_period = comparison.effectivePeriod(pending, others);
    const auto days = NTOApprovalsHelper::comparedDays(comparison, pending, current);
    m_dayRows.setItems(QList<DayVxqAvailabilityCellViewModel>(days.begin(), days.end()));
    // A store that uses thresholds compares them only when the change or the entry in force sets some.
    m_showsThresholds = d.showsThresholds && (pending.threshold || (current && current->threshold));
    // With no entry in force the requested thresholds are compared with none at all. When
    // thresholds do not show, the empty list also clears rows set before.
    const auto thresholds = m_showsThresholds
        ? VxqAvailabilityComparison::thresholdItems(
            ntoSetThresholds(current ? current->threshold : std::nullopt), ntoSetThresholds(pending.threshold))
        : std::vector<ThresholdItemType>{};
    m_thresholdRows.setItems(QList<ThresholdItemType>(thresholds.begin(), thresholds.end()));
    m_loaded = true;
    Q_EMIT changed();
}

// The id is copied into the call, so choosing another entry meanwhile does not change what is
// approved. An entry chosen during the decision could not load, so its load starts first, whether
// the decision succeeded or failed; the delegate hears only of a success.
void KVVXQApprovalsDetailViewModel::approve()
{
    if (!m_entry)
        return;
    const NTOApprovalsModelHelper helper(d.model);
    m_request.run([helper, id = m_entry->entryId] { return helper.approve(id); },
        [this](const std::optional<older::VXQAvailabilityEntryDTO> &) {
            loadIfWaiting();
            m_delegate.didDecideVXQAvailability();
        },
        [this](const std::exception_ptr &) { loadIfWaiting(); });
}

void KVVXQApprovalsDetailViewModel::deny(const QString &reason)
{
    if (!m_entry)
        return;
    const NTOApprovalsModelHelper helper(d.model);
    // The id and the cut reason are fixed when the denial is sent; the steps afterwards are those
    // of approve().
    m_request.run([helper, id = m_entry->entryId, text = reason.left(reasonLimit)] { return helper.deny(id, text); },
        [this] {
            loadIfWaiting();
            m_delegate.didDecideVXQAvailability();
        },
        [this](const std::exception_ptr &) { loadIfWaiting(); });
}

} // namespace kv
