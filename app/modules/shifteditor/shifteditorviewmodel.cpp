/*
 * Runs a form in which a manager adds, changes, hands over and deletes shifts, and carries the
 * save through to the roster model. Sections hold the edited rows; save() merges them with
 * m_originalState, the roster rows taken at opening, and passes them through minor rules, related
 * shifts and costs, warning pages, the good faith estimate and consent before the batch write.
 * House shifts leave that path in process() for calls of their own. m_state says which step is
 * running. When a step must ask the manager, the save is parked in m_pending and its coroutine
 * ends; the answer takes it out and starts the next step.
 */
#include "shifteditorviewmodel.h"

#include "shifteditorenvironment.h"

#include "roster/configlookups.h"
#include "roster/rostercollections.h"
#include "roster/rostermodel.h"
#include "roster/rostermodelerror.h"
#include "roster/shiftconsentservice.h"
#include "roster/shifteditbodies.h"

#include "uicore/alerts/erroralerts.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/consent/shiftconsentdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

ShiftEditorEnvironment::~ShiftEditorEnvironment() = default;

namespace {

// Takes the records out of the rows, one for one and in the same order. Result and rows point to
// the same records, so nothing may be changed through the result; batch() makes copies before it
// marks anything.
std::vector<ShiftDTOPtr> editorShifts(const std::vector<RosterShiftViewModel> &rows)
{
    std::vector<ShiftDTOPtr> out;
    out.reserve(rows.size());
    for (const RosterShiftViewModel &row : rows)
        out.push_back(row.shiftDTO);
    return out;
}

// Day strings depend on the zone: 02:00 UTC is still the previous day in New York. The strings
// that groupRelatedShifts() is given are therefore made in the store's zone and not the device's.
DateFormatter editorDayFormat(const QString &zone)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zone);
    return DateFormatter::withPattern(u"yyyy-MM-dd"_s, options);
}

/** `task` as a task of a value, for the waits that settle it (true once it went through). */
QCoro::Task<bool> editorWentThrough(QCoro::Task<void> task)
{
    // A failure leaves through this await as an exception, so true is reached only when the task
    // has succeeded.
    co_await std::move(task);
    co_return true;
}

/** The form's own alerts and the system clock, for a host that gives no environment. */
class FormShiftEditorEnvironment final : public ShiftEditorEnvironment {
public:
    explicit FormShiftEditorEnvironment(AlertPresenter &alerts) : m_alerts(alerts) {}

    void presentAlert(Alert alert) override { m_alerts.present(std::move(alert)); }
    [[nodiscard]] Instant now() override { return Instant::now(); }

private:
    // The form owns both the presenter and this environment.
    AlertPresenter &m_alerts;
};

} // namespace

ShiftEditorViewModel::ShiftEditorViewModel(Dependencies deps, FormDataMode mode, std::vector<RosterShiftViewModel> rows,
    RosterShiftViewModel selected, EmployeeDTOPtr employee, QString title, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_mode(mode)
    , m_title(std::move(title))
    , m_employee(std::move(employee))
    , m_selected(std::move(selected))
    , m_alerts(this)
    , m_request(this, [this](const std::exception_ptr &error) { showError(error); })
{
    // Preconditions for the whole class: model and auth are used from here on without another null
    // check.
    Q_ASSERT(m_deps.model && m_deps.auth);
    // The fallback keeps a reference to m_alerts, so it is made in the body, when that member
    // already exists.
    if (!m_deps.environment)
        m_deps.environment = std::make_shared<FormShiftEditorEnvironment>(m_alerts);
    // These rows are the base that edits are compared and merged with later. Without an employee
    // the list stays empty, and save() returns before it starts a step.
    if (m_employee)
        m_originalState = othersShifts(m_deps.model->data().rosterShifts, m_employee->id)
                              .value_or(std::vector<RosterShiftViewModel>{});
    for (const RosterShiftViewModel &row : rows)
        addSection(row);
    // An open shift is edited alone.
    m_addAnotherVisible = !(m_selected.shiftDTO->house && m_mode == FormDataMode::edit);
}

ShiftEditorViewModel::~ShiftEditorViewModel() = default;

QString ShiftEditorViewModel::emptyTitle()
{
    return localized("You have deleted all shifts");
}

QString ShiftEditorViewModel::emptyDescription()
{
    return localized("Tap \"Save\" to continue");
}

// The list does not hand over the sections. A deleted one is destroyed soon after it leaves
// m_sections, so a view has to read the list again on sectionsChanged() and not keep old pointers.
QVariantList ShiftEditorViewModel::sectionObjects() const
{
    QVariantList out;
    for (ShiftSection *s : m_sections)
        out.append(QVariant::fromValue(s));
    return out;
}

// With no messages this is the heading alone, so the text means something only in the Violations
// state; setState() empties the messages on the way to another state.
QString ShiftEditorViewModel::violationText() const
{
    QString text = localized("Correct these shift violations in order to Save:\n");
    // Each message is a bulleted paragraph of its own, a blank line under it as under the heading.
    for (const QString &message : m_violations)
        text += u'\n' + localized(" \u2022 ") + message + u'\n';
    return text;
}

// Text and emphasis come from the same type and count, which consentCheck() sets together. Outside
// the Consent state m_consent is reset and both are empty.
QString ShiftEditorViewModel::consentText() const
{
    return m_consent ? savewarnings::consentText(*m_consent, m_consentCount) : QString();
}

QStringList ShiftEditorViewModel::consentEmphasis() const
{
    return m_consent ? savewarnings::consentEmphasis(*m_consent, m_consentCount) : QStringList();
}

// Creates the section for a row, appends it and wires its reports to the form. Numbers come from a
// counter that goes up with each section, so a number is not given again after a deletion, and a
// late request for a deleted section finds nothing in section().
ShiftSection *ShiftEditorViewModel::addSection(const RosterShiftViewModel &row)
{
    ShiftSection::Context context;
    context.model = m_deps.model.get();
    context.mode = m_mode;
    context.isJobScheduleMappingAllowed = m_deps.model->isJobScheduleMappingAllowed();
    context.minuteStep = m_deps.minuteStep;
    auto *section = new ShiftSection(m_nextSection++, row, context, this);
    // Covers sections added after the lock was set; addAnother() locks the ones that exist at that
    // moment.
    if (m_employeesLocked)
        section->lockEmployee();
    connect(section, &ShiftSection::valueReported, this, [this](const std::optional<RosterShiftViewModel> &value) {
        // The last non-house value is what an added shift copies.
        if (value && !value->shiftDTO->house)
            m_selected = *value;
    });
    // There is one flag for the whole form, so the section that reported last decides, and the
    // signal goes out only when the flag really changes.
    connect(section, &ShiftSection::addAnotherAllowed, this, [this](bool allowed) {
        if (allowed != m_addAnotherVisible) {
            m_addAnotherVisible = allowed;
            Q_EMIT addAnotherVisibleChanged();
        }
    });
    m_sections.append(section);
    return section;
}

// Gives null for an unknown number, which is a normal case: the section may have been deleted
// between a tap and its handling. Callers test for it.
ShiftSection *ShiftEditorViewModel::section(int number) const
{
    for (ShiftSection *s : m_sections)
        if (s->number() == number)
            return s;
    return nullptr;
}

// Rows in list order, without the sections that have no form value yet. The result can thus be
// shorter than the list, which is why save() asks the sections for missing fields before it relies
// on this.
std::vector<RosterShiftViewModel> ShiftEditorViewModel::values() const
{
    std::vector<RosterShiftViewModel> out;
    for (const ShiftSection *s : m_sections)
        if (auto value = s->formValue())
            out.push_back(std::move(*value));
    return out;
}

// Judges overlaps only, among the form's rows and against m_originalState. Unfinished sections are
// skipped by values() and do not make the form invalid here; save() looks for them itself.
bool ShiftEditorViewModel::isFormValid() const
{
    return !shiftform::overlapsWithin(values(), m_originalState);
}

// Changes the state and drops what belongs to the state left behind: the wizard, the consent type
// or the violation messages. m_pending is not touched, so the methods that take up or give up a
// parked save empty it themselves. Setting the current state again sends no signal, so data that
// changes without a change of state needs a stateChanged() of its own.
void ShiftEditorViewModel::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // The wizard may be the one telling: it goes once its signal has returned.
    if (state != State::Warnings && m_wizard)
        m_wizard.release()->deleteLater();
    if (state != State::Consent)
        m_consent.reset();
    if (state != State::Violations)
        m_violations.clear();
    Q_EMIT stateChanged();
}

