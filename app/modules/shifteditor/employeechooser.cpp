/*
 * Builds the list from which someone is picked for a shift and answers the pick. The constructor
 * and each changed search text run the same rebuild, which filters the candidates, sorts them into
 * three availability groups and replaces the whole row model. A pick comes back as an employee id,
 * is looked up among the candidates again, and ends either in an alert on the chooser's own
 * presenter or in the chosen signal. Candidates, availability and weekday stay fixed after
 * construction, so the search text is the one input that changes the rows.
 */
#include "employeechooser.h"

#include "roster/availabilityinversion.h"
#include "roster/configlookups.h"

#include "dto/calendar/weekday.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** A range's "HH:mm" as the user reads times ("9:00 AM"); a text that does not read stays as sent. */
QString chooserRangeTime(const QString &time)
{
    // The pattern wants two digits for hours and minutes: "13:30" becomes "1:30 PM", while "9:00"
    // does not parse and is returned as it came. The C locale keeps AM and PM the same whatever
    // the user's language.
    const QTime read = QTime::fromString(time, u"HH:mm"_s);
    return read.isValid() ? QLocale::c().toString(read, u"h:mm AP"_s) : time;
}

/** The first approved entry decides; none (or none approved) is available all day. */
const AvailabilityEntryDTO *chooserApprovedEntry(
    const EmployeeChooser::Availability &availability, std::int64_t employeeId)
{
    // The returned pointer refers into the caller's map, so it holds only while that map is left
    // unchanged.
    const auto found = availability.find(employeeId);
    if (found == availability.end())
        return nullptr;
    for (const AvailabilityEntryDTO &entry : found->second)
        if (entry.approvalStatus == EffectiveDayStatus::approved)
            return &entry;
    return nullptr;
}

} // namespace

// The rows are built last because rebuild reads the members set above; the search is still empty
// then, so the first list holds each non-null candidate.
EmployeeChooser::EmployeeChooser(std::vector<EmployeeDTOPtr> candidates, QString title, std::optional<int> weekday,
    Availability availability, std::optional<RosterRequiredEmployees> required, bool showsWellness, QObject *parent)
    : QObject(parent)
    , m_candidates(std::move(candidates))
    , m_title(std::move(title))
    , m_weekday(weekday)
    , m_availability(std::move(availability))
    , m_required(std::move(required))
    , m_showsWellness(showsWellness)
{
    rebuild();
}

EmployeeChooser::~EmployeeChooser() = default;

void EmployeeChooser::setSearchText(const QString &text)
{
    // An unchanged text neither signals nor rebuilds.
    if (m_search == text)
        return;
    m_search = text;
    // The signal goes out before the rebuild, so a directly connected slot sees the new text but
    // still the old rows.
    Q_EMIT searchTextChanged();
    rebuild();
}

