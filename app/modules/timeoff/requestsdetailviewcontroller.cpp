/*
 * Runs a form for viewing, editing or creating one request, keeping the request as received beside
 * a working copy that collects the changes. A tapped row opens a chooser, whose answer goes
 * through a choose or set method that changes the working copy and then calls rebuild(), which
 * makes the rows again and announces the change. The model and helper supply the date limits,
 * types, permissions and texts that decide which rows, values and choices appear. done() checks
 * the working copy, converts it through the model and passes it to the delegate, then asks for the
 * form to be closed. Open choosers are held in guarded pointers that closeChooser() clears
 * together, so a second one cannot be opened by a tap while the first shows.
 */
#include "requestsdetailviewcontroller.h"

#include "requestshelper.h"
#include "requestshiftchoosercontroller.h"
#include "requestsmodel.h"

#include "models/requestslist.h"

#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/forms/formmodel.h"

#include "dto/calendar/storecalendar.h"
#include "dto/timeoff/ptobalance.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Length limit handed to the text editor that edits the comments.
constexpr int requestFormCommentsLimit = 128;
// In seconds; the gap put between start and end wherever the form has to make up an end time.
constexpr double requestFormHour = 3600;

// Unpaid and paid time off share the longer booking horizon in latestDay(); the other kinds get
// the shorter one.
bool requestFormIsTimeOff(older::RequestKind kind)
{
    return kind == older::RequestKind::unpaidTimeOff || kind == older::RequestKind::paidTimeOff;
}

} // namespace

RequestsCRUDDelegate::~RequestsCRUDDelegate() = default;