// Rethrows the error to sort it by type: roster errors are turned into their platform form first,
// the rest go to the general alerts. It is also the handler given to m_request, so failures of
// requests end up here as well as the overlap that save() finds.
void ShiftEditorViewModel::showError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RosterModelError &roster) {
        m_deps.environment->presentAlert(
            KVErrorAlertControllerFactory::errorAlertControllerWithError(roster.toPlatformError()));
    } catch (...) {
        m_deps.environment->presentAlert(ErrorAlerts::alertFor(error));
    }
}

void ShiftEditorViewModel::showAlert(const QString &title, const QString &message)
{
    m_deps.environment->presentAlert(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(title, message));
}

// Hands a step of the save to m_request. The step coroutines take their arguments by value, and
// the lambdas passed here capture by value too, because the caller's locals are gone by the time a
// suspended step goes on. A reference parameter in one of them would dangle after the first await.
void ShiftEditorViewModel::runStep(std::function<QCoro::Task<void>()> step)
{
    // A failure of a step that was not caught where it happened still ends the save with the edits kept.
    m_request.run(
        std::move(step), [] {}, [this](const std::exception_ptr &) { setState(State::Idle); });
}

// ---------------------------------------------------------------- the list

void ShiftEditorViewModel::addAnother()
{
    // A new shift is generated from m_selected with a new start, turned into a roster row and
    // given a section. Nothing is sent to the server; the row has to go through save() like the
    // others.
    if (m_state != State::Idle || !m_addAnotherVisible)
        return;
    const RosterModel &model = *m_deps.model;
    const RosterData &data = model.data();
    // The editor opens on a loaded roster; without its employees or configuration nothing can be added.
    if (!data.config || !data.employees || data.employees->empty())
        return;
    const QString zone = model.clientTimeZoneName();
    // The last shift's end as the manager has it now, also while that shift is not complete yet.
    const std::optional<Instant> lastEnd = m_sections.isEmpty() ? std::nullopt : m_sections.back()->formEndDate();
    // The time comes from the environment, so a host with a clock of its own decides it here too.
    // lastEnd is empty when the list is empty or the last section has no end yet.
    const Instant start = shiftform::addedShiftStart(lastEnd, m_deps.environment->now(), m_deps.minuteStep, zone);
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zone);
    const ShiftDTOPtr shift
        = shiftform::generateNewShift(*m_selected.shiftDTO, start, DateFormatter::withPattern(u"HH:mm"_s, options));
    // The house entry is derived from the first employee, which exists thanks to the test above,
    // and goes ahead of the others. It is offered only if it has at least one assigned schedule.
    std::vector<EmployeeDTOPtr> employees;
    std::optional<std::vector<ScheduleStatusDTO>> statuses;
    if (data.scheduleWeekStatus)
        statuses = data.scheduleWeekStatus->statuses;
    if (const EmployeeDTOPtr house = data.employees->front()->asHouse(
            data.config->jobs, data.config->schedules, statuses, model.isJobScheduleMappingAllowed());
        house && house->assignedSchedules && !house->assignedSchedules->empty())
        employees.push_back(house);
    employees.insert(employees.end(), data.employees->begin(), data.employees->end());
    static const std::optional<PreConsentDTO> noPreConsent;
    static const std::optional<QString> noDay;
    const auto rows = RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{*data.config, employees, statuses, noPreConsent, noDay, zone, true}, {shift});
    // Without a row there is nothing to show, and the form stays as it was: no section, no lock,
    // no redraw.
    if (rows.empty())
        return;
    addSection(rows.front());
    // The new section was built while the flag was still false, so the lock has to follow
    // addSection() for the loop to reach the new section as well.
    if (m_mode == FormDataMode::edit && !m_employeesLocked) {
        // Once a shift was added while editing, the owners of the shifts stay as they are.
        m_employeesLocked = true;
        for (ShiftSection *s : m_sections)
            s->lockEmployee();
    }
    updateList();
}

