/*
 * Flattens one day's roster into the single row list that the phone screen shows. drawDay queries
 * the manager and keeps the result in m_sections and m_shiftsByEmployee; rebuildRows turns these,
 * with the day's notes and the open states, into rows. The toggles change one open state and call
 * rebuildRows alone, so opening a row does not query the shifts again. Rows are identified by
 * their keys, which must therefore come out the same on each rebuild.
 */
#include "olderrosterlistviewcontroller.h"

#include "olderrosternotescontroller.h"
#include "olderrostertexts.h"

#include "rosterdatamanager.h"

#include "dto/schedule/clientdaynote.h"

#include "foundation/localized.h"

#include <algorithm>

namespace kv {

namespace {

/** A contact entry that stands for a value: present, not empty once trimmed, and not the server's "none". */
bool olderRosterUsable(const std::optional<QString> &entry, const QString &none)
{
    if (!entry)
        return false;
    const QString trimmed = entry->trimmed();
    // The entry " No Number " trims to "No Number" and matches "no number" whatever its case, so
    // it counts as absent.
    return !trimmed.isEmpty() && trimmed.compare(none, Qt::CaseInsensitive) != 0;
}

} // namespace

OlderRosterListViewController::OlderRosterListViewController(Dependencies deps, QObject *parent)
    : OlderRosterDay(std::move(deps), parent)
{
}

void OlderRosterListViewController::drawDay()
{
    RosterDataManager &manager = this->manager();
    const QDate day = date();
    const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
    // Both stores are emptied before the test for shifts, so a day without any leaves nothing of
    // the day drawn before.
    m_sections.clear();
    m_shiftsByEmployee.clear();
    if (hasShifts()) {
        const QStringList names = manager.rosterScheduleNamesForDate(day);
        if (!names.isEmpty()) {
            // No selection and an empty selection both mean all of the store's day parts.
            const std::vector<older::ClientShift> parts = selected && !selected->empty() ? *selected : storeDayParts();
            for (const older::ClientShift &part : parts) {
                // A part in which nobody works gets no title.
                if (manager.rosterEmployeeShiftsForDate(day, part).empty())
                    continue;
                DayPartSection section{part, {}};
                QStringList sorted = names;
                std::sort(sorted.begin(), sorted.end(),
                    [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
                for (const QString &name : sorted) {
                    // The one-element list narrows the schedule's shifts to this part, so a
                    // schedule that spans two parts is listed under each with that part's shifts.
                    auto shifts = manager.rosterEmployeeShiftsForDate(day, name, std::vector<older::ClientShift>{part});
                    if (!shifts.empty())
                        section.schedules.push_back({name, std::move(shifts)});
                }
                m_sections.push_back(std::move(section));
            }
        }
        // Every shift of the employee that day, whatever the filter.
        for (const older::ClientShift &part : storeDayParts())
            for (const older::ShiftPtr &shift : manager.rosterEmployeeShiftsForDate(day, part))
                if (!shift->ownerId.trimmed().isEmpty())
                    m_shiftsByEmployee[shift->ownerId.trimmed()].push_back(shift);
        // A shift without a start sorts as a default Instant, and the stable sort keeps shifts
        // with equal starts in the order in which they were gathered.
        for (auto &[owner, shifts] : m_shiftsByEmployee)
            std::stable_sort(shifts.begin(), shifts.end(), [](const older::ShiftPtr &a, const older::ShiftPtr &b) {
                return a->start.value_or(Instant{}) < b->start.value_or(Instant{});
            });
    }
    // Drawing a day closes the open employee row, while m_notesOpen is left alone, so opened notes
    // stay open from day to day.
    m_openRow.clear();
    rebuildRows();
}

OlderRosterRow OlderRosterListViewController::employeeRow(const older::Shift &shift, const QString &key) const
{
    OlderRosterRow row;
    row.kind = OlderRosterRowKind::Employee;
    row.key = key;
    row.title = shift.ownerName.value_or(localized("NoName"));
    row.subtitle = shift.shiftDurationDisplayString(true);
    row.detail = shift.getJobLocationDisplayString(QString());
    row.employeeId = shift.ownerId.trimmed();
    row.photo = contacts().photo(row.employeeId);
    const std::optional<QString> phone = contacts().phone(row.employeeId);
    row.phone = olderRosterUsable(phone, QStringLiteral("no number")) ? phone->trimmed() : localized("NoNumber");
    row.hours = olderRosterFormat("HoursShortDecimalWithFormat", olderRosterHours(shift.hours));
    // The row's overtime is the part above olderRosterWeekHours: 3 hours over gives 3, and exactly
    // the limit leaves the field unset.
    if (shift.hours > olderRosterWeekHours)
        row.overtime
            = olderRosterFormat("HoursShortIntDecimalWithFormat", olderRosterHours(shift.hours - olderRosterWeekHours));
    row.timeoff = shift.timeoff;
    row.released = shift.tradeStatus == QStringLiteral("released");
    // Without an employee id there are no shifts or contact to look up, so toggleRow refuses such
    // a row.
    row.expandable = !row.employeeId.isEmpty();
    row.selected = key == m_openRow;
    return row;
}

void OlderRosterListViewController::rebuildRows()
{
    QList<OlderRosterRow> rows;
    const auto dayNotes = deps().manager->dayNotes(date());
    if (dayNotes && !dayNotes->empty()) {
        OlderRosterRow header;
        header.kind = OlderRosterRowKind::DayNotesHeader;
        header.key = QStringLiteral("notes");
        header.title = localized("Day Notes");
        header.open = m_notesOpen;
        rows.push_back(header);
        if (m_notesOpen) {
            for (const ClientDayNotePtr &note : *dayNotes)
                rows.push_back(notes()->rowOf(*note));
        }
    }
    if (m_sections.empty()) {
        // With no sections, the empty row waits until data has loaded or the day has failed;
        // before that, the list holds at most the notes, so a day still loading is not reported as
        // empty.
        if (deps().manager->dataLoadDate() || dayFailed()) {
            OlderRosterRow empty;
            empty.kind = OlderRosterRowKind::NoShifts;
            empty.key = QStringLiteral("noShifts");
            empty.title = emptyText();
            rows.push_back(empty);
        }
        m_rows.setItems(std::move(rows));
        return;
    }
    const bool canMessage = contacts().canMessage();
    for (const DayPartSection &section : m_sections) {
        OlderRosterRow title;
        title.kind = OlderRosterRowKind::DayPart;
        // Keys nest, which keeps an employee with several shifts distinct: part 7, schedule Grill
        // and shift 42 give "part:7/schedule:Grill/shift:42". The rows opened beneath add "/own:"
        // with a shift id, or "/contact".
        title.key = QStringLiteral("part:") + section.part.shiftId;
        title.title = section.part.partName.toUpper();
        rows.push_back(title);
        for (const ScheduleSection &schedule : section.schedules) {
            OlderRosterRow header;
            header.kind = OlderRosterRowKind::Schedule;
            header.key = title.key + QStringLiteral("/schedule:") + schedule.name;
            header.title = schedule.name;
            rows.push_back(header);
            for (const older::ShiftPtr &shift : schedule.shifts) {
                const QString key = header.key + QStringLiteral("/shift:") + shift->shiftId;
                rows.push_back(employeeRow(*shift, key));
                // m_openRow is empty when nothing is open and no key here is, so at most the row
                // the user opened goes on to its expanded rows.
                if (key != m_openRow)
                    continue;
                const QString owner = shift->ownerId.trimmed();
                // These are the employee's shifts from all of the store's day parts, so the tapped
                // shift is listed again among them, and shifts outside the filter appear too.
                for (const older::ShiftPtr &own : m_shiftsByEmployee[owner]) {
                    OlderRosterRow expanded;
                    expanded.kind = OlderRosterRowKind::ExpandedShift;
                    expanded.key = key + QStringLiteral("/own:") + own->shiftId;
                    expanded.title = own->shiftDurationDisplayString(true);
                    expanded.subtitle = own->getJobLocationDisplayString(QString());
                    rows.push_back(expanded);
                }
                OlderRosterRow contact;
                contact.kind = OlderRosterRowKind::Contact;
                contact.key = key + QStringLiteral("/contact");
                contact.employeeId = owner;
                contact.canCall = olderRosterUsable(contacts().phone(owner), QStringLiteral("no number"));
                contact.canEmail = olderRosterUsable(contacts().email(owner), QStringLiteral("no email"));
                contact.canMessage = canMessage;
                rows.push_back(contact);
            }
        }
    }
    m_rows.setItems(std::move(rows));
}

void OlderRosterListViewController::toggleDayNotes()
{
    const auto dayNotes = deps().manager->dayNotes(date());
    // A day without notes has no header to toggle, and returning here keeps the open state as it
    // was.
    if (!dayNotes || dayNotes->empty())
        return;
    m_notesOpen = !m_notesOpen;
    rebuildRows();
}

void OlderRosterListViewController::toggleRow(const QString &key)
{
    const auto &items = m_rows.items();
    const auto row = std::ranges::find_if(items, [&](const OlderRosterRow &r) { return r.key == key; });
    if (row == items.end() || row->kind != OlderRosterRowKind::Employee || !row->expandable)
        return;
    // There is one open key, so opening a row closes the one open before, and toggling the open
    // row leaves none.
    m_openRow = m_openRow == key ? QString() : key;
    rebuildRows();
    if (m_openRow.isEmpty())
        return;
    // rebuildRows has replaced the items, so the contact row is searched for anew and the earlier
    // iterator must not be used again.
    const QString contactKey = m_openRow + QStringLiteral("/contact");
    const auto &rows = m_rows.items();
    const auto contact = std::ranges::find_if(rows, [&](const OlderRosterRow &r) { return r.key == contactKey; });
    // The index counts from the top of the whole list: a closed notes header, a part, a schedule,
    // the employee and one own shift take 0 to 4, so the contact row is 5.
    if (contact != rows.end())
        Q_EMIT rowOpened(int(contact - rows.begin()));
}

} // namespace kv
