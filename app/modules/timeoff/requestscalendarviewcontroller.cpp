/*
 * Builds the calendar as month sections of day cells and runs the reading, creating, changing and
 * deleting of requests from it. A cell is addressed by month and item; the grid turns the pair
 * into a date, and dayKey turns the date into the key for the shifts, blocked days and requests in
 * m_requests. rebuild turns that data and the current selection into cells, so a change to either
 * needs it afterwards. Taps open a menu, the day details or a screen, and the screens call back
 * through the CRUD methods, which write through m_write; loads go through m_load.
 */
#include "requestscalendarviewcontroller.h"

#include "monthcalendargrid.h"
#include "requestsdelegateimpl.h"
#include "requestsmodel.h"

#include "datacache/kvdatacache.h"

#include "dto/account/replacestringsdto.h"
#include "foundation/dateformatter.h"
#include "foundation/kvdatetime.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// The device's week rules in the store's zone: a day of the calendar is the store's day, as the server's
// requests, blocked days and shifts are, wherever the device stands.
Calendar requestsCalendarOf(const QString &storeTimeZoneName)
{
    Calendar calendar = Calendar::device();
    // A zone name that yields no zone falls back to the device's zone, so the calendar has one in
    // any case.
    calendar.setTimeZone(KVDateTimeFormatter::clientTimeZone(storeTimeZoneName).value_or(TimeZone::device()));
    return calendar;
}

std::unique_ptr<MonthCalendarGrid> requestsCalendarGrid(const RequestsCalendarViewController::Dependencies &deps)
{
    Calendar calendar = requestsCalendarOf(deps.auth->clientTimeZoneName());
    const Instant now = Instant::now();
    // A given day wins, which lets a caller fix the date. Otherwise it is noon of the current day
    // in the store's zone, or the present moment if noon cannot be set.
    const Instant today = deps.today.value_or(calendar.bySettingTime(12, 0, 0, now).value_or(now));
    return std::make_unique<MonthCalendarGrid>(
        std::move(calendar), today, RequestsCalendarViewController::numberOfWeeksInCalendar);
}

QString requestsCalendarFormat(const QString &pattern, Instant date, const TimeZone &zone)
{
    DateFormatOptions options;
    options.timeZone = zone;
    return DateFormatter::withPattern(pattern, options).string(date);
}

// Reads the day in the given calendar's zone. A missing part becomes 0, which makes the QDate
// invalid instead of naming a wrong day.
QDate requestsCalendarDay(const Calendar &calendar, Instant date)
{
    const DateComponents day = calendar.components(date);
    return {day.year.value_or(0), day.month.value_or(0), day.day.value_or(0)};
}

} // namespace

// m_requests takes its zone from m_grid, which is built from m_deps, so the members have to be
// initialised in that order; C++ follows their declaration order in the class, not this list. The
// shared zone makes both sides produce the same day keys. Nothing is loaded here: the first
// rebuild draws the cells from what m_requests holds, and appear() starts the load.
RequestsCalendarViewController::RequestsCalendarViewController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_grid(requestsCalendarGrid(m_deps))
    , m_requests(
          std::make_unique<RequestsDelegateImpl>(m_deps.dataCache, m_grid->calendar().timeZone(), m_deps.trackEvent))
    , m_alerts(this)
    , m_load(this, &m_alerts)
    , m_write(this, &m_alerts)
{
    rebuild();
}

RequestsCalendarViewController::~RequestsCalendarViewController() = default;

QStringList RequestsCalendarViewController::weekdayTitles() const
{
    static const char *const keys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList titles;
    const int first = m_grid->calendar().firstWeekday();
    // firstWeekday counts from 1 for Sunday. With 2, i = 0 gives (2 - 1 + 0) % 7 = 1, "Mon", and i
    // = 6 gives 7 % 7 = 0, "Sun".
    for (int i = 0; i < 7; ++i)
        titles << localized(keys[(first - 1 + i) % 7]);
    return titles;
}