void ShiftEditorViewModel::updateList()
{
    // The spinner over the form while the list follows; it goes once the list has been drawn anew.
    m_updatingList = true;
    Q_EMIT stateChanged();
    Q_EMIT sectionsChanged();
    // Posted and not called directly, so that it runs after the signals above have been handled.
    // Clearing the flag in this call would take the spinner away before it could be drawn.
    toThreadOf(this).post([this] {
        m_updatingList = false;
        Q_EMIT stateChanged();
    });
}

// Only asks; the list changes once the manager confirms. The button captures the number and not
// the section, so deleteShift() looks it up again and does nothing if the section has gone or a
// save has begun while the alert was open.
void ShiftEditorViewModel::askDeleteShift(int number)
{
    if (!section(number) || m_state != State::Idle)
        return;
    m_alerts.present(
        {localized("Delete the shift?"), localized("Changes will be applied only after you tap the \"Save\" button"),
            {{localized("Delete"), AlertButton::Style::destructive, [this, number] { deleteShift(number); }},
                {localized("Cancel"), AlertButton::Style::cancel, {}}},
            {}, u"shiftDeleteConfirm"_s});
}

// Takes a shift out of the form. A saved one is also noted in m_deletedItems so that the save
// removes it; a new one, with shiftID 0, simply disappears. Deleting saved shift 57 and then a new
// shift leaves just 57 in m_deletedItems.
void ShiftEditorViewModel::deleteShift(int number)
{
    ShiftSection *s = section(number);
    if (!s || m_state != State::Idle)
        return;
    const RosterShiftViewModel row = s->shiftVM();
    if (row.shiftDTO->shiftID != 0) {
        m_deletedItems.push_back(row);
        // The row must leave m_originalState too, or the overlap test and the merged state would
        // still count the removed shift. A shift that is not found there needs no more than the
        // note in m_deletedItems.
        const auto original = std::find_if(m_originalState.begin(), m_originalState.end(),
            [&row](const RosterShiftViewModel &r) { return r.shiftDTO->shiftID == row.shiftDTO->shiftID; });
        if (original != m_originalState.end())
            m_originalState.erase(original);
    }
    // Out of the list first, so that nothing finds the section any more, and destroyed only when
    // control is back in the event loop, since the call may have begun in the section's own view.
    m_sections.removeOne(s);
    s->deleteLater();
    updateList();
}

// Opens the chooser for one section, if that section lets its employee be changed and no save is
// running. The weekday stays empty when no date is selected.
void ShiftEditorViewModel::openEmployeeChooser(int number)
{
    ShiftSection *s = section(number);
    if (!s || !s->canChooseEmployee() || m_state != State::Idle)
        return;
    const RosterModel &model = *m_deps.model;
    std::optional<int> weekday;
    if (const auto date = model.selectedDate())
        weekday = clientDayNumberOfWeek(*date, model.clientTimeZoneName());
    // Wellness marks for a user who sees them (employee permission 400) in a store that runs the survey.
    const std::optional<ClientSettingsDTO> settings = m_deps.auth->settings();
    const bool showsWellness
        = m_deps.auth->hasEmployeePermission(KV_PERM::rosterAccess) && settings && settings->showCovid19Survey();
    m_chooser = std::make_unique<EmployeeChooser>(s->employeeChoices(), localized("Select an employee"), weekday,
        model.data().availabilityEmpMapping, model.data().requiredEmployees, showsWellness);
    // Turns null if the section is destroyed while the chooser is open; a choice made then only
    // closes the chooser.
    const QPointer<ShiftSection> target(s);
    connect(m_chooser.get(), &EmployeeChooser::chosen, this, [this, target](const EmployeeDTOPtr &employee) {
        if (target)
            target->chooseEmployee(employee);
        closeEmployeeChooser();
    });
    connect(m_chooser.get(), &EmployeeChooser::cancelled, this, &ShiftEditorViewModel::closeEmployeeChooser);
    Q_EMIT chooserChanged();
}

// Reached from the chooser's own signals, so the chooser must not be destroyed on the spot:
// release() clears the member at once, and deleteLater() ends the object after its signal has
// returned. Views that react to chooserChanged() already find no chooser. A second call does
// nothing.
void ShiftEditorViewModel::closeEmployeeChooser()
{
    if (!m_chooser)
        return;
    m_chooser.release()->deleteLater();
    Q_EMIT chooserChanged();
}

void ShiftEditorViewModel::openNote(int number)
{
    ShiftSection *s = section(number);
    if (!s || m_state != State::Idle)
        return;
    // Keeps the difference between no note and an empty one, which the editor is not told. A note
    // "Late" that is cleared is reported as empty text because `before` is set; no note and no
    // typing reports nothing.
    const std::optional<QString> before = s->note();
    m_noteEditor = std::make_unique<ShiftNoteEditor>(before.value_or(QString()), s->employeeName());
    const QPointer<ShiftSection> target(s);
    // The lambda must not own the editor, which m_noteEditor holds, so it watches it through a
    // pointer that turns null with it.
    const QPointer<ShiftNoteEditor> editor(m_noteEditor.get());
    connect(m_noteEditor.get(), &ShiftNoteEditor::saved, this, [this, target, editor, before](const QString &note) {
        // Opened without a note and nothing typed: there is nothing to report. A text typed and cleared
        // again is an empty note, which the row reports and shows as "None".
        if (target && (before || (editor && editor->typed())))
            target->setNote(note);
        closeNote();
    });
    connect(m_noteEditor.get(), &ShiftNoteEditor::closed, this, &ShiftEditorViewModel::closeNote);
    Q_EMIT noteEditorChanged();
}

