/*
 * Keeps two linked selections, chosen people and chosen schedules, in step while the user toggles
 * either. Choosing people marks the schedules they complete, and removing a person unmarks the
 * schedules they belong to. A schedule toggled on adds its members, and toggled off removes those
 * that no other chosen schedule holds. The user's own id is left out when members are expanded,
 * and recipients turns the chosen people into an ordered list.
 */
#include "messagerecipientchooser.h"

#include <algorithm>

namespace kv {

QString messagingSearchFold(const QString &text)
{
    // Decomposition splits an accented letter into its base letter and a mark, and the marks are
    // then dropped: "É" becomes "e" after case folding. Both the search text and the searched name
    // have to go through this to match.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toCaseFolded();
}

MessageRecipientChooser::MessageRecipientChooser(std::vector<MessageChooserContact> contacts,
    std::map<QString, QStringList> schedules, QString ownId, const QStringList &prefilled)
    : m_contacts(std::move(contacts))
    , m_members(std::move(schedules))
    , m_ownId(std::move(ownId))
    , m_prefilled(prefilled)
{
    for (const QString &id : prefilled)
        m_staff.insert(id);
    // Needs the members and the prefilled ids in place, so that schedules already covered show as
    // chosen from the start.
    chooseCompleteSchedules();
}

QStringList MessageRecipientChooser::scheduleNames() const
{
    QStringList names;
    for (const auto &entry : m_members)
        names.append(entry.first);
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

// An unknown schedule gives an empty list, the same as one that holds only the user.
QStringList MessageRecipientChooser::membersButMe(const QString &schedule) const
{
    QStringList members;
    const auto found = m_members.find(schedule);
    if (found != m_members.end())
        for (const QString &id : found->second)
            if (id != m_ownId)
                members.append(id);
    return members;
}

// Only adds marks; unmarking is left to the two toggle methods.
void MessageRecipientChooser::chooseCompleteSchedules()
{
    for (const auto &entry : m_members) {
        const QStringList members = membersButMe(entry.first);
        // The emptiness test is needed because all_of is true for an empty range: a schedule with
        // only the user in it would mark itself.
        if (!members.isEmpty()
            && std::all_of(members.begin(), members.end(), [&](const QString &id) { return m_staff.contains(id); }))
            m_schedules.insert(entry.first);
    }
}

void MessageRecipientChooser::toggleContact(const QString &contactId)
{
    if (m_staff.erase(contactId) > 0) {
        // The other members stay chosen. With A holding 1 and 2, B holding 2 and 3 and all chosen,
        // removing 2 unmarks both schedules and leaves 1 and 3.
        std::erase_if(m_schedules, [&](const QString &name) {
            const auto found = m_members.find(name);
            return found != m_members.end() && found->second.contains(contactId);
        });
        return;
    }
    m_staff.insert(contactId);
    chooseCompleteSchedules();
}

void MessageRecipientChooser::toggleSchedule(const QString &name)
{
    // The name is erased before the loop, so the schedule doesn't count as a reason to keep its
    // own members.
    if (m_schedules.erase(name) > 0) {
        for (const QString &id : membersButMe(name)) {
            // With A holding 1 and 2 and B holding 2 and 3, both chosen, switching A off removes 1
            // and keeps 2 for B. A member first picked by hand goes too, as the origin of a choice
            // is not recorded.
            const bool kept = std::any_of(m_schedules.begin(), m_schedules.end(), [&](const QString &other) {
                const auto found = m_members.find(other);
                return found != m_members.end() && found->second.contains(id);
            });
            if (!kept)
                m_staff.erase(id);
        }
        return;
    }
    if (!m_members.contains(name))
        return;
    for (const QString &id : membersButMe(name))
        m_staff.insert(id);
    // The loop above never adds the own id, but a prefilled list or a contact tap can have;
    // choosing a schedule drops it.
    m_staff.erase(m_ownId);
    // The tap shows on its row, also for a schedule that adds nobody.
    m_schedules.insert(name);
    // The new people can complete other schedules: choosing one with 1, 2 and 3 also marks one
    // with 2 and 3.
    chooseCompleteSchedules();
}

QStringList MessageRecipientChooser::recipients() const
{
    QStringList ids;
    // Prefilled ids come first in their given order, then the directory's order: prefilled 7 and 3
    // plus a chosen 1 give 7, 3, 1. The contains test keeps an id from being listed twice.
    for (const QString &id : m_prefilled)
        if (m_staff.contains(id) && !ids.contains(id))
            ids.append(id);
    for (const auto &contact : m_contacts)
        if (m_staff.contains(contact.id) && !ids.contains(contact.id))
            ids.append(contact.id);
    // Chosen ids the directory does not list (none but prefilled ones can be).
    for (const QString &id : m_staff)
        if (!ids.contains(id))
            ids.append(id);
    return ids;
}

} // namespace kv