bool RequestsCalendarViewController::loadFailed() const
{
    return !m_requests->loadSuccessful();
}

// Without an earlier successful load there is no time to show, so the text asks for a refresh
// instead.
QString RequestsCalendarViewController::loadErrorText() const
{
    const std::optional<Instant> last = m_requests->lastSuccessfulLoadDate();
    if (!last)
        return localized("PullDownToRefresh");
    // The older string table writes the date as "%@".
    QString format = localized("LastUpdatedLabelWithFormat");
    // A translation without the placeholder would drop the date silently, so the English pattern
    // takes its place.
    if (!format.contains(QStringLiteral("%@")))
        format = QStringLiteral("Last updated: %@");
    return format.replace(QStringLiteral("%@"), KVDateTime::dateTimeStringFromDate(*last));
}

// Gives an invalid QDateTime as long as no load has succeeded; callers have to test for that.
QDateTime RequestsCalendarViewController::lastRefresh() const
{
    const std::optional<Instant> last = m_requests->lastSuccessfulLoadDate();
    return last ? QDateTime::fromMSecsSinceEpoch(qint64(last->toUDate())) : QDateTime();
}

// The store's own term wins and the localized one fills in when it is empty. A type other than "1"
// gets the term for a request off, so tapRequest checks the type before it asks.
QString RequestsCalendarViewController::termOf(const QString &type) const
{
    const ReplaceStringsDTO terms = m_deps.auth->replacingStrings();
    if (type == QStringLiteral("1"))
        return terms.requestToWork.isEmpty() ? localized("Request to Work") : terms.requestToWork;
    return terms.requestOff.isEmpty() ? localized("Request Off") : terms.requestOff;
}

// The order is fixed by chooseCreate, which reads row 0 as a request off and row 1 as a request to
// work.
QStringList RequestsCalendarViewController::createMenuTitles() const
{
    return {QStringLiteral("%1 %2").arg(localized("Create"), termOf(QStringLiteral("0"))),
        QStringLiteral("%1 %2").arg(localized("Create"), termOf(QStringLiteral("1")))};
}

// Without a model or an earliest date every day passes, with no upper limit either. Otherwise the
// range includes its start and excludes its end.
bool RequestsCalendarViewController::isRequestable(Instant date) const
{
    const std::optional<Instant> earliest = m_deps.model ? m_deps.model->earliestAvailableDate() : std::nullopt;
    if (!earliest)
        return true;
    const Calendar &calendar = m_grid->calendar();
    const Instant sixMonths = calendar.adding(CalendarComponent::month, 6, m_grid->today()).value_or(m_grid->today());
    // The extra day keeps the last day in whole: with today at noon on 15 January, sixMonths is
    // noon on 15 July and latest noon on 16 July, so any hour of 15 July passes.
    const Instant latest = calendar.adding(CalendarComponent::day, 1, sixMonths).value_or(sixMonths);
    return date >= *earliest && date < latest;
}

QString RequestsCalendarViewController::dayKey(Instant date) const
{
    return RequestsDelegateImpl::dayKey(date, m_grid->calendar().timeZone());
}

Instant RequestsCalendarViewController::cellDate(int month, int item) const
{
    return m_grid->dateForCell(month, item);
}