// Ends the editor in the same way as closeEmployeeChooser() ends the chooser, and for the same
// reason: both ways here start in a signal of the editor.
void ShiftEditorViewModel::closeNote()
{
    if (!m_noteEditor)
        return;
    m_noteEditor.release()->deleteLater();
    Q_EMIT noteEditorChanged();
}

// Leaves the form without saving and reports closed(false), where closeAfterWrite() reports
// closed(true). It does nothing while the form is busy or already closed, so a save under way is
// not cut off and the signal is not repeated.
void ShiftEditorViewModel::cancel()
{
    if (m_state == State::Closed || busy())
        return;
    setState(State::Closed);
    Q_EMIT closed(false);
}

// ---------------------------------------------------------------- saving

void ShiftEditorViewModel::save()
{
    // A save starts from Idle only, so a second tap during a running save, or while a question is
    // open, has no effect.
    if (m_state != State::Idle)
        return;
    // A shift the manager has not finished is never left out of the save without a word.
    for (const ShiftSection *s : m_sections)
        if (const QString missing = s->missingText(); !missing.isEmpty()) {
            // One message at a time: the first section with something missing ends the attempt,
            // and the next one is named when the manager tries again.
            showAlert(localized("Error"), missing);
            return;
        }
    const std::vector<RosterShiftViewModel> sectionValues = values();
    // This test needs no request and sees just what the form knows. reassign() and batch() test
    // again with the related shifts they have loaded.
    if (shiftform::overlapsWithin(sectionValues, m_originalState)) {
        showError(std::make_exception_ptr(RosterModelError::overlaps({}, {})));
        return;
    }
    const auto date = m_deps.model->selectedDate();
    if (!m_employee || !date)
        return;
    // The state that is saved reaches beyond the form's own rows: it also takes in rows of
    // m_originalState that the form does not show. batch() tells the two apart again by shiftID.
    const auto state = shiftform::fullState(sectionValues, m_originalState);
    auto checks = minorRuleChecks(state, *date);
    // Set before the step starts, so that another save() is already turned away while the first
    // request is waiting.
    setState(State::Checking);
    runStep([this, state, checks = std::move(checks), date] { return checkAndSave(state, checks, m_employee, *date); });
}

// Sorts the rows into one group for each person who has an enabled minor rule. House rows and rows
// without an employee are passed over. Rows of employees 7, 9 and 7, with a rule for 7 only, give
// one check that holds two rows.
std::vector<ShiftEditorViewModel::MinorRuleCheck> ShiftEditorViewModel::minorRuleChecks(
    const std::vector<RosterShiftViewModel> &state, Instant date) const
{
    // Each shift is held to the rule of the employee who will work it: the form's own employee, or the one
    // a shift was moved to.
    std::vector<MinorRuleCheck> checks;
    const std::vector<MinorRuleDTO> rules = m_deps.auth->minorRules();
    for (const RosterShiftViewModel &row : state) {
        if (row.shiftDTO->house || !row.employee)
            continue;
        const std::int64_t owner = row.employee->id;
        auto check = std::find_if(checks.begin(), checks.end(), [owner](const auto &c) { return c.ownerId == owner; });
        if (check == checks.end()) {
            // The rule depends on the owner's age for this date and on the rules of the account.
            // An owner without one gets no entry, and those rows then need no request in
            // checkAndSave().
            const auto rule = shiftform::enabledMinorRule(m_deps.model->ageAtWorkWeekStart(*row.employee, date), rules);
            if (!rule)
                continue;
            checks.push_back({owner, *rule, {}});
            // push_back() may have moved the vector's storage, which would leave the old iterator
            // invalid, so it is taken anew from the end.
            check = checks.end() - 1;
        }
        check->rows.push_back(row);
    }
    return checks;
}

// First part of a save. The groups are checked one after the other, and the first failed request
// or broken rule ends the save before anything is written. After that the rows decide the way on:
// if at least one has changed hands, reassign() takes over, otherwise plainSave().
QCoro::Task<void> ShiftEditorViewModel::checkAndSave(std::vector<RosterShiftViewModel> state,
    std::vector<MinorRuleCheck> minorChecks, EmployeeDTOPtr employee, Instant date)
{
    for (const MinorRuleCheck &minor : minorChecks) {
        auto check = m_deps.model->loadMinorRulesViolations(editorShifts(minor.rows));
        const auto records = co_await m_request.attempt(std::move(check));
        // No value means the request has failed and its error has been shown; what is left to do
        // here is to make the form idle again. The same pattern follows each attempt() of this
        // kind below.
        if (!records) {
            setState(State::Idle);
            co_return;
        }
        // A record whose shift breaks nothing is no violation.
        const QStringList messages = savewarnings::violationMessages(*records, minor.rule);
        const bool broken = std::any_of(
            records->begin(), records->end(), [](const ViolatedRulesDTO &r) { return !r.violatedRules.empty(); });
        if (broken) {
            setState(State::Violations);
            // setState() has already signalled, with the messages not yet in place, so
            // stateChanged() goes out once more for the views to read the text.
            m_violations = messages;
            Q_EMIT stateChanged();
            co_return;
        }
    }
    const auto reassigned = shiftform::reassignedRows(state, employee->id);
    if (reassigned.empty()) {
        auto saving = plainSave(std::move(state), employee, date);
        co_await std::move(saving);
    } else {
        auto saving = reassign(std::move(state), reassigned, employee, date);
        co_await std::move(saving);
    }
}

