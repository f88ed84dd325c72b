/*
 * Holds the filter being edited and translates between its stored numbers and the labels and rows
 * a sheet shows. Construction copies the saved model; setters, toggles and select() change that
 * copy and emit filterChanged, on which the bound properties are read again. Names and selection
 * flags are parallel lists in the order of the constructor's vectors, and a row passed to select()
 * is an index into them. done() and cancel() emit a signal and touch neither the model nor the
 * data source, so whoever listens has to call save(). Logging is separate too: the log methods
 * report a click without changing state.
 */
#include "availableshiftsfilterviewmodel.h"

#include "mobilecore/util/analyticslogger.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"

#include <QLocale>
#include <QTime>

#include <algorithm>

namespace kv {

namespace {

constexpr int filterHours = 24;

// Removes the value when present, else appends it, so the list keeps the order in which choices
// were made.
template <class T> void filterToggleId(std::vector<T> &ids, const T &id)
{
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end())
        ids.push_back(id);
    else
        ids.erase(found);
}

QString filterJoined(const QStringList &parts)
{
    return parts.join(QStringLiteral(", "));
}

// Turns an empty text into no value, so a filter left unset is recorded without one instead of as
// a blank.
std::optional<QString> filterValueOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The data source may be null: the edit then starts empty and save() does nothing. It is not owned
// and has to outlive this object, as save() uses it later. The job and schedule pointers must not
// be null, because the lists read through them unchecked.
AvailableShiftsFilterViewModel::AvailableShiftsFilterViewModel(std::vector<std::shared_ptr<const JobDTO>> jobs,
    std::vector<std::shared_ptr<const ScheduleDTO>> schedules, std::vector<QString> locationNames,
    AvailableShiftsFilterDataSourceProtocol *dataSource, bool showEndTimeFilter,
    std::shared_ptr<AnalyticsLoggerProtocol> logger, QObject *parent)
    : QObject(parent)
    , m_jobs(std::move(jobs))
    , m_schedules(std::move(schedules))
    , m_locations(std::move(locationNames))
    , m_dataSource(dataSource)
    , m_showEndTimeFilter(showEndTimeFilter)
    , m_model(dataSource ? dataSource->getFilterModel().value_or(AvailableShiftsFilterModel{})
                         : AvailableShiftsFilterModel{})
    , m_logger(std::move(logger))
{
}

AvailableShiftsFilterViewModel::~AvailableShiftsFilterViewModel() = default;

const QStringList &AvailableShiftsFilterViewModel::hourLabels()
{
    // A label's index is its hour: 0 is "12:00 AM", 13 is "1:00 PM". The fixed locale matters
    // because the setters find a label by its exact text, so it must not vary with the device's
    // language.
    static const QStringList labels = [] {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QStringList out;
        for (int h = 0; h < filterHours; ++h)
            out << english.toString(QTime(h, 0), QStringLiteral("h:mm AP"));
        return out;
    }();
    return labels;
}

int AvailableShiftsFilterViewModel::clampedStart() const
{
    // Limits what is shown, not what is stored: a saved 30 reads as 23 here but stays 30 in the
    // model until a setter or reset() replaces it. The result is a valid index into the labels.
    return std::clamp(m_model.startFromOffset, 0, filterHours - 1);
}

int AvailableShiftsFilterViewModel::clampedEnd() const
{
    // Stops at 23, so the earliest end is 1:00 AM and at least one start remains on offer.
    return std::clamp(m_model.endByOffset, 0, filterHours - 1);
}

QString AvailableShiftsFilterViewModel::startTimeString() const
{
    return hourLabels().at(clampedStart());
}

QString AvailableShiftsFilterViewModel::endTimeString() const
{
    // The end labels run from 1:00 AM to 12:00 AM: offset 0 reads as midnight.
    return hourLabels().at((filterHours - clampedEnd()) % filterHours);
}

void AvailableShiftsFilterViewModel::setStartTimeString(const QString &label)
{
    const qsizetype at = hourLabels().indexOf(label);
    const int offset = at < 0 ? 0 : int(at);
    // Compares with the stored offset, not the clamped one, so choosing "11:00 PM" still replaces
    // an out-of-range 30 by 23. An unchanged value emits nothing.
    if (offset == m_model.startFromOffset)
        return;
    m_model.startFromOffset = offset;
    Q_EMIT filterChanged();
}

void AvailableShiftsFilterViewModel::setEndTimeString(const QString &label)
{
    const qsizetype at = hourLabels().indexOf(label);
    // Position p of the end list (1:00 AM first) is hour p + 1; its offset counts back from midnight.
    const int endPosition = at < 0 ? 0 : int((at + filterHours - 1) % filterHours);
    // For "10:00 PM" the index is 22, the position (22 + 23) % 24 = 21 and the offset 23 - 21 = 2.
    // "12:00 AM" has position 23 and offset 0. An unknown label takes position 0, thus offset 23,
    // the 1:00 AM end.
    const int offset = filterHours - 1 - endPosition;
    if (offset == m_model.endByOffset)
        return;
    m_model.endByOffset = offset;
    Q_EMIT filterChanged();
}

QStringList AvailableShiftsFilterViewModel::availableStartTimeRange() const
{
    // With an end offset of 2 the first 22 labels remain, 12:00 AM to 9:00 PM, the last one an
    // hour before the 10:00 PM end.
    return hourLabels().mid(0, filterHours - clampedEnd());
}

QStringList AvailableShiftsFilterViewModel::availableEndTimeRange() const
{
    // Moves midnight from the front to the back, since as an end it closes the day. A start of 9
    // then drops nine entries and leaves 10:00 AM first; a start of 23 leaves midnight alone.
    QStringList ends = hourLabels().mid(1);
    ends << hourLabels().first();
    return ends.mid(clampedStart());
}

QStringList AvailableShiftsFilterViewModel::jobNames() const
{
    QStringList out;
    for (const auto &job : m_jobs)
        out << job->name;
    return out;
}

// One flag per job, in the order of jobNames(). A saved id that matches no job here sets no flag,
// yet it stays in the model and is saved again unless reset() clears it.
QList<bool> AvailableShiftsFilterViewModel::jobsSelected() const
{
    QList<bool> out;
    for (const auto &job : m_jobs)
        out << (std::ranges::find(m_model.jobIds, job->jobID) != m_model.jobIds.end());
    return out;
}

QStringList AvailableShiftsFilterViewModel::scheduleNames() const
{
    QStringList out;
    for (const auto &schedule : m_schedules)
        out << schedule->name;
    return out;
}

QList<bool> AvailableShiftsFilterViewModel::schedulesSelected() const
{
    QList<bool> out;
    for (const auto &schedule : m_schedules)
        out << (std::ranges::find(m_model.scheduleIds, schedule->scheduleID) != m_model.scheduleIds.end());
    return out;
}

QStringList AvailableShiftsFilterViewModel::locationNames() const
{
    return {m_locations.begin(), m_locations.end()};
}

QList<bool> AvailableShiftsFilterViewModel::locationsSelected() const
{
    QList<bool> out;
    for (const QString &name : m_locations)
        out << (std::ranges::find(m_model.locationNames, name) != m_model.locationNames.end());
    return out;
}

void AvailableShiftsFilterViewModel::togglePreApproved()
{
    m_model.isPreApproved = !m_model.isPreApproved;
    Q_EMIT filterChanged();
}

void AvailableShiftsFilterViewModel::toggleRequiresApproval()
{
    m_model.requiresApproval = !m_model.requiresApproval;
    Q_EMIT filterChanged();
}

void AvailableShiftsFilterViewModel::select(Choice choice, int row)
{
    // A row outside its list returns before the signal, so nothing is announced when nothing
    // changed.
    if (row < 0)
        return;
    const auto index = std::size_t(row);
    switch (choice) {
    case Job:
        if (index >= m_jobs.size())
            return;
        filterToggleId(m_model.jobIds, m_jobs[index]->jobID);
        break;
    case Schedule:
        if (index >= m_schedules.size())
            return;
        filterToggleId(m_model.scheduleIds, m_schedules[index]->scheduleID);
        break;
    case Location:
        if (index >= m_locations.size())
            return;
        // Locations have no id; the name itself is what the model stores.
        filterToggleId(m_model.locationNames, m_locations[index]);
        break;
    }
    Q_EMIT filterChanged();
}

void AvailableShiftsFilterViewModel::save()
{
    if (m_dataSource)
        m_dataSource->save(m_model);
}

void AvailableShiftsFilterViewModel::reset()
{
    // Replaces the whole model, which also drops saved ids and names that have no row to untoggle.
    m_model = AvailableShiftsFilterModel{};
    Q_EMIT filterChanged();
}

void AvailableShiftsFilterViewModel::done()
{
    Q_EMIT finished();
}

void AvailableShiftsFilterViewModel::cancel()
{
    Q_EMIT cancelled();
}

std::map<QString, std::optional<QString>> AvailableShiftsFilterViewModel::doneProperties() const
{
    QStringList type;
    if (m_model.isPreApproved)
        type << QStringLiteral("Pre-approved");
    if (m_model.requiresApproval)
        type << QStringLiteral("Requires approval");
    // Jobs and schedules are listed in configured order, and chosen ids without an entry are left
    // out because they have no name to record.
    QStringList jobs;
    for (const auto &job : m_jobs)
        if (std::ranges::find(m_model.jobIds, job->jobID) != m_model.jobIds.end())
            jobs << job->name;
    QStringList schedules;
    for (const auto &schedule : m_schedules)
        if (std::ranges::find(m_model.scheduleIds, schedule->scheduleID) != m_model.scheduleIds.end())
            schedules << schedule->name;
    // Taken straight from the model, so locations come in the order they were chosen, including
    // saved names that are not among the offered ones.
    const QStringList locations(m_model.locationNames.begin(), m_model.locationNames.end());
    // The time entry has a value even when no limit is set: both offsets at 0 give "12:00 AM,
    // 12:00 AM".
    return {
        {QStringLiteral("Page name"), QStringLiteral("Filter Available Shifts")},
        {QStringLiteral("Button name"), QStringLiteral("Done")},
        {QStringLiteral("Filter by type"), filterValueOrNone(filterJoined(type))},
        {QStringLiteral("Filter by time"), filterJoined({startTimeString(), endTimeString()})},
        {QStringLiteral("Filter by jobs"), filterValueOrNone(filterJoined(jobs))},
        {QStringLiteral("Filter by schedule"), filterValueOrNone(filterJoined(schedules))},
        {QStringLiteral("Filter by locations"), filterValueOrNone(filterJoined(locations))},
    };
}

namespace {

// A click of one of the filter sheet's buttons, with what the button adds.
void logAvailableShiftsFilterClick(
    AnalyticsLoggerProtocol *logger, const QString &button, const std::map<QString, std::optional<QString>> &extra)
{
    if (!logger)
        return;
    AnalyticsEventProperties properties{{AnalyticsProperty::pageName, QStringLiteral("Filter Available Shifts")},
        {AnalyticsProperty::buttonName, button}};
    // Names that match no analytics property are skipped without an error, so a new entry in
    // doneProperties() is logged only if its text maps to one. A match overwrites a value set
    // above.
    for (const auto &[name, value] : extra)
        if (const auto property = analyticsPropertyFromRaw(name))
            properties[*property] = value;
    logger->log(AnalyticsEvent::buttonClicked, properties);
}

} // namespace

void AvailableShiftsFilterViewModel::logCancelAction() const
{
    logAvailableShiftsFilterClick(m_logger.get(), QStringLiteral("Cancel"), {});
}

void AvailableShiftsFilterViewModel::logResetAction() const
{
    // The leading blank is the name the reports already know the button by.
    logAvailableShiftsFilterClick(m_logger.get(), QStringLiteral(" Reset Filters"), {});
}

void AvailableShiftsFilterViewModel::logDoneAction() const
{
    auto properties = doneProperties();
    // The click helper sets page and button itself; removing them here leaves it the one source of
    // both.
    properties.erase(QStringLiteral("Page name"));
    properties.erase(QStringLiteral("Button name"));
    logAvailableShiftsFilterClick(m_logger.get(), QStringLiteral("Done"), properties);
}

} // namespace kv