// Makes each month and cell anew from m_requests, the focus and the selected marker, then replaces
// the model's items and emits changed. It reads state and loads nothing, so it can follow any
// change of selection.
void RequestsCalendarViewController::rebuild()
{
    const auto requests = m_requests->employeeRequestsGroupedByDay();
    const auto blocked = m_requests->blockedRequestGroupedByDay();
    const auto &shifts = m_requests->employeeShiftsGroupedByDay();
    const TimeZone zone = m_grid->calendar().timeZone();
    QList<RequestsCalendarMonth> months;
    for (int m = 0; m < int(m_grid->months().size()); ++m) {
        RequestsCalendarMonth month;
        month.index = m;
        month.title = requestsCalendarFormat(QStringLiteral("MMMM yyyy"), m_grid->months()[std::size_t(m)].date, zone);
        for (int item = 0; item < m_grid->itemCount(m); ++item) {
            const Instant date = cellDate(m, item);
            RequestsCalendarDay day;
            day.item = item;
            day.key = dayKey(date);
            const int dayOfMonth = m_grid->calendar().component(CalendarComponent::day, date);
            day.dayText = QString::number(dayOfMonth);
            day.monthText = dayOfMonth == 1 ? requestsCalendarFormat(QStringLiteral("MMM"), date, zone) : QString();
            day.active = m_grid->isActive(m, date);
            day.today = m_grid->isToday(date);
            day.requestable = isRequestable(date);
            // Compared by month and item and not by date, so that just the pressed cell lights up.
            day.highlighted = m_focusCell && m_focusCell->first == m && m_focusCell->second == item;
            // One marker at most is selected in the whole calendar. In its cell, the index goes to
            // the field of its kind and the other index stays -1.
            if (m_selectedMarker && m_selectedMarker->month == m && m_selectedMarker->item == item) {
                using Kind = SelectedMarker::Kind;
                day.selectedShift = m_selectedMarker->kind == Kind::shift ? m_selectedMarker->index : -1;
                day.blockedSelected = m_selectedMarker->kind == Kind::blocked;
                day.selectedRequest = m_selectedMarker->kind == Kind::request ? m_selectedMarker->index : -1;
            }
            // The titles keep the order of the day's list, because tapShift uses a title's
            // position as an index into that list.
            if (const auto found = shifts.find(day.key); found != shifts.end())
                for (const older::ShiftPtr &shift : found->second)
                    day.shiftTitles << shift->shiftDurationDisplayString(true);
            // An empty list does not block the day. Records without a shift name still do, but add
            // nothing to the text.
            if (const auto found = blocked.find(day.key); found != blocked.end() && !found->isEmpty()) {
                day.blocked = true;
                QStringList names;
                for (const older::RequestRecord &record : *found)
                    if (!record.value(QStringLiteral("shift")).isEmpty())
                        names << record.value(QStringLiteral("shift"));
                day.blockedText = names.join(QStringLiteral(", "));
            }
            if (const auto found = requests.find(day.key); found != requests.end())
                for (const older::RequestRecord &record : *found) {
                    // The three lists run in parallel: position i in each describes the same
                    // request and is the index tapRequest receives. Each record must therefore add
                    // to all three, even an empty text.
                    day.requestTitles << termOf(record.value(QStringLiteral("type")));
                    day.requestTexts << record.value(QStringLiteral("shift"));
                    day.requestTypes << record.value(QStringLiteral("type"));
                }
            month.days << QVariant::fromValue(day);
        }
        months << month;
    }
    m_months.setItems(std::move(months));
    Q_EMIT changed();
}

void RequestsCalendarViewController::appear()
{
    load(KVDataCacheRefreshPolicy::ifExpired);
}

void RequestsCalendarViewController::refresh()
{
    load(KVDataCacheRefreshPolicy::always);
}

// appear() passes ifExpired, so recent data is reused, while refresh() passes always. Both take
// the same path from here.
void RequestsCalendarViewController::load(KVDataCacheRefreshPolicy policy)
{
    // Success and failure end alike: the cells are redrawn from what m_requests holds then, and
    // loadFinished is emitted, so a listener waiting for the end hears it in both cases.
    const auto finished = [this] {
        rebuild();
        Q_EMIT loadFinished();
    };
    // A failure shows once, unless a request screen is open over the calendar.
    m_load.run([this, policy] { return m_requests->requestsLoadDataWithRefresh(policy, Instant::now()); }, finished,
        [finished](const std::exception_ptr &) { finished(); });
}

// Opens the create menu for a pressed cell. The indexes are checked before cellDate uses them, and
// a day of another month or one that cannot be requested is ignored.
void RequestsCalendarViewController::longPress(int month, int item)
{
    if (m_createMenuShown || m_createScreen || m_readScreen)
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = cellDate(month, item);
    if (!m_grid->isActive(month, date) || !isRequestable(date))
        return;
    // Two records of the same press: the day becomes the start of the new request, the cell gets
    // the highlight.
    m_focusDay = date;
    m_focusCell = std::pair{month, item};
    fillCreateMenu();
    m_createMenuShown = true;
    rebuild();
}