// The save when no shift changes hands. The related shifts are required, and failing to load them
// ends the save. Costs and predictability pay only feed the warnings, so the save goes on without
// them.
QCoro::Task<void> ShiftEditorViewModel::plainSave(
    std::vector<RosterShiftViewModel> state, EmployeeDTOPtr employee, Instant date)
{
    RosterModel *model = m_deps.model.get();
    // A reference of its own keeps the model alive across the awaits below, which the raw pointer
    // would not do.
    const std::shared_ptr<RosterModel> keep = m_deps.model;
    auto loading = model->loadRelatedShifts(employee->id, date);
    const auto related = co_await m_request.attempt(std::move(loading));
    if (!related) {
        setState(State::Idle);
        co_return;
    }
    const QString zone = model->clientTimeZoneName();
    const Calendar cal = clientCalendar(zone);
    const DateFormatter dayFmt = editorDayFormat(zone);
    // The days on either side are found with the calendar of the store's zone. If a step cannot be
    // made, its day string is empty.
    const auto prev = cal.adding(CalendarComponent::day, -1, date);
    const auto next = cal.adding(CalendarComponent::day, 1, date);
    const RelatedShifts around = groupRelatedShifts(*related, prev ? dayFmt.string(*prev) : QString(),
        dayFmt.string(date), next ? dayFmt.string(*next) : QString());

    // The week's costs with the edit; a failure only leaves the figures out.
    std::optional<std::vector<RosterShiftViewModel>> costInput;
    std::vector<RosterShiftViewModel> own;
    std::copy_if(state.begin(), state.end(), std::back_inserter(own), [](const auto &r) { return !r.shiftDTO->house; });
    // The costs need the whole week: the edited rows from the state, plus the employee's loaded
    // rows on the week's other days. Loaded rows of the selected day are left out, or that day
    // would count twice. When Tuesday is edited, Tuesday comes from the state and Monday from the
    // loaded week. With house rows only, or no selected day, the input stays empty.
    if (!own.empty() && model->selectedDateString()) {
        costInput = own;
        for (const RosterShiftViewModel &row : model->data().weekRosterShifts)
            if (row.shiftDTO->ownerID == employee->id && row.shiftDTO->startDate != *model->selectedDateString())
                costInput->push_back(row);
    }
    using Costs = std::optional<std::vector<ShiftDTOPtr>>;
    // settle() puts an empty result in place of a failure, so a failed costing does not end the
    // save, and the result can be unwrapped at once instead of being tested like the related
    // shifts above.
    auto costing = m_request.attempt(settle(model->updatedShiftCost(costInput, employee), Costs()));
    const Costs costState = *co_await std::move(costing);
    auto deletedCosting = m_request.attempt(settle(model->updatedShiftCost(m_deletedItems, employee), Costs()));
    const Costs deletedCost = *co_await std::move(deletedCosting);
    using Pay = std::optional<std::vector<PredictabilityPayDTO>>;
    // Comes last because it is worked out from both costs above, either of which may be empty.
    auto paying = m_request.attempt(settle(model->predictabilityPay(costState, state, deletedCost, employee), Pay()));
    const Pay pay = *co_await std::move(paying);

    // Filled by position: new state, removals, shifts known to the server, employee, day, the good
    // faith estimate flag and the reason, which is not known before the wizard has been answered.
    // The state is copied because the warnings need it too.
    Pending pending{state, m_deletedItems, *related, employee, date,
        shiftform::gfeViolation(costState, state, employee->id), std::nullopt};
    // Only what this road alone knows is filled in here; warnOrProcess() adds the rest from the
    // model and the session.
    SaveWarningInput input;
    input.deleted = m_deletedItems;
    input.justEdited = state;
    input.previousDayShifts = around.prevDayShifts;
    input.nextDayShifts = around.nextDayShifts;
    input.employeeId = employee->id;
    input.updatedCostWeekState = costState;
    input.predictabilityPay = pay;
    auto warning = warnOrProcess(std::move(pending), std::move(input));
    co_await std::move(warning);
}