// The working copy is initialised from m_request, not from the parameter, which has been moved
// from by then. This relies on m_request being declared before m_working in the class, since
// members are initialised in declaration order.
RequestsDetailViewController::RequestsDetailViewController(
    Dependencies deps, older::UserRequestSet request, std::optional<QString> status, Mode mode, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_alerts(this)
    , m_request(std::move(request))
    , m_working(m_request)
    , m_status(std::move(status))
    , m_mode(mode)
    , m_form(new FormModel(this))
{
    connect(m_form, &FormModel::rowTapped, this, &RequestsDetailViewController::rowTapped);
    connect(m_form, &FormModel::switchToggled, this, [this](const QString &key, bool on) {
        if (key == QLatin1String(allDayRow))
            setAllDay(on);
    });
    // A request that is already whole days shows as such while it is changed.
    if (m_mode != Mode::create && m_deps.helper->useTimeRanges()) {
        older::RequestSessionFacts facts;
        facts.hasTimeRanges = true;
        facts.storeTimeZone = storeZoneOrDevice(m_deps.helper->storeTimeZoneName());
        // Judged by the dates, not by the flag the request came with. Both copies get the result
        // so that they agree on it from the start.
        const bool wholeDays = older::isTimeRangeAllDayBasedOnDates(m_request, facts);
        m_request.isTimeRangeAllDay = wholeDays;
        m_working.isTimeRangeAllDay = wholeDays;
    }
    // A new request starts with times of day even while it is all day, ready for the switch to go off.
    if (m_mode == Mode::create && m_deps.helper->useTimeRanges())
        applyInitialRangeTimes();
    // Comes after the initial times are applied, because the list of reason types depends on the
    // working copy's start date.
    refreshReasonChoices();
    rebuild();
}

RequestsDetailViewController::~RequestsDetailViewController() = default;

Instant RequestsDetailViewController::today() const
{
    return m_deps.today.value_or(KVDateTime::today());
}

QString RequestsDetailViewController::title() const
{
    const QString kind = m_deps.helper->stringForRequestType(m_working.requestType);
    return m_mode == Mode::edit && m_deps.isPad ? QStringLiteral("%1 %2").arg(localized("Edit"), kind) : kind;
}

// Needs a request that has an id and is being viewed, so a form already in edit mode reports
// false. Beyond the status, both the general edit permission and the permission for this kind of
// request are required.
bool RequestsDetailViewController::canEdit() const
{
    return m_mode == Mode::view && m_request.requestId && RequestsHelper::isRequestEditable(m_status)
        && m_deps.helper->hasEditPermitions() && m_deps.helper->hasPermissionsToCreateRequest(m_request.requestType);
}

// The same conditions as canEdit() except for the general edit permission, so a request may be
// deletable without being editable.
bool RequestsDetailViewController::canDelete() const
{
    return m_mode == Mode::view && m_request.requestId && RequestsHelper::isRequestEditable(m_status)
        && m_deps.helper->hasPermissionsToCreateRequest(m_request.requestType);
}

// Decides whether Done can be used at all; checks that need an alert to explain them are in
// validate(). The field called reason holds the comments text, while the reason type is
// requestTypeInfoObject.
bool RequestsDetailViewController::doneEnabled() const
{
    if (m_mode == Mode::view)
        return false;
    if (m_deps.helper->requireReason() && m_working.reason.value_or(QString()).isEmpty())
        return false;
    if (m_status == QStringLiteral("Denied"))
        return false;
    // A new paid request must have a reason type once the model has valid type information. An
    // existing paid request without one can still be saved.
    if (m_working.requestType == older::RequestKind::paidTimeOff && m_mode == Mode::create
        && m_deps.model->isTimeOffTypeInfoValid() && !m_working.requestTypeInfoObject)
        return false;
    return true;
}

bool RequestsDetailViewController::showsBalances() const
{
    return m_deps.model->isTimeOffTypeInfoValid() && m_working.requestType == older::RequestKind::paidTimeOff
        && m_working.requestTypeInfoObject && !m_deps.model->timeOffBalances().empty();
}

QString RequestsDetailViewController::earliestText() const
{
    return m_deps.model->earliestAvailableDateString();
}

QString RequestsDetailViewController::cutOffText() const
{
    return m_deps.model->cutOffDateString();
}

bool RequestsDetailViewController::allDayShown() const
{
    if (!m_deps.helper->useTimeRanges())
        return false;
    return m_working.isTimeRangeAllDay;
}

// A paid type that may override the cut-off can start today; everything else waits for the model's
// earliest date. An empty result means the model gave no lower limit.
std::optional<Instant> RequestsDetailViewController::earliestStart() const
{
    const auto *type = typeOfWorkingCopy();
    if (m_working.requestType == older::RequestKind::paidTimeOff && type && type->allowOverrideCutOffLimits)
        return today();
    return m_deps.model->earliestAvailableDate();
}

// With today at 10 March 2025, time off can reach 10 March 2026 and the other kinds 10 September
// 2025. For an approved request the limit comes from m_request rather than the working copy, so
// shortening the end does not lower the limit for the next pick.
std::optional<Instant> RequestsDetailViewController::latestDay() const
{
    // An approved request can only be shortened.
    if (m_status == QStringLiteral("Approved"))
        return adjustedAllDayEnd(m_request);
    const Calendar store = clientCalendar(m_deps.helper->storeTimeZoneName());
    return requestFormIsTimeOff(m_working.requestType) ? store.adding(CalendarComponent::year, 1, today())
                                                       : store.adding(CalendarComponent::month, 6, today());
}

std::optional<Instant> RequestsDetailViewController::adjustedAllDayEnd(const older::UserRequestSet &set) const
{
    // chooseEnd() sets isEditMode, and from then on the end is already the day the user picked.
    // Taking a day off again would show the day before it.
    if (!set.endDate || set.isEditMode || !m_deps.helper->useTimeRanges())
        return set.endDate;
    older::RequestSessionFacts facts;
    facts.hasTimeRanges = true;
    facts.storeTimeZone = storeZoneOrDevice(m_deps.helper->storeTimeZoneName());
    if (!older::isTimeRangeAllDayBasedOnDates(set, facts))
        return set.endDate;
    // An all-day set ends at the midnight after its last day.
    return clientCalendar(m_deps.helper->storeTimeZoneName()).adding(CalendarComponent::day, -1, *set.endDate);
}

// Looks the type up by id in the model's list, and uses the object inside the working copy only
// when there is no id. An id that is not in the list gives null even if the working copy holds an
// object, so callers must handle null. The pointer is borrowed: do not keep it across a change to
// the working copy or the model's types.
const older::KVRequestTypeInfoDTO *RequestsDetailViewController::typeOfWorkingCopy() const
{
    if (!m_working.timeoffTypeId)
        return m_working.requestTypeInfoObject ? &*m_working.requestTypeInfoObject : nullptr;
    const auto &types = m_deps.model->timeOffTypeInfo();
    const auto it = std::ranges::find_if(
        types, [this](const older::KVRequestTypeInfoDTO &t) { return t.typeID == m_working.timeoffTypeId; });
    return it == types.end() ? nullptr : &*it;
}

// Builds the whole row list anew from the working copy, mode and status, then emits changed() so
// the title and button properties are read again. Anything that changes those inputs has to call
// this afterwards, or the form goes on showing the old values.
void RequestsDetailViewController::rebuild()
{
    const RequestsHelper &helper = *m_deps.helper;
    const bool editing = m_mode != Mode::view;
    const bool fieldsEditable = editing && RequestsHelper::isFieldEditableForRequest(m_status);
    const bool timeRanges = helper.useTimeRanges();
    const bool allDay = allDayShown();
    // Without time ranges the dates are formatted in one fixed zone, so the day shown does not
    // shift with the store's zone.
    const QString zone = timeRanges ? helper.storeTimeZoneName() : QStringLiteral("America/Chicago");
    // For 12 June 2025 at nine in the morning the three cases read "Jun 12, 2025", "Thu, Jun 12 @
    // 9:00AM" and "Thu, 6/12/25". allDay can be true only with time ranges, so testing it first is
    // enough.
    const QString pattern = allDay ? QStringLiteral("MMM d, yyyy")
        : timeRanges               ? QStringLiteral("EEE, MMM d '@' h:mma")
                                   : QStringLiteral("EEE, M/d/yy");
    const DateFormatter format = dateFormatter(pattern, zone);
    const std::optional<Instant> end = timeRanges ? adjustedAllDayEnd(m_working) : m_working.endDate;

    QList<FormRow> rows;
    // The returned pointer refers into the list and may dangle after the next add, as appending
    // can move the elements. Finish setting a row's extra fields before adding another. A disabled
    // row loses its disclosure mark whatever the caller asks for.
    const auto add = [&rows](QString key, int kind, QString title, QString value, bool enabled, bool disclosure) {
        FormRow row;
        row.key = std::move(key);
        row.kind = kind;
        row.title = std::move(title);
        row.value = std::move(value);
        row.enabled = enabled;
        row.disclosure = disclosure && enabled;
        rows.push_back(std::move(row));
        return &rows.back();
    };
    add(QLatin1String(kindRow), FormModel::Value, localized("Request Type"),
        helper.stringForRequestType(m_working.requestType), fieldsEditable, true);
    const bool paid = m_working.requestType == older::RequestKind::paidTimeOff;
    // The row also appears for a kind that is not paid if the working copy still carries a type,
    // but then with an empty name and the placeholder.
    if ((m_deps.model->isTimeOffTypeInfoValid() && paid) || m_working.requestTypeInfoObject) {
        const QString name = paid && m_working.requestTypeInfoObject
            ? m_working.requestTypeInfoObject->name.value_or(QString())
            : QString();
        FormRow *reason
            = add(QLatin1String(reasonRow), FormModel::Value, localized("Reason"), name, fieldsEditable, true);
        reason->placeholder = localized("Select Reason");
    }
    // The switch and the end row depend on editing alone, not on fieldsEditable. They stay usable
    // when the status locks the other fields, which is what lets an approved request be shortened
    // within latestDay().
    if (timeRanges) {
        FormRow *row = add(QLatin1String(allDayRow), FormModel::Switch,
            allDay ? localized("All Day On") : localized("All Day Off"), QString(), editing, false);
        row->checked = allDay;
    }
    add(QLatin1String(startRow), FormModel::Value, localized("Starts"),
        m_working.startDate ? format.string(*m_working.startDate) : QString(), fieldsEditable, true);
    add(QLatin1String(endRow), FormModel::Value, localized("Ends"), end ? format.string(*end) : QString(), editing,
        true);
    // Shifts belong to requests made by whole days; with time ranges the start and end times take
    // their place.
    if (!m_working.clientShifts.empty() && !timeRanges)
        add(QLatin1String(shiftsRow), FormModel::Value, localized("Shifts"), m_working.shiftName, fieldsEditable, true);
    FormRow *comments = add(QLatin1String(commentsRow), FormModel::TextArea, localized("Comments"),
        m_working.reason.value_or(QString()), fieldsEditable, false);
    comments->required = helper.requireReason();
    comments->placeholder = editing ? localized("Add comments") : QString();
    // A request being created has no state to show, even if a status was passed in. The texts are
    // compared exactly, and anything but the first two takes the last label and accent.
    if (m_status && m_mode != Mode::create) {
        const bool pending = *m_status == QStringLiteral("PendingApproval");
        const bool approved = *m_status == QStringLiteral("Approved");
        FormRow *status = add(QLatin1String(statusRow), FormModel::Status, localized("Status"),
            pending        ? localized("PendingApproval")
                : approved ? localized("Approved")
                           : localized("Denied"),
            false, false);
        status->accent = pending ? QStringLiteral("#FF9933")
            : approved           ? QStringLiteral("#0099CC")
                                 : QStringLiteral("#CC0000");
    }
    m_form->setRows(std::move(rows));
    Q_EMIT changed();
}

// Ignores taps in view mode and while a chooser or the kind sheet is open, since opening another
// would overwrite the pointer to the first. The all-day switch does not pass through here; it
// arrives by switchToggled.
void RequestsDetailViewController::rowTapped(const QString &key)
{
    if (m_mode == Mode::view || m_chooser || m_datePicker || m_textEditor || m_shiftChooser || !m_kindSheet.empty())
        return;
    if (key == QLatin1String(kindRow))
        openKindChooser();
    else if (key == QLatin1String(reasonRow))
        openReasonChooser();
    else if (key == QLatin1String(startRow))
        openDateChooser(true);
    else if (key == QLatin1String(endRow))
        openDateChooser(false);
    else if (key == QLatin1String(shiftsRow))
        openShiftChooser();
    else if (key == QLatin1String(commentsRow))
        openCommentsEditor();
}

void RequestsDetailViewController::openKindChooser()
{
    const std::vector<older::RequestKind> kinds = m_deps.helper->kindsToChangeTo(m_working.requestType);
    // A phone offers the kinds in an action sheet over the form; a tablet pushes a chooser.
    if (!m_deps.isPad) {
        // No object is created for the sheet: a non-empty m_kindSheet is what marks it as open,
        // both for rowTapped() and for the titles property.
        m_kindSheet = kinds;
        Q_EMIT choosersChanged();
        return;
    }
    QStringList titles;
    int current = -1;
    for (const older::RequestKind kind : kinds) {
        if (kind == m_working.requestType)
            current = int(titles.size());
        titles << m_deps.helper->stringForRequestType(kind);
    }
    m_chooser = new KVChooserViewController(this);
    m_chooser->setNavTitle(localized("Request Type"));
    m_chooser->setChoices(titles);
    m_chooser->setCurrentSelection(current);
    // The lambda keeps its own copy of the kinds, in the order of the titles, so a row number maps
    // straight to a kind. A row outside the list changes nothing and just closes the chooser.
    m_chooser->setCompletion([this, kinds](qint64 row) {
        if (row >= 0 && row < qint64(kinds.size()))
            chooseKind(kinds[std::size_t(row)]);
        closeChooser();
    });
    connect(m_chooser, &KVChooserViewController::dismissRequested, this, &RequestsDetailViewController::closeChooser);
    Q_EMIT choosersChanged();
}

// Offers m_reasonChoices as last filtered by refreshReasonChoices(). The completion looks the
// chosen row up in that same member, so the list must not be rebuilt while this chooser is open.
// The selection stays at -1 when the current type has been filtered out.
void RequestsDetailViewController::openReasonChooser()
{
    QStringList names;
    int current = -1;
    for (const older::KVRequestTypeInfoDTO &type : m_reasonChoices) {
        if (m_working.requestTypeInfoObject && type.typeID == m_working.requestTypeInfoObject->typeID)
            current = int(names.size());
        names << type.name.value_or(QString());
    }
    m_chooser = new KVChooserViewController(this);
    m_chooser->setNavTitle(localized("Reason"));
    m_chooser->setChoices(names);
    m_chooser->setCurrentSelection(current);
    m_chooser->setCompletion([this](qint64 row) {
        if (row >= 0 && row < qint64(m_reasonChoices.size()))
            chooseReasonType(m_reasonChoices[std::size_t(row)]);
        closeChooser();
    });
    connect(m_chooser, &KVChooserViewController::dismissRequested, this, &RequestsDetailViewController::closeChooser);
    Q_EMIT choosersChanged();
}

void RequestsDetailViewController::openDateChooser(bool start)
{
    const bool timeRanges = m_deps.helper->useTimeRanges();
    m_datePicker = new KVDatePickerViewController(m_deps.helper->storeTimeZoneName(), this);
    m_datePicker->setTitle(start ? localized("Start Date") : localized("End Date"));
    m_datePicker->setUseStoreTimeZone(timeRanges);
    // False only when requests have time ranges and the all-day switch is off, the one case in
    // which a time of day has to be picked.
    m_datePicker->setDatePickerHidden(!(timeRanges && !m_working.isTimeRangeAllDay));
    // An all-day end is stored as a midnight one day later, so the picker opens on the adjusted
    // last day, matching what the row shows.
    m_datePicker->setInitialDate(start ? m_working.startDate : adjustedAllDayEnd(m_working));
    // A start is limited by the cut-off rules, an end by the start already chosen.
    m_datePicker->setEarliestSelectebleDate(start ? earliestStart() : m_working.startDate);
    m_datePicker->setLatestSelectableDate(latestDay());
    m_datePicker->setCompletion([this, start](std::optional<Instant> date) {
        // No date means nothing was picked: the working copy stays as it is and the picker closes.
        if (date) {
            if (start)
                chooseStart(*date);
            else
                chooseEnd(*date);
        }
        closeChooser();
    });
    Q_EMIT choosersChanged();
}

void RequestsDetailViewController::openShiftChooser()
{
    std::vector<RequestShiftChooserController::Shift> shifts;
    // Shifts without an id are left out, because the choice is returned as ids.
    for (const older::ClientShiftModel &shift : m_deps.model->clientMeta())
        if (shift.shiftId)
            shifts.push_back({*shift.shiftId, shift.shiftName.value_or(QString())});
    m_shiftChooser = new RequestShiftChooserController(shifts, m_working.clientShifts, this);
    connect(m_shiftChooser, &RequestShiftChooserController::finished, this, [this](const QList<qint64> &chosen) {
        chooseShifts(std::vector<std::int64_t>(chosen.begin(), chosen.end()));
        closeChooser();
    });
    // The chooser stays open behind the alert so that the user can go on and pick a shift.
    connect(m_shiftChooser, &RequestShiftChooserController::nothingChosen, this, [this] {
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Error"), localized("You should select at least one shift")));
    });
    connect(
        m_shiftChooser, &RequestShiftChooserController::cancelled, this, &RequestsDetailViewController::closeChooser);
    Q_EMIT choosersChanged();
}

void RequestsDetailViewController::openCommentsEditor()
{
    m_textEditor = new CommonTextEditorViewController(this);
    m_textEditor->configure(localized("Comments"), m_working.reason.value_or(QString()), requestFormCommentsLimit,
        [this](const QString &text) {
            setReason(text);
            closeChooser();
        });
    connect(m_textEditor, &CommonTextEditorViewController::dismissRequested, this,
        &RequestsDetailViewController::closeChooser);
    Q_EMIT choosersChanged();
}

// Every way out of a chooser ends here, including the chooser's own completion. Deletion is
// therefore deferred: deleting at once would destroy the object whose callback is still running.
void RequestsDetailViewController::closeChooser()
{
    for (QObject *open : std::initializer_list<QObject *>{m_chooser, m_datePicker, m_textEditor, m_shiftChooser})
        if (open)
            open->deleteLater();
    // Guarded pointers stay set until the deferred deletion happens. Clearing them now lets the
    // next tap open a chooser and makes the properties read null when choosersChanged() is
    // emitted.
    m_chooser = nullptr;
    m_datePicker = nullptr;
    m_textEditor = nullptr;
    m_shiftChooser = nullptr;
    m_kindSheet.clear();
    Q_EMIT choosersChanged();
}

// Keeps the order of m_kindSheet, because chooseKindFromSheet() uses the position of a title as an
// index into it.
QStringList RequestsDetailViewController::kindSheetTitles() const
{
    QStringList titles;
    for (const older::RequestKind kind : m_kindSheet)
        titles << m_deps.helper->stringForRequestType(kind);
    return titles;
}

void RequestsDetailViewController::chooseKindFromSheet(int index)
{
    if (index < 0 || std::size_t(index) >= m_kindSheet.size())
        return;
    // Copied out before closeChooser(), which empties m_kindSheet and would leave nothing to read.
    const older::RequestKind kind = m_kindSheet[std::size_t(index)];
    closeChooser();
    chooseKind(kind);
}

// The tests on the previous kind must run before requestType is overwritten below, as they compare
// the old kind with the new one.
void RequestsDetailViewController::chooseKind(older::RequestKind kind)
{
    // Reason types belong to paid time off, so changing to another kind drops the type together
    // with its id and number.
    if (!m_deps.model->timeOffTypeInfo().empty() && kind != m_working.requestType
        && kind != older::RequestKind::paidTimeOff) {
        m_working.timeoffTypeId.reset();
        m_working.requestTypeInfoObject.reset();
        m_working.requestNumberType.reset();
    }
    // Going back from unpaid to paid on an existing request restores the type it was opened with,
    // so a change there and back does not lose it.
    if (kind == older::RequestKind::paidTimeOff && m_working.requestType == older::RequestKind::unpaidTimeOff
        && !m_deps.model->timeOffTypeInfo().empty() && m_request.requestId) {
        m_working.requestTypeInfoObject = m_request.requestTypeInfoObject;
        m_working.timeoffTypeId = m_request.timeoffTypeId;
    }
    m_working.requestType = kind;
    // An unpaid request cannot start before the first requestable day.
    if (m_status != QStringLiteral("Approved") && kind == older::RequestKind::unpaidTimeOff && m_working.startDate
        && m_deps.model->earliestAvailableDate()
        && m_deps.helper->doesDateOverrideCutOffDate(*m_working.startDate, *m_deps.model->earliestAvailableDate())) {
        // The start lies before the first requestable day, so the dates and their text forms are
        // all replaced together from the model's default request. Replacing only some would leave
        // the two forms disagreeing. An approved request keeps its dates.
        const older::UserRequestSet fresh = m_deps.model->defaultRequestForRequestType(kind);
        m_working.startDate = fresh.startDate;
        m_working.endDate = fresh.endDate;
        m_working.startDateString = fresh.startDateString;
        m_working.endDateString = fresh.endDateString;
        if (m_deps.helper->useTimeRanges())
            applyInitialRangeTimes();
    }
    rebuild();
}

// The argument may refer to an element of m_reasonChoices, as it does when the chooser calls this.
// Do not refresh that list here while the argument is still in use.
void RequestsDetailViewController::chooseReasonType(const older::KVRequestTypeInfoDTO &type)
{
    m_working.requestTypeInfoObject = type;
    m_working.timeoffTypeId = type.typeID;
    if (type.typeID)
        m_working.requestNumberType = double(*type.typeID);
    applyReasonTypeDates();
    rebuild();
}

void RequestsDetailViewController::applyReasonTypeDates()
{
    if (m_mode == Mode::view || !m_working.requestTypeInfoObject)
        return;
    const std::optional<Instant> earliest = m_deps.model->earliestAvailableDate();
    bool moved = false;
    // A type that may override the cut-off moves both dates to today, even from a later start. Any
    // other type moves them only if the start is too early: with an earliest day of 20 June, a
    // start on 15 June becomes 20 June and one on 25 June stays.
    if (m_working.requestTypeInfoObject->allowOverrideCutOffLimits) {
        m_working.startDate = today();
        m_working.endDate = today();
        moved = true;
    } else if (m_status != QStringLiteral("Approved") && earliest && m_working.startDate
        && m_deps.helper->doesDateOverrideCutOffDate(*m_working.startDate, *earliest)) {
        m_working.startDate = earliest;
        m_working.endDate = earliest;
        moved = true;
    }
    if (moved) {
        m_working.hasEndDateChanged = true;
        // The dates just set carry no chosen time, so requests with time ranges need a start time
        // and an end one hour later.
        if (m_deps.helper->useTimeRanges())
            applyInitialRangeTimes();
    }
}

void RequestsDetailViewController::refreshReasonChoices()
{
    const std::optional<Instant> earliest = m_deps.model->earliestAvailableDate();
    const bool beforeCutOff
        = m_working.startDate && earliest && m_deps.helper->doesDateOverrideCutOffDate(*m_working.startDate, *earliest);
    // Taken from the request as received, not the working copy, so the original type can still be
    // chosen again after another was tried.
    const std::optional<std::int64_t> current
        = m_request.requestTypeInfoObject ? m_request.requestTypeInfoObject->typeID : m_request.timeoffTypeId;
    m_reasonChoices.clear();
    for (const older::KVRequestTypeInfoDTO &type : m_deps.model->timeOffTypeInfo()) {
        // While the start is before the cut-off, only types allowed to override it are offered.
        if (beforeCutOff && !type.allowOverrideCutOffLimits)
            continue;
        // A deleted type is hidden unless the request already has it; otherwise an old request
        // could not keep its own type.
        if (type.isDeleted && type.typeID != current)
            continue;
        m_reasonChoices.push_back(type);
    }
}

// Pushes the end along when the new start reaches or passes it. With time ranges, an end at 13:00
// and a new start at 14:00 give an end at 15:00; by days, the end becomes the start day. A later
// end is left alone.
void RequestsDetailViewController::chooseStart(Instant date)
{
    const bool timeRanges = m_deps.helper->useTimeRanges();
    if (!m_working.endDate || *m_working.endDate <= date) {
        m_working.endDate = timeRanges ? date.addingSeconds(requestFormHour) : date;
        m_working.hasEndDateChanged = true;
    }
    m_working.startDate = date;
    // A new start may cross the cut-off, which changes the types on offer.
    refreshReasonChoices();
    rebuild();
}

void RequestsDetailViewController::chooseEnd(Instant date)
{
    const bool timeRanges = m_deps.helper->useTimeRanges();
    if (m_working.startDate && *m_working.startDate >= date) {
        // With times of day, an end at or before the start is replaced by one hour after it: start
        // 9:00 and picked end 8:30 give 10:00.
        if (timeRanges && !m_working.isTimeRangeAllDay) {
            m_working.endDate = m_working.startDate->addingSeconds(requestFormHour);
        } else if (timeRanges) {
            // The start of an all-day request still carries a time of day, so it can compare as
            // later than an end picked on the same day. The picked day is kept and the start is
            // not touched.
            m_working.endDate = date;
        } else {
            // By whole days, picking an end on or before the start turns the request into that
            // single day.
            m_working.startDate = date;
            m_working.endDate = date;
        }
    } else {
        m_working.endDate = date;
    }
    // Marks the end as the picked last day. Without this, adjustedAllDayEnd() could take a day off
    // it in the rebuild below.
    m_working.isEditMode = true;
    m_working.hasEndDateChanged = true;
    rebuild();
}

void RequestsDetailViewController::chooseShifts(std::vector<std::int64_t> shiftIds)
{
    // The name has to be made before the ids are moved into the working copy; in the other order
    // it would read a moved-from vector.
    m_working.shiftName = RequestsHelper::stringForShifts(shiftIds, m_deps.model->clientMeta());
    m_working.clientShifts = std::move(shiftIds);
    rebuild();
}

// Switching on leaves both dates as they are; switching off gives the end a time of day. The flag
// goes to both copies, as in the constructor.
void RequestsDetailViewController::setAllDay(bool on)
{
    m_request.isTimeRangeAllDay = on;
    m_working.isTimeRangeAllDay = on;
    if (!on && m_working.startDate && m_working.endDate) {
        // One hour after the start's time, on the end's day, both as the store's clock reads them: the
        // switch shows only where requests carry the store's times of day, and in the server's zone a
        // store further east would find the end's day a day early, before the start.
        const Calendar store = clientCalendar(m_deps.helper->storeTimeZoneName());
        // Example: a start on 12 June at 9:15 and an end day of 14 June give an end on 14 June at
        // 10:15. If that time cannot be set on the end's day, the end falls back to one hour after
        // the start.
        const Instant later = m_working.startDate->addingSeconds(requestFormHour);
        const DateComponents time = store.components(later);
        m_working.endDate = store.bySettingTime(time.hour.value_or(0), time.minute.value_or(0), 0, *m_working.endDate)
                                .value_or(later);
    }
    m_working.hasEndDateChanged = true;
    m_wasTriggeredAllDay = true;
    rebuild();
}

// Stores the comments text, not the reason type, which chooseReasonType() sets.
void RequestsDetailViewController::setReason(const QString &reason)
{
    m_working.reason = reason;
    rebuild();
}

// Gives the working copy a start on a quarter hour, on the day it already has, and an end one hour
// later. Without a start date, or if the hour cannot be set on that day, both dates stay
// unchanged.
void RequestsDetailViewController::applyInitialRangeTimes()
{
    if (!m_working.startDate)
        return;
    const DateComponents now = serverCalendar().components(KVDateTime::today());
    const int minute = now.minute.value_or(0);
    // Rounds up to a quarter hour, and 0.15 of a quarter skips one that is too close: minute 12
    // gives 15, but 13 gives 30. A full hour gives 15, not 0. The result can pass the hour, as 50
    // gives 60 and 58 gives 75, so it is added as a duration below rather than set as a minute.
    const auto step = int(std::ceil(minute / 15.0 + 0.15) * 15);
    // The hour is set on the start's own day at the store: on the server's day a store further east would
    // start the day before its first requestable day.
    const std::optional<Instant> onTheHour = clientCalendar(m_deps.helper->storeTimeZoneName())
                                                 .bySettingTime(now.hour.value_or(0), 0, 0, *m_working.startDate);
    if (!onTheHour)
        return;
    m_working.startDate = onTheHour->addingSeconds(step * 60.0);
    m_working.endDate = m_working.startDate->addingSeconds(requestFormHour);
}

void RequestsDetailViewController::edit()
{
    if (!canEdit())
        return;
    m_mode = Mode::edit;
    rebuild();
}

// Stops at the first rule that fails, shows one alert for it and returns false. Reason type rules
// come last because they apply to paid time off alone.
bool RequestsDetailViewController::validate()
{
    RequestsHelper &helper = *m_deps.helper;
    // Overlaps are checked here only for requests made by whole days.
    if (!helper.useTimeRanges() && m_deps.model->requestOverlaps(m_working)) {
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(localized("Error"),
            localized("No available shift to request due to a blocked day and/or an existing request.")));
        return false;
    }
    if (helper.requireReason() && m_working.reason.value_or(QString()).isEmpty()) {
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(localized("Error"),
            localized("Comments for time off and requests are required. Please resubmit and include a reason.")));
        return false;
    }
    if (m_working.requestType != older::RequestKind::paidTimeOff)
        return true;
    const older::KVRequestTypeInfoDTO *type = typeOfWorkingCopy();
    // Without a known type there is no minimum or balance to compare with, so the request passes.
    if (!type)
        return true;
    // Requests without time ranges count as whole days when their hours are added up.
    const bool allDay = helper.useTimeRanges() ? m_working.isTimeRangeAllDay : true;
    const std::int64_t hours = helper.totalSelectedHours(m_working, allDay, *type);
    const QString name = type->name.value_or(QString());
    // A missing minimum is read as 0, which means no minimum. With a minimum of 4, a request of 3
    // hours is refused and one of 4 passes.
    const std::int64_t minimum = type->minimumHoursValue.value_or(0);
    if (minimum != 0 && hours < minimum) {
        present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(QStringLiteral("⚠️"),
            localized("%1 request must be at least %2 hours. Adjust hours or select different time off type to "
                      "proceed")
                .arg(name)
                .arg(minimum)));
        return false;
    }
    if (!type->allowNegativeBalance) {
        // Balances are matched to the type by name, and the first match decides. With 7.5 hours
        // available a request of 8 is refused; with exactly 8 it passes. A type without a matching
        // balance is not limited.
        for (const PTOBalancePtr &balance : m_deps.model->timeOffBalances()) {
            if (balance->registerTypeDescription != name)
                continue;
            if (balance->availableHours < double(hours)) {
                present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(QStringLiteral("⚠️"),
                    localized("Request exceeds the available hours for %1. Adjust hours or select a different time "
                              "off type to proceed.")
                        .arg(name)));
                return false;
            }
            break;
        }
    }
    return true;
}