void RequestsCalendarViewController::addRequest()
{
    if (m_createMenuShown || m_createScreen || m_readScreen)
        return;
    // With no focus day, the create screen starts from the earliest available day.
    m_focusDay.reset();
    m_focusCell.reset();
    fillCreateMenu();
    m_createMenuShown = true;
    // The open menu alone alters no cell, so the signal is enough and no rebuild is needed.
    Q_EMIT changed();
}

void RequestsCalendarViewController::fillCreateMenu()
{
    m_createMenu.configureMenuItems(
        createMenuTitles(), [this](PopoverMenuController *, int row) { chooseCreate(row); });
}

// Does nothing once chooseCreate has cleared the flag, so a menu that closes after a choice leaves
// the focus day and its highlight in place; closeScreens clears them later.
void RequestsCalendarViewController::closeCreateMenu()
{
    if (!m_createMenuShown)
        return;
    m_createMenuShown = false;
    m_focusDay.reset();
    m_focusCell.reset();
    rebuild();
}

void RequestsCalendarViewController::chooseCreate(int index)
{
    if (!m_createMenuShown || index < 0 || index > 1)
        return;
    // Has to be cleared before the screen opens: closeCreateMenu tests it, and would otherwise
    // drop the focus.
    m_createMenuShown = false;
    RequestsCalendarCreateRequestViewController::Setup setup;
    setup.delegate = this;
    setup.requestsDelegate = m_requests.get();
    setup.requestType = index == 0 ? QStringLiteral("0") : QStringLiteral("1");
    setup.title = index == 0 ? QStringLiteral("%1 %2").arg(localized("Create"), termOf(setup.requestType))
                             : termOf(setup.requestType);
    setup.day = m_focusDay;
    setup.storeTimeZoneName = m_grid->calendar().timeZone().identifier();
    setup.earliest = m_deps.model ? m_deps.model->earliestAvailableDate() : std::nullopt;
    // The last day itself, 15 July for a today of 15 January; isRequestable adds one more day
    // because its bound is exclusive.
    setup.latest = m_grid->calendar().adding(CalendarComponent::month, 6, m_grid->today());
    if (m_deps.model) {
        // Short dates: the first day as the calendar's store day, the deadline with its time as the server
        // sets it.
        DateFormatOptions dayOptions;
        dayOptions.timeZone = m_grid->calendar().timeZone();
        DateFormatOptions deadlineOptions;
        deadlineOptions.timeZone = KVDateTimeFormatter::serverTimeZone();
        const std::optional<Instant> cutOff = m_deps.model->cutOffDate();
        // The captions are set even when their dates are absent. The create screen adds a note to
        // its picker only where the value is not empty.
        setup.earliestCaption = localized("EarliestDayAvailable") + QStringLiteral(": ");
        setup.earliestValue = setup.earliest
            ? DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, dayOptions).string(*setup.earliest)
            : QString();
        setup.deadlineCaption = localized("DeadlineRequest") + QStringLiteral(": ");
        setup.deadlineValue = cutOff
            ? DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::shortStyle, deadlineOptions).string(*cutOff)
            : QString();
    }
    setup.trackScreen = m_deps.trackScreen;
    m_createScreen = new RequestsCalendarCreateRequestViewController(std::move(setup), this);
    Q_EMIT changed();
    Q_EMIT screenChanged();
}