// The save when at least one shift goes to another employee. Each new owner is loaded, costed and
// tested for overlaps in turn, and the warnings of them all are shown in one wizard. Unlike in
// plainSave(), a failed costing ends the save, and the estimate flag is passed on as false, so
// that question is not asked.
QCoro::Task<void> ShiftEditorViewModel::reassign(std::vector<RosterShiftViewModel> state,
    std::vector<RosterShiftViewModel> reassigned, EmployeeDTOPtr employee, Instant date)
{
    RosterModel *model = m_deps.model.get();
    const std::shared_ptr<RosterModel> keep = m_deps.model;
    const QString zone = model->clientTimeZoneName();
    const Calendar cal = clientCalendar(zone);
    const DateFormatter dayFmt = editorDayFormat(zone);
    const auto prev = cal.adding(CalendarComponent::day, -1, date);
    const auto next = cal.adding(CalendarComponent::day, 1, date);

    std::vector<RosterShiftViewModel> serverState;
    std::vector<WarningPage> pages;
    std::optional<std::vector<RelatedShifts>> neighbours;
    // Each new owner is checked against that owner's own shifts.
    for (const std::int64_t ownerId : shiftform::newOwners(reassigned)) {
        const auto &employees = model->data().employees;
        const EmployeeDTOPtr owner = employees ? employeeById(*employees, ownerId) : nullptr;
        if (!owner) {
            setState(State::Idle);
            co_return;
        }
        auto loading = model->loadRelatedShifts(ownerId, date);
        const auto related = co_await m_request.attempt(std::move(loading));
        if (!related) {
            setState(State::Idle);
            co_return;
        }
        std::optional<std::vector<RosterShiftViewModel>> costInput;
        std::vector<RosterShiftViewModel> own;
        std::copy_if(
            state.begin(), state.end(), std::back_inserter(own), [](const auto &r) { return !r.shiftDTO->house; });
        if (!own.empty() && model->selectedDateString()) {
            // Built as in plainSave(), except that the week's other days are those of the new
            // owner.
            costInput = own;
            for (const RosterShiftViewModel &row : model->data().weekRosterShifts)
                if (row.shiftDTO->ownerID == ownerId && row.shiftDTO->startDate != *model->selectedDateString())
                    costInput->push_back(row);
        }
        auto costing = model->updatedShiftCost(costInput, owner);
        const auto cost = co_await m_request.attempt(std::move(costing));
        if (!cost) {
            setState(State::Idle);
            co_return;
        }
        // Only the rows that go to this owner are held against this owner's shifts; rows of
        // somebody else at the same hour are no clash.
        std::vector<RosterShiftViewModel> ownersRows;
        std::copy_if(reassigned.begin(), reassigned.end(), std::back_inserter(ownersRows),
            [ownerId](const auto &r) { return r.shiftDTO->ownerID == ownerId; });
        // An overlap fails the save: the request shows it and the form is idle again.
        (void)model->checkForOverlaps(ownersRows, *related, date);
        const RelatedShifts around = groupRelatedShifts(*related, prev ? dayFmt.string(*prev) : QString(),
            dayFmt.string(date), next ? dayFmt.string(*next) : QString());
        SaveWarningInput input;
        input.deleted = m_deletedItems;
        input.justEdited = state;
        input.previousDayShifts = around.prevDayShifts;
        input.nextDayShifts = around.nextDayShifts;
        input.employeeId = employee->id;
        input.updatedCostWeekState = *cost;
        input.justCreatedShiftsIDs = model->justCreatedShiftsIDs();
        input.specialPay = model->data().specialPay;
        input.noticePeriod = model->noticePeriod();
        input.reasonCodes = model->data().shiftEditReasonCodes;
        input.clientTimeZoneName = zone;
        input.now = m_deps.environment->now();
        // Captures auth itself and not this object, so the function can be called without the
        // form.
        input.workWeekStart = [auth = m_deps.auth](Instant at) { return auth->workWeekStart(at); };
        // Pages are merged by kind and the first of a kind stays, so the wizard does not show a
        // kind twice. If the first owner gives kinds A and B and the second B and C, the wizard
        // shows A, B and C, with B as worked out for the first owner.
        for (const WarningPage &page : savewarnings::pages(input))
            if (std::none_of(pages.begin(), pages.end(), [&page](const WarningPage &p) { return p.kind == page.kind; }))
                pages.push_back(page);
        // Collects the related shifts of all new owners, since the consent check and the last
        // overlap test look at the save as a whole.
        serverState.insert(serverState.end(), related->begin(), related->end());
    }
    Pending pending{state, m_deletedItems, serverState, employee, date, false, std::nullopt};
    if (!pages.empty()) {
        std::vector<ShiftEditReasonCodePtr> codes
            = model->data().shiftEditReasonCodes.value_or(std::vector<ShiftEditReasonCodePtr>{});
        // Parked before the wizard can answer: onWizardCompleted() does nothing without m_pending.
        m_pending = std::move(pending);
        m_wizard = std::make_unique<WarningsWizard>(std::move(pages), std::move(codes));
        connect(m_wizard.get(), &WarningsWizard::completed, this, &ShiftEditorViewModel::onWizardCompleted);
        connect(m_wizard.get(), &WarningsWizard::cancelled, this, [this] { setState(State::Idle); });
        // The wizard is complete by now, so a view that reacts to the Warnings state finds it.
        m_state = State::Warnings;
        Q_EMIT stateChanged();
        co_return;
    }
    auto processing = process(std::move(pending));
    co_await std::move(processing);
}

// Completes the warning input, then either parks the save behind the wizard or goes straight on to
// process(). An empty list of pages means that there is nothing to ask.
QCoro::Task<void> ShiftEditorViewModel::warnOrProcess(Pending pending, SaveWarningInput input)
{
    const RosterModel &model = *m_deps.model;
    input.justCreatedShiftsIDs = model.justCreatedShiftsIDs();
    input.specialPay = model.data().specialPay;
    input.noticePeriod = model.noticePeriod();
    input.reasonCodes = model.data().shiftEditReasonCodes;
    input.clientTimeZoneName = model.clientTimeZoneName();
    input.now = m_deps.environment->now();
    input.workWeekStart = [auth = m_deps.auth](Instant at) { return auth->workWeekStart(at); };
    std::vector<WarningPage> pages = savewarnings::pages(input);
    if (!pages.empty()) {
        m_pending = std::move(pending);
        m_wizard = std::make_unique<WarningsWizard>(
            std::move(pages), model.data().shiftEditReasonCodes.value_or(std::vector<ShiftEditReasonCodePtr>{}));
        connect(m_wizard.get(), &WarningsWizard::completed, this, &ShiftEditorViewModel::onWizardCompleted);
        // Cancelled by its button or by dismissing the sheet: the form is idle again with its edits.
        connect(m_wizard.get(), &WarningsWizard::cancelled, this, [this] { setState(State::Idle); });
        m_state = State::Warnings;
        Q_EMIT stateChanged();
        co_return;
    }
    auto processing = process(std::move(pending));
    co_await std::move(processing);
}

// Takes the parked save up again after the wizard. m_pending is emptied first, so a repeated
// signal finds nothing to save, and the change to Checking then retires the wizard that sent the
// signal. Without a reason the text, type and code are passed on as empty values.
void ShiftEditorViewModel::onWizardCompleted(std::optional<ShiftEditReasonDTO> reason)
{
    if (!m_pending || m_state != State::Warnings)
        return;
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    // The reason goes on copies: the roster's own records stay as loaded if the save goes no further.
    const std::optional<QString> text = reason ? std::optional(reason->reason) : std::nullopt;
    const std::optional<EditReasonType> type = reason ? std::optional(reason->reasonType) : std::nullopt;
    const std::optional<QString> code = reason ? reason->reasonCode : std::nullopt;
    pending.newState = shiftform::withReason(pending.newState, text, type, code);
    pending.deleted = shiftform::withReason(pending.deleted, text, type, code);
    pending.reason = std::move(reason);
    setState(State::Checking);
    runStep([this, pending] { return process(pending); });
}

