/*
 * Holds an unsaved choice of day part and schedules while the filter page is open. begin loads the
 * draft from the stored choice, the page's calls change it, and applyFilter turns its positions
 * back into ids and names for the applied signal. The draft is kept by position, while names and
 * parts are asked of m_sources each time, so both must keep their order between begin and
 * applyFilter.
 */
#include "olderrosterfiltercontroller.h"

#include "foundation/localized.h"

#include <algorithm>

namespace kv {

OlderRosterFilterController::OlderRosterFilterController(Sources sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources))
{
    Q_ASSERT(m_sources.dayParts && m_sources.roleNames);
}

OlderRosterFilterController::~OlderRosterFilterController() = default;

QStringList OlderRosterFilterController::filterDayParts() const
{
    QStringList names{localized("AllDayParts")};
    for (const older::ClientShift &part : m_sources.dayParts())
        names.append(part.partName);
    return names;
}

QStringList OlderRosterFilterController::filterRoles() const
{
    QStringList names;
    for (const QString &name : m_sources.roleNames())
        names.append(name);
    return names;
}

void OlderRosterFilterController::begin(
    const std::optional<QStringList> &storedDayPartIds, const std::optional<QStringList> &storedRoleNames)
{
    const std::vector<older::ClientShift> parts = m_sources.dayParts();
    m_draftDayPart = 0;
    // Row 0 means all day parts, so a match is stored one higher: with parts A, B and C and B
    // stored, i is 1 and the draft becomes 2. An id that is no longer among the parts leaves 0.
    if (storedDayPartIds && !storedDayPartIds->isEmpty())
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].shiftId == storedDayPartIds->first())
                m_draftDayPart = int(i) + 1;
    m_draftRolesOn.clear();
    bool any = false;
    for (const QString &name : m_sources.roleNames()) {
        const bool on = storedRoleNames && storedRoleNames->contains(name);
        any = any || on;
        m_draftRolesOn.append(on);
    }
    // Nothing stored, or nothing left of it: every schedule is shown.
    if (!any)
        std::fill(m_draftRolesOn.begin(), m_draftRolesOn.end(), true);
    m_shown = true;
    Q_EMIT filterChanged();
}

void OlderRosterFilterController::closeFilter()
{
    if (!m_shown)
        return;
    m_shown = false;
    Q_EMIT filterChanged();
}

void OlderRosterFilterController::chooseFilterDayPart(int row)
{
    // The size itself is a valid row because row 0 stands for all: three parts allow rows 0 to 3.
    if (row < 0 || row > int(m_sources.dayParts().size()))
        return;
    m_draftDayPart = row;
    Q_EMIT filterChanged();
}

void OlderRosterFilterController::setFilterRole(int row, bool on)
{
    if (row < 0 || row >= m_draftRolesOn.size())
        return;
    // Refusing still signals, though the draft is unchanged, so that a page bound to filterRolesOn
    // reads it again. Turning off a row that is already off passes this test and changes nothing.
    if (!on && std::count(m_draftRolesOn.cbegin(), m_draftRolesOn.cend(), true) <= 1 && m_draftRolesOn[row]) {
        // The last schedule shown stays on.
        Q_EMIT filterChanged();
        return;
    }
    m_draftRolesOn[row] = on;
    Q_EMIT filterChanged();
}

void OlderRosterFilterController::applyFilter()
{
    const std::vector<older::ClientShift> parts = m_sources.dayParts();
    QStringList dayPartIds;
    // The parts are fetched afresh, so a draft row beyond a list that has since shrunk yields no
    // id, which means all day parts.
    if (m_draftDayPart > 0 && m_draftDayPart <= int(parts.size()))
        dayPartIds.append(parts[std::size_t(m_draftDayPart - 1)].shiftId);
    QStringList roles;
    const std::vector<QString> names = m_sources.roleNames();
    for (std::size_t i = 0; i < names.size() && i < std::size_t(m_draftRolesOn.size()); ++i)
        if (m_draftRolesOn[qsizetype(i)])
            roles.append(names[i]);
    // Closing first means that receivers of applied already find filterShown false.
    closeFilter();
    Q_EMIT applied(dayPartIds, roles);
}

} // namespace kv