// Fills the day details from one shift. The cell leads to the day's list by its key, and the index
// is checked against that list, which may have changed since the cell was drawn. A tap while
// details are showing is ignored.
void RequestsCalendarViewController::tapShift(int month, int item, int index)
{
    const auto &shifts = m_requests->employeeShiftsGroupedByDay();
    const auto found = shifts.find(dayKey(cellDate(month, item)));
    if (m_dayDetailsShown || found == shifts.end() || index < 0 || index >= int(found->second.size()))
        return;
    const older::ShiftPtr &shift = found->second[std::size_t(index)];
    m_dayDetailsTitle = shift->getDateAsTitle().value_or(QString());
    m_dayDetailsLines = QStringList{m_requests->dayPartNameForDayPartID(shift->partId),
        shift->shiftDurationDisplayString(true), shift->getScheduleJobLocationDisplayString()};
    const std::optional<QString> state = shift->getStateCode();
    // Traded needs a state code that is not empty; the extra line below needs only one that is
    // present.
    m_dayDetailsTraded = state && !state->isEmpty();
    if (state)
        m_dayDetailsLines << *state;
    // Shift and blocked details share these fields, so each of the two taps sets them all; a value
    // left over from the other kind would show in the wrong details.
    m_dayDetailsOfBlocks = false;
    m_dayDetailsReason.clear();
    m_dayDetailsShown = true;
    m_selectedMarker = SelectedMarker{SelectedMarker::Kind::shift, month, item, index};
    rebuild();
}

void RequestsCalendarViewController::tapBlocked(int month, int item)
{
    const auto blocked = m_requests->blockedRequestGroupedByDay();
    const auto found = blocked.find(dayKey(cellDate(month, item)));
    if (m_dayDetailsShown || found == blocked.end() || found->isEmpty())
        return;
    // In English, a Tuesday 5 March reads "Tue, Mar 5".
    m_dayDetailsTitle
        = requestsCalendarFormat(QStringLiteral("eee, MMM d"), cellDate(month, item), m_grid->calendar().timeZone());
    QStringList names;
    for (const older::RequestRecord &record : *found)
        if (!record.value(QStringLiteral("shift")).isEmpty())
            names << record.value(QStringLiteral("shift"));
    // The shift names come from all of the day's records, the reason from the first alone. The
    // emptiness test above is what permits first().
    m_dayDetailsLines = QStringList{
        localized("Blocked"), names.join(QStringLiteral(", ")), found->first().value(QStringLiteral("reason"))};
    m_dayDetailsOfBlocks = true;
    m_dayDetailsReason = found->first().value(QStringLiteral("reason"));
    m_dayDetailsTraded = false;
    m_dayDetailsShown = true;
    m_selectedMarker = SelectedMarker{SelectedMarker::Kind::blocked, month, item, 0};
    rebuild();
}

// Opens the read screen for one request of the cell. It gives way to an open menu or screen, so
// there is one screen at a time. The index counts in the day's list, in the order rebuild wrote
// the titles.
void RequestsCalendarViewController::tapRequest(int month, int item, int index)
{
    if (m_createMenuShown || m_createScreen || m_readScreen)
        return;
    const auto requests = m_requests->employeeRequestsGroupedByDay();
    const auto found = requests.find(dayKey(cellDate(month, item)));
    if (found == requests.end() || index < 0 || index >= found->size())
        return;
    const older::RequestRecord &record = found->at(index);
    RequestsCalendarReadRequestViewController::Setup setup;
    setup.delegate = this;
    setup.requestID = record.value(QStringLiteral("id")).toLongLong();
    setup.requestType = record.value(QStringLiteral("type"));
    // A request to work reads as such here whatever the store calls it; its editor takes the store's term.
    setup.title = setup.requestType == QLatin1String("1") ? localized("Request to Work")
        : setup.requestType == QLatin1String("0")         ? termOf(setup.requestType)
                                                          : QString();
    // An unknown type leaves both titles empty, and the editor then falls back to "Reason". termOf
    // cannot be asked directly, since it would call such a request a request off.
    setup.editTitle = setup.requestType == QLatin1String("1") || setup.requestType == QLatin1String("0")
        ? termOf(setup.requestType)
        : QString();
    setup.trackScreen = m_deps.trackScreen;
    setup.date = record.value(QStringLiteral("date"));
    setup.shifts = record.value(QStringLiteral("shift"));
    setup.reason = record.value(QStringLiteral("reason"));
    m_readScreen = new RequestsCalendarReadRequestViewController(std::move(setup), this);
    // Stays lit as long as the read screen is open; closeScreens clears it.
    m_selectedMarker = SelectedMarker{SelectedMarker::Kind::request, month, item, index};
    Q_EMIT screenChanged();
    rebuild();
}