// Chooses how the save is written; the first match wins. A house shift at the head of the original
// rows, with no removals, goes to houseRoad(); removals that begin with a house shift go to
// deleteSeries(); a state without own shifts for an employee with id 0 goes to houseRoad() too.
// The rest go on to the estimate question, if it is flagged, and then to consent. The first two
// tests look at the first row only.
QCoro::Task<void> ShiftEditorViewModel::process(Pending pending)
{
    if (!m_originalState.empty() && m_originalState.front().shiftDTO->house && pending.deleted.empty()) {
        auto road = houseRoad(std::move(pending));
        co_await std::move(road);
        co_return;
    }
    if (!pending.deleted.empty() && pending.deleted.front().shiftDTO->house) {
        auto road = deleteSeries(std::move(pending));
        co_await std::move(road);
        co_return;
    }
    const bool ownShifts = std::any_of(
        pending.newState.begin(), pending.newState.end(), [](const auto &r) { return !r.shiftDTO->house; });
    if (!ownShifts && pending.employee->id == 0) {
        auto road = houseRoad(std::move(pending));
        co_await std::move(road);
        co_return;
    }
    // Waits for proceedWithScheduling() or dismissGoodFaithEstimate(). The coroutine ends here and
    // does not stay suspended while the question is open.
    if (pending.gfeViolation) {
        m_pending = std::move(pending);
        setState(State::GoodFaithEstimate);
        co_return;
    }
    auto checking = consentCheck(std::move(pending));
    co_await std::move(checking);
}

// Writes house shifts through create() or update() in place of the batch, without the estimate or
// consent steps. Create mode sends the whole new state; edit mode sends a single pair, the first
// new row against the first original one.
QCoro::Task<void> ShiftEditorViewModel::houseRoad(Pending pending)
{
    setState(State::Writing);
    if (m_mode == FormDataMode::create) {
        auto creating = m_deps.model->create(editorShifts(pending.newState), pending.date);
        if (!co_await m_request.attempt(std::move(creating))) {
            setState(State::Idle);
            co_return;
        }
    } else if (m_mode == FormDataMode::edit && !pending.newState.empty() && !m_originalState.empty()) {
        auto updating
            = m_deps.model->update(pending.newState.front().shiftDTO, m_originalState.front().shiftDTO, pending.date);
        if (!co_await m_request.attempt(std::move(updating))) {
            setState(State::Idle);
            co_return;
        }
    } else {
        // Nothing to create or compare against: nothing is written and the form is idle again.
        setState(State::Idle);
        co_return;
    }
    auto closing = closeAfterWrite();
    co_await std::move(closing);
}

// Deletes the rows one by one, each after the one before has gone through, so that `done` is exact
// when a delete fails. If the third of five fails, two have gone: they leave m_deletedItems, the
// alert says 2 of 5, and the last three stay for the next save. Erasing from the front works
// because the pending removals follow the order of m_deletedItems.
QCoro::Task<void> ShiftEditorViewModel::deleteSeries(Pending pending)
{
    setState(State::Writing);
    const std::size_t total = pending.deleted.size();
    std::size_t done = 0;
    for (const RosterShiftViewModel &row : pending.deleted) {
        // settled() hands the failure back as part of the result. Otherwise the request would show
        // it at once, before the list is corrected and the count is told.
        auto deleting
            = m_request.attempt(settled(editorWentThrough(m_deps.model->delete_(row.shiftDTO, pending.date))));
        const Settled<bool> outcome = *co_await std::move(deleting);
        if (outcome.error) {
            // What went stays gone: it is no longer among the removals a retry would send.
            m_deletedItems.erase(m_deletedItems.begin(), m_deletedItems.begin() + std::ptrdiff_t(done));
            if (done > 0) {
                QString message = localized("%1 of %2 shifts were deleted; the others were not.");
                showAlert(localized("Error"), message.arg(done).arg(total));
            }
            // The failure ends the save: the request shows it after the count, with the form idle again.
            std::rethrow_exception(outcome.error);
        }
        ++done;
    }
    m_deletedItems.clear();
    // The other edits of the day are written too, not dropped.
    pending.deleted.clear();
    // Something is left to write if a row is new or equals no row of m_originalState. Deleted rows
    // left that list in deleteShift(), so a day on which shifts were only removed has nothing left
    // and the form closes.
    const bool more = !pending.newState.empty()
        && std::any_of(pending.newState.begin(), pending.newState.end(), [this](const RosterShiftViewModel &row) {
               return row.shiftDTO->shiftID == 0
                   || std::none_of(m_originalState.begin(), m_originalState.end(),
                       [&row](const RosterShiftViewModel &o) { return o == row; });
           });
    if (more) {
        // With the removals cleared, process() cannot come back here, so this happens at most once
        // in a save.
        auto rest = process(std::move(pending));
        co_await std::move(rest);
        co_return;
    }
    auto closing = closeAfterWrite();
    co_await std::move(closing);
}

// Asks which of the changes need consent, if the account requires it, from the new, removed and
// server-side shifts together. When nothing has to be asked, the save goes straight on to batch();
// otherwise it is parked for requestConsent() or dismissConsent().
QCoro::Task<void> ShiftEditorViewModel::consentCheck(Pending pending)
{
    if (!m_deps.auth->consentRequiredEnabled()) {
        auto writing = batch(std::move(pending));
        co_await std::move(writing);
        co_return;
    }
    setState(State::Checking);
    auto asking = m_deps.model->checkShiftsConsentViolations(
        editorShifts(pending.newState), editorShifts(pending.deleted), editorShifts(pending.serverState));
    const auto records = co_await m_request.attempt(std::move(asking));
    if (!records) {
        setState(State::Idle);
        co_return;
    }
    const auto type = ShiftConsentService().resolve(*records);
    if (!type) {
        auto writing = batch(std::move(pending));
        co_await std::move(writing);
        co_return;
    }
    m_pending = std::move(pending);
    // Type and count are both set before the signal, because consentText() and consentEmphasis()
    // read them when the views react.
    m_state = State::Consent;
    m_consent = type;
    // Only records that require consent are counted: four records with three of them marked give
    // 3.
    m_consentCount = int(
        std::count_if(records->begin(), records->end(), [](const ShiftConsentDTO &c) { return c.consentRequired; }));
    Q_EMIT stateChanged();
}

