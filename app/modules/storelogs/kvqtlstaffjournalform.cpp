/*
 * Holds the choices of one staff-journal entry and turns them into the entry to send. A new entry
 * starts from the constructor and is filled through the choose methods, while forEdit matches a
 * stored entry against the setup and fails when a part has no match. The chosen employee and type
 * are kept as positions in m_setup, and the texts and ids they stand for are written to m_entry at
 * once. A type has to be chosen before its topics and actions can be listed or chosen. entryToSend
 * then works on a copy, and keepSaved turns the same form into an edit.
 */
#include "kvqtlstaffjournalform.h"

#include "kvqtldailylogform.h"

#include "foundation/calendar.h"

#include <algorithm>

namespace kv {

namespace {

template <class T> QStringList staffFormNames(const std::vector<T> &items)
{
    // One name per item, an empty one included, so a position in this list is the index the choose
    // methods expect.
    QStringList names;
    for (const T &item : items)
        names << item.localizedValue().value_or(item.name.value_or(QString()));
    return names;
}

} // namespace

KVQTLStaffJournalForm::KVQTLStaffJournalForm(older::StaffJournalSetupDTO setup, Instant startDate)
    : m_setup(std::move(setup))
{
    // Both days start alike; chooseDate moves only logDate, and entryToSend sets createDate anew
    // on the copy it returns.
    m_entry.logDate = startDate;
    m_entry.createDate = startDate;
}

std::optional<KVQTLStaffJournalForm> KVQTLStaffJournalForm::forEdit(
    older::StaffJournalSetupDTO setup, const older::StaffJournalEntryDTO &entry)
{
    // The fallback date never stays: m_entry is replaced as a whole two lines down, so a missing
    // logDate remains missing. From here the setup is read through form.m_setup, since the
    // parameter has been moved from.
    KVQTLStaffJournalForm form(std::move(setup), entry.logDate.value_or(Instant{}));
    form.m_editMode = true;
    form.m_entry = entry;
    const auto &employees = form.m_setup.kvqtlEmployees();
    for (std::size_t i = 0; i < employees.size() && !form.m_employee; ++i)
        if ((entry.employeeId && std::int64_t(employees[i].employeeID) == *entry.employeeId)
            || (entry.employee && employees[i].fullName() == *entry.employee))
            form.m_employee = i;
    // Two passes, so the name decides first over all types and the ordinal is tried only when no
    // name matched. Each loop stops at its first hit because m_type is then set.
    const auto &types = form.m_setup.types;
    for (std::size_t i = 0; i < types.size() && !form.m_type; ++i)
        if (entry.evaluationType && types[i].name == entry.evaluationType)
            form.m_type = i;
    for (std::size_t i = 0; i < types.size() && !form.m_type; ++i)
        if (entry.evaluationOrdinal && types[i].ordinal == entry.evaluationOrdinal)
            form.m_type = i;
    if (!form.m_employee || !form.m_type)
        return std::nullopt;
    const auto &type = types[*form.m_type];
    // The id first; the name only when no id matches.
    auto topic = std::find_if(type.topics.begin(), type.topics.end(),
        [&](const auto &t) { return entry.topicOrdinal && t.topicId == entry.topicOrdinal; });
    if (topic == type.topics.end())
        topic = std::find_if(type.topics.begin(), type.topics.end(),
            [&](const auto &t) { return entry.topic && t.name == entry.topic; });
    // Looked up as the topic is: by id through the entry's ordinal, then by name. A missing
    // ordinal or name matches nothing, since each test first checks that the entry carries one.
    auto action = std::find_if(type.actions.begin(), type.actions.end(),
        [&](const auto &a) { return entry.actionOrdinal && a.actionId == entry.actionOrdinal; });
    if (action == type.actions.end())
        action = std::find_if(type.actions.begin(), type.actions.end(),
            [&](const auto &a) { return entry.action && a.name == entry.action; });
    if (topic == type.topics.end() || action == type.actions.end())
        return std::nullopt;
    // The entry takes over the setup's own spelling and ids, so one matched by name alone leaves
    // here with the ids too.
    form.m_entry.employee = employees[*form.m_employee].fullName();
    form.m_entry.employeeId = std::int64_t(employees[*form.m_employee].employeeID);
    form.m_entry.evaluationType = type.name;
    form.m_entry.evaluationOrdinal = type.ordinal;
    // Topic and action are set one by one and not through chooseType, which would put both back to
    // the first choice and the priority back to index 0.
    form.chooseTopic(int(topic - type.topics.begin()));
    form.chooseAction(int(action - type.actions.begin()));
    // An entry that carries only the priority's key shows its text.
    if (!entry.priority && entry.priorityType)
        form.choosePriority(int(std::min<std::uint64_t>(*entry.priorityType, 4)));
    return form;
}

QStringList KVQTLStaffJournalForm::employeeNames() const
{
    // Same order as the setup's employees, because chooseEmployee takes the position in this list.
    QStringList names;
    for (const auto &employee : m_setup.kvqtlEmployees())
        names << employee.chooserItemText();
    return names;
}

QStringList KVQTLStaffJournalForm::typeNames() const
{
    return staffFormNames(m_setup.types);
}

QStringList KVQTLStaffJournalForm::topicNames() const
{
    return m_type ? staffFormNames(m_setup.types[*m_type].topics) : QStringList();
}

QStringList KVQTLStaffJournalForm::actionNames() const
{
    return m_type ? staffFormNames(m_setup.types[*m_type].actions) : QStringList();
}

void KVQTLStaffJournalForm::chooseEmployee(int index)
{
    const auto &employees = m_setup.kvqtlEmployees();
    // An edited entry stays with its employee, and an index outside the list, such as -1 for no
    // selection, changes nothing.
    if (m_editMode || index < 0 || std::size_t(index) >= employees.size())
        return;
    m_employee = std::size_t(index);
    m_entry.employee = employees[*m_employee].fullName();
    m_entry.employeeId = std::int64_t(employees[*m_employee].employeeID);
}

void KVQTLStaffJournalForm::chooseType(int index)
{
    if (index < 0 || std::size_t(index) >= m_setup.types.size())
        return;
    // Set before chooseTopic and chooseAction run below, as both look up their lists through
    // m_type and do nothing without it.
    m_type = std::size_t(index);
    const auto &type = m_setup.types[*m_type];
    m_entry.evaluationType = type.name;
    // A new entry names its type by the type's id; an entry the server holds keeps naming it by the ordinal.
    m_entry.evaluationOrdinal = m_editMode ? type.ordinal : type.typeId;
    // Cleared first because chooseTopic(0) and chooseAction(0) leave the entry untouched when the
    // type has no topics or actions; the former type's values would otherwise stay.
    m_entry.topic.reset();
    m_entry.topicId.reset();
    m_entry.topicOrdinal.reset();
    m_entry.action.reset();
    m_entry.actionId.reset();
    m_entry.actionOrdinal.reset();
    chooseTopic(0);
    chooseAction(0);
    m_choiceLeftEmpty = type.topics.empty() || type.actions.empty();
    choosePriority(0);
}

void KVQTLStaffJournalForm::chooseTopic(int index)
{
    if (!m_type || index < 0 || std::size_t(index) >= m_setup.types[*m_type].topics.size())
        return;
    // The topic's id goes into both topicId and topicOrdinal; forEdit later finds the topic again
    // by comparing topicOrdinal with that id.
    const auto &topic = m_setup.types[*m_type].topics[std::size_t(index)];
    m_entry.topic = topic.name;
    m_entry.topicId = topic.topicId;
    m_entry.topicOrdinal = topic.topicId;
}

void KVQTLStaffJournalForm::chooseAction(int index)
{
    if (!m_type || index < 0 || std::size_t(index) >= m_setup.types[*m_type].actions.size())
        return;
    const auto &action = m_setup.types[*m_type].actions[std::size_t(index)];
    m_entry.action = action.name;
    m_entry.actionId = action.actionId;
    m_entry.actionOrdinal = action.actionId;
}

void KVQTLStaffJournalForm::choosePriority(int index)
{
    const QStringList texts = KVQTLDailyLogForm::priorityTexts();
    // The index is both the position of the text and the stored key: index 2 stores the third text
    // and priorityType 2. An index past the texts keeps the earlier priority.
    if (index < 0 || index >= texts.size())
        return;
    m_entry.priority = texts[index];
    m_entry.priorityType = std::uint64_t(index);
}

bool KVQTLStaffJournalForm::setMessage(const QString &message)
{
    if (message.size() > KVQTLDailyLogForm::maxMessageLength)
        return false;
    // Only a real change lifts the hold set by chooseType; passing the same text again leaves Save
    // off.
    if (m_entry.message != message)
        m_choiceLeftEmpty = false;
    m_entry.message = message;
    return true;
}

bool KVQTLStaffJournalForm::canSave() const
{
    // The message is the gate, as in the daily log: a choice left empty holds Save off until it is written again.
    return m_employee && m_type && !m_choiceLeftEmpty && m_entry.message && !m_entry.message->isEmpty();
}

older::StaffJournalEntryDTO KVQTLStaffJournalForm::entryToSend(const QString &author, Instant now) const
{
    // Works on a copy, so the form keeps its own author and creation date and can be sent again
    // after a failed save. A `now` of 17:45 gives 12:00 of that day, or `now` itself when the
    // calendar yields no such time.
    older::StaffJournalEntryDTO entry = m_entry;
    entry.author = author;
    entry.showOnRoster = false;
    entry.createDate = Calendar::device().bySettingTime(12, 0, 0, now).value_or(now);
    return entry;
}

void KVQTLStaffJournalForm::chooseDate(Instant day)
{
    if (!m_editMode)
        m_entry.logDate = day;
}

void KVQTLStaffJournalForm::keepSaved(const older::StaffJournalEntryDTO &saved)
{
    // Once set, chooseEmployee and chooseDate no longer change the entry, and chooseType names the
    // type by its ordinal.
    m_editMode = true;
    keepSavedEntry(m_entry, saved);
}

} // namespace kv