// Clears the marker together with the details, so no shift or blocked day stays lit after they
// close.
void RequestsCalendarViewController::closeDayDetails()
{
    if (!m_dayDetailsShown)
        return;
    m_dayDetailsShown = false;
    m_selectedMarker.reset();
    rebuild();
}

void RequestsCalendarViewController::close()
{
    Q_EMIT closeRequested();
}

void RequestsCalendarViewController::closeScreens()
{
    // The screens reach this through their own cancel and close calls, so they are still running
    // and must be deleted later, not here.
    for (QObject *open : std::initializer_list<QObject *>{m_createScreen, m_readScreen})
        if (open)
            open->deleteLater();
    m_createScreen = nullptr;
    m_readScreen = nullptr;
    m_focusDay.reset();
    m_focusCell.reset();
    // The marker of a request goes with its screen. One of a shift or a blocked day belongs to the
    // day details and waits for closeDayDetails.
    if (m_selectedMarker && m_selectedMarker->kind == SelectedMarker::Kind::request)
        m_selectedMarker.reset();
    Q_EMIT screenChanged();
    rebuild();
}

void RequestsCalendarViewController::createCRUDRequestType(
    QString requestType, Instant startsDate, Instant endsDate, std::set<std::int64_t> clientShifts, QString reason)
{
    // A type other than "1" is sent as a request off.
    const OlderRequestKind kind
        = requestType == QStringLiteral("1") ? OlderRequestKind::requestToWork : OlderRequestKind::requestOff;
    // The moments become plain dates in the calendar's zone: 23:30 on the 5th at the store is sent
    // as the 5th, though it is already the 6th further east.
    const QDate start = requestsCalendarDay(m_grid->calendar(), startsDate);
    const QDate end = requestsCalendarDay(m_grid->calendar(), endsDate);
    // Whatever the outcome the screen closes and the calendar reloads; the data cache shows a refusal.
    m_write.run([this, start, end, kind, clientShifts,
                    reason] { return m_requests->requestAddEmployeeRequest(start, end, kind, clientShifts, reason); },
        [this](bool added) {
            // The screen is gone before writeFinished is emitted, so a listener finds the calendar
            // free. The reload follows last and skips the cache's expiry, so the cells come to
            // show what the server holds.
            closeScreens();
            Q_EMIT writeFinished(added);
            refresh();
        },
        [this](const std::exception_ptr &) {
            closeScreens();
            Q_EMIT writeFinished(false);
            refresh();
        });
}

void RequestsCalendarViewController::cancelCRUDRequest()
{
    closeScreens();
}

// Unlike creating and deleting, this leaves the read screen open, as its form already shows the
// new text. The calendar is redrawn from m_requests without a reload.
void RequestsCalendarViewController::updateCRUDRequestID(std::int64_t requestId, QString reason)
{
    m_write.run([this, requestId, reason] { return m_requests->requestUpdateEmployeeRequest(requestId, reason); },
        [this](bool updated) {
            rebuild();
            Q_EMIT writeFinished(updated);
        });
}

void RequestsCalendarViewController::deleteCRUDRequestID(std::int64_t requestId)
{
    m_write.run([this, requestId] { return m_requests->requestsDeleteEmployeeRequest(requestId); },
        [this](bool deleted) {
            // closeScreens also rebuilds the cells, so they follow m_requests without a reload.
            // The screen closes for a refused deletion as well, and writeFinished carries the
            // result.
            closeScreens();
            Q_EMIT writeFinished(deleted);
        },
        [this](const std::exception_ptr &) {
            closeScreens();
            Q_EMIT writeFinished(false);
        });
}

} // namespace kv