void EmployeeChooser::rebuild()
{
    // Available all day, partially available, unavailable: the groups in the order they are shown.
    std::array<std::vector<EmployeeDTOPtr>, 3> groups;
    // Without a weekday, or with one that weekDay cannot map, availability is not consulted and
    // everybody lands in the first group.
    const std::optional<WeekDay> day = m_weekday ? weekDay(*m_weekday) : std::nullopt;
    for (const EmployeeDTOPtr &employee : m_candidates) {
        if (!employee)
            continue;
        // Id 0 stands for the house shift, which has no person's name; the search therefore
        // matches its localized label.
        const QString name
            = employee->id == 0 ? localized("House Shift") : employee->firstname + u' ' + employee->lastname;
        if (!m_search.isEmpty() && !name.toLower().contains(m_search.toLower()))
            continue;
        // An employee without an approved entry keeps this default and counts as available all
        // day.
        WeekdayAvailability status = WeekdayAvailability::allDay;
        if (const AvailabilityEntryDTO *entry = chooserApprovedEntry(m_availability, employee->id); entry && day)
            status = availabilityStatus(*entry, *day);
        groups[status == WeekdayAvailability::allDay     ? 0
                : status == WeekdayAvailability::partial ? 1
                                                         : 2]
            .push_back(employee);
    }
    QList<EmployeeChooserRow> rows;
    // Translates a group's position into the status number of its rows: position 0 gives 1
    // (available), 1 gives 2 (partial), 2 gives 0 (unavailable). Both arrays must stay in step
    // with the group order above.
    static constexpr std::array<int, 3> statuses{1, 2, 0};
    static constexpr std::array<const char *, 3> titles{"Available", "Partially Available", "Unavailable"};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty())
            continue;
        // A heading has employee id -1, which makes it not choosable, and its key comes from the
        // status, of which there is one heading at most.
        rows.push_back({EmployeeChooserRow::Heading, localized(titles[g]), statuses[g], false, -1,
            u"heading:"_s + QString::number(statuses[g]), QString()});
        for (const EmployeeDTOPtr &employee : groups[g]) {
            const QString name
                = employee->id == 0 ? localized("House Shift") : employee->firstname + u' ' + employee->lastname;
            rows.push_back({EmployeeChooserRow::Employee, name, statuses[g], employee->isMinor, employee->id,
                u"employee:"_s + QString::number(employee->id),
                m_showsWellness ? wellnessIconName(employee->assignedWellnessStatus) : QString()});
            // Ranges are listed under partially available employees only; in the other groups the
            // employee's line stands alone.
            const AvailabilityEntryDTO *entry = chooserApprovedEntry(m_availability, employee->id);
            if (g != 1 || !entry || !day)
                continue;
            // Counts the ranges shown for this employee, not their position in the entry, so two
            // matching ranges of employee 7 get the keys "range:7:0" and "range:7:1". Ranges of
            // other weekdays use up no number.
            int n = 0;
            for (const AvailabilityRangeEntryDTO &range : entry->ranges)
                if (range.weekDay == *day)
                    rows.push_back({EmployeeChooserRow::Range,
                        localized("available") + u' ' + chooserRangeTime(range.startTime) + u" - "_s
                            + chooserRangeTime(range.endTime),
                        statuses[g], false, employee->id, u"range:%1:%2"_s.arg(employee->id).arg(n++), QString()});
        }
    }
    // Reached both when the search matches nobody and when there were no candidates; the id -1
    // keeps this line from being chosen.
    if (rows.empty())
        rows.push_back(
            {EmployeeChooserRow::Empty, localized("Can not find any employee"), 1, false, -1, u"empty"_s, QString()});
    m_rows.setItems(std::move(rows));
}

void EmployeeChooser::choose(const QString &employeeId)
{
    // A text that does not parse as an id is ignored without an alert.
    if (const auto id = qmlid::parse(employeeId))
        choose(*id);
}

void EmployeeChooser::choose(std::int64_t id)
{
    // The lookup runs over all candidates, not over the rows the search currently shows. An
    // unknown id ends here silently.
    const EmployeeDTOPtr found = employeeById(m_candidates, id);
    if (!found)
        return;
    // The required list blocks the employee whatever group they are in; its source decides which
    // of the two wordings appears.
    if (m_required
        && std::find(m_required->employeeIds.begin(), m_required->employeeIds.end(), id)
            != m_required->employeeIds.end()) {
        const bool gfe = m_required->source == RosterRequiredEmployees::Source::GFE;
        Alert alert;
        alert.title = gfe ? localized("Good Faith Estimate Required") : localized("Regular Schedule Required");
        alert.message = gfe
            ? localized("Employee cannot be scheduled without a GFE unless excluded in the Staff List.")
            : localized("Employee cannot be scheduled without a Regular Schedule unless excluded in the Staff List.");
        alert.buttons.push_back(AlertButton::ok());
        m_alerts.present(std::move(alert));
        // No signal is emitted on a refusal, so the chooser stays usable for another pick.
        return;
    }
    Q_EMIT chosen(found);
}

void EmployeeChooser::cancel()
{
    Q_EMIT cancelled();
}

} // namespace kv