// Makes the last overlap test and then writes additions, edits and removals in a single call.
// Nothing has been sent when the test fails.
QCoro::Task<void> ShiftEditorViewModel::batch(Pending pending)
{
    setState(State::Writing);
    // Shifts that this save removes cannot clash any more. Deleting 9:00 to 12:00 and adding 10:00
    // to 14:00 in one save is therefore no overlap.
    std::vector<RosterShiftViewModel> existing;
    std::copy_if(pending.serverState.begin(), pending.serverState.end(), std::back_inserter(existing),
        [&pending](const RosterShiftViewModel &row) {
            return std::none_of(pending.deleted.begin(), pending.deleted.end(),
                [&row](const RosterShiftViewModel &d) { return d == row; });
        });
    // Shifts clash only with shifts of the same person: after a reassignment the day's other shifts of
    // the original owner are not held against the new owner's.
    QSet<std::int64_t> owners;
    for (const RosterShiftViewModel &row : existing)
        owners.insert(row.shiftDTO->ownerID);
    std::vector<RosterShiftViewModel> comparable;
    std::copy_if(pending.newState.begin(), pending.newState.end(), std::back_inserter(comparable),
        [&owners](const RosterShiftViewModel &row) { return owners.contains(row.shiftDTO->ownerID); });
    std::vector<RosterShiftViewModel> rows = pending.newState;
    // An overlap fails the save: the request shows it and the form is idle again.
    (void)m_deps.model->checkForOverlaps(comparable, existing, pending.date);
    // The server writes what is marked: new shifts as added, the form's saved shifts as edited; the day's
    // other shifts go unmarked, as they are.
    std::vector<ShiftDTOPtr> marked;
    // Used only to learn which ids are in the form; the data that is written comes from the
    // pending state.
    const std::vector<RosterShiftViewModel> edited = values();
    for (const RosterShiftViewModel &row : rows) {
        // The mark goes on a copy, because the record is shared with the rows that the form still
        // shows if the write fails.
        auto copy = std::make_shared<ShiftDTO>(*row.shiftDTO);
        const bool fromForm = std::any_of(edited.begin(), edited.end(),
            [&row](const RosterShiftViewModel &value) { return value.shiftDTO->shiftID == row.shiftDTO->shiftID; });
        // New shifts share the id 0, so that case has to come first. A saved shift in the form is
        // marked as edited whether or not its values have changed.
        if (copy->shiftID == 0)
            copy->operationId = OperationStatusId::added;
        else if (fromForm)
            copy->operationId = OperationStatusId::edited;
        marked.push_back(std::move(copy));
    }
    // Stays null when the wizard was not shown or gave no reason.
    ShiftEditReasonDTOPtr reason;
    if (pending.reason)
        reason = std::make_shared<const ShiftEditReasonDTO>(*pending.reason);
    auto writing = m_deps.model->batchUpdate(editorShifts(pending.serverState), std::move(marked),
        editorShifts(pending.deleted), pending.employee->id, pending.date, reason);
    if (!co_await m_request.attempt(std::move(writing))) {
        setState(State::Idle);
        co_return;
    }
    auto closing = closeAfterWrite();
    co_await std::move(closing);
}

QCoro::Task<void> ShiftEditorViewModel::closeAfterWrite()
{
    // The write is done: from here the form closes whatever the reload brings, so nothing is written twice.
    setState(State::Closed);
    const std::shared_ptr<RosterModel> model = m_deps.model;
    // A failed reload becomes false and is not treated as a failed save, so the manager reads that
    // the shifts were saved. closed(true) follows in both cases.
    auto reloading = m_request.attempt(
        settle(editorWentThrough(model->loadRosterData(RefreshPolicy::reload, model->selectedDate())), false));
    if (!*co_await std::move(reloading))
        showAlert(localized("Error"), localized("The shifts were saved, but the roster could not be reloaded."));
    Q_EMIT closed(true);
}

// ---------------------------------------------------------------- page answers

void ShiftEditorViewModel::dismissViolations()
{
    // Back to the form with the edits kept; setState() clears the messages. In another state the
    // call is ignored.
    if (m_state == State::Violations)
        setState(State::Idle);
}

// The manager accepts the estimate. The save goes on at consentCheck() and not at process(), which
// would find the flag still set and ask the same question again.
void ShiftEditorViewModel::proceedWithScheduling()
{
    if (m_state != State::GoodFaithEstimate || !m_pending)
        return;
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    setState(State::Checking);
    runStep([this, pending] { return consentCheck(pending); });
}

// Gives up the parked save. The edits are still in the sections, so the next save() runs the
// checks from the start.
void ShiftEditorViewModel::dismissGoodFaithEstimate()
{
    if (m_state != State::GoodFaithEstimate)
        return;
    m_pending.reset();
    setState(State::Idle);
}

// The question has been answered, so the save goes straight to batch(); another consentCheck()
// would only ask again. The change to Writing also drops the consent text.
void ShiftEditorViewModel::requestConsent()
{
    if (m_state != State::Consent || !m_pending)
        return;
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    setState(State::Writing);
    runStep([this, pending] { return batch(pending); });
}

// Like dismissGoodFaithEstimate(), gives up the parked save but not the edits.
void ShiftEditorViewModel::dismissConsent()
{
    if (m_state != State::Consent)
        return;
    m_pending.reset();
    setState(State::Idle);
}

} // namespace kv