// doneEnabled() is tested before validate(), so a form whose Done is disabled raises no alert.
void RequestsDetailViewController::done()
{
    if (m_mode == Mode::view || !doneEnabled() || !validate())
        return;
    // Has to be set before the write model is made from the working copy, so that a new request is
    // converted with its end marked as changed even if the user left it alone.
    if (m_mode == Mode::create)
        m_working.hasEndDateChanged = true;
    const older::RequestSetDTO set = m_deps.model->writeModelOf(m_working);
    if (m_mode == Mode::create)
        m_deps.delegate->createRequest(set);
    else
        m_deps.delegate->updateRequest(set);
    // Emitted right after the hand-over; the delegate's calls return nothing, so the form does not
    // learn the outcome.
    Q_EMIT closeRequested();
}

void RequestsDetailViewController::cancel()
{
    Q_EMIT closeRequested();
}

void RequestsDetailViewController::trash()
{
    if (!canDelete())
        return;
    // The button's action runs later, when the form may be gone. The guarded pointer turns null in
    // that case, where a captured this would dangle.
    const QPointer<RequestsDetailViewController> self(this);
    Alert alert;
    if (m_deps.isPad)
        alert.title = localized("Delete?");
    alert.accessibilityIdentifier = QStringLiteral("requestDeleteConfirmation");
    alert.buttons = {AlertButton{localized("Cancel"), AlertButton::Style::cancel, [] {}},
        AlertButton{localized("Delete"), AlertButton::Style::destructive, [self] {
                        if (!self)
                            return;
                        self->m_deps.delegate->deleteRequest(self->m_deps.model->writeModelOf(self->m_working));
                        Q_EMIT self->closeRequested();
                    }}};
    present(std::move(alert));
}

void RequestsDetailViewController::present(Alert alert)
{
    m_alerts.present(std::move(alert));
}

// Null while no such chooser is open. This getter and the three below are defined here because
// converting the guarded pointer needs the complete type, which the header only declares.
KVChooserViewController *RequestsDetailViewController::chooser() const
{
    return m_chooser;
}

KVDatePickerViewController *RequestsDetailViewController::datePicker() const
{
    return m_datePicker;
}

CommonTextEditorViewController *RequestsDetailViewController::textEditor() const
{
    return m_textEditor;
}

RequestShiftChooserController *RequestsDetailViewController::shiftChooser() const
{
    return m_shiftChooser;
}

} // namespace kv
