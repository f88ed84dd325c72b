/*
 * Keeps the choices made for one daily-log entry in step with the setup they come from, and
 * decides when the entry may be saved. Choices arrive as row indices into the lists that the name
 * methods return; a valid module, subject or issue row copies its name and id into the held entry.
 * A module has to be chosen before a subject or issue, since both are looked up in it and cleared
 * when it changes. An existing entry comes in through forEdit, which turns its ids or names back
 * into rows and then fills the same state.
 */
#include "kvqtldailylogform.h"

#include "foundation/localized.h"

#include <algorithm>

namespace kv {

KVQTLDailyLogForm::KVQTLDailyLogForm(older::DailyLogSetupDTO setup, Instant startDate) : m_setup(std::move(setup))
{
    m_entry.logDate = startDate;
    m_entry.createDate = startDate;
}

std::optional<KVQTLDailyLogForm> KVQTLDailyLogForm::forEdit(
    older::DailyLogSetupDTO setup, const older::DailyLogEntryDTO &entry)
{
    // The id first; the name only when no id matches.
    const auto find = [](const auto &items, const auto &id, const std::optional<QString> &name, auto idOf) {
        auto found
            = std::find_if(items.begin(), items.end(), [&](const auto &item) { return id && idOf(item) == *id; });
        // The entry has to carry a name for this second pass, so a row without a name is never
        // matched to an entry without one.
        if (found == items.end())
            found
                = std::find_if(items.begin(), items.end(), [&](const auto &item) { return name && item.name == name; });
        return found == items.end() ? -1 : int(found - items.begin());
    };
    const int module = find(setup.modules, entry.moduleId, entry.module, [](const auto &m) { return m.setupId; });
    if (module < 0)
        return std::nullopt;
    const auto &chosen = setup.modules[std::size_t(module)];
    const int subject
        = find(chosen.subjects, entry.subjectId, entry.subject, [](const auto &s) { return s.subjectId; });
    const int issue = find(chosen.issues, entry.issueId, entry.issue, [](const auto &i) { return i.issueId; });
    if (subject < 0 || issue < 0)
        return std::nullopt;
    // Only the positions found above are used from here on: the setup is moved into the form, so
    // `chosen` must not be read after this.
    KVQTLDailyLogForm form(std::move(setup), entry.logDate.value_or(Instant{}));
    form.m_editMode = true;
    form.m_entry = entry;
    form.m_module = std::size_t(module);
    const auto &picked = form.m_setup.modules[std::size_t(module)];
    // The setup's own name and id replace the entry's, so an entry matched by name alone gains the
    // id of its row.
    form.m_entry.module = picked.name;
    form.m_entry.moduleId = picked.setupId;
    form.chooseSubject(subject);
    form.chooseIssue(issue);
    // An entry that carries only the priority's key shows its text.
    if (!entry.priority && entry.priorityType)
        form.choosePriority(int(std::min<std::uint64_t>(*entry.priorityType, 4)));
    return form;
}

bool KVQTLDailyLogForm::acceptsEdit(qsizetype currentLength, qsizetype replacedLength, qsizetype insertedLength)
{
    // With 3995 units held, replacing 5 of them by 10 gives 4000 and is accepted; replacing them
    // by 11 gives 4001 and is refused.
    return currentLength - replacedLength + insertedLength < maxMessageLength + 1;
}

QStringList KVQTLDailyLogForm::priorityTexts()
{
    return {localized("Low"), localized("Medium"), localized("High"), localized("Urgent")};
}

QStringList KVQTLDailyLogForm::moduleNames() const
{
    QStringList names;
    for (const auto &module : m_setup.modules)
        names << module.name.value_or(QString());
    return names;
}

QStringList KVQTLDailyLogForm::subjectNames() const
{
    QStringList names;
    if (m_module)
        for (const auto &subject : m_setup.modules[*m_module].subjects)
            names << subject.name.value_or(QString());
    return names;
}

QStringList KVQTLDailyLogForm::issueNames() const
{
    QStringList names;
    if (m_module)
        for (const auto &issue : m_setup.modules[*m_module].issues)
            names << issue.name.value_or(QString());
    return names;
}

void KVQTLDailyLogForm::chooseModule(int index)
{
    if (index < 0 || std::size_t(index) >= m_setup.modules.size())
        return;
    m_module = std::size_t(index);
    const auto &module = m_setup.modules[*m_module];
    m_entry.module = module.name;
    m_entry.moduleId = module.setupId;
    // Cleared before the first rows are chosen, because a module without subjects or issues would
    // otherwise keep those of the module before it.
    m_entry.subject.reset();
    m_entry.subjectId.reset();
    m_entry.issue.reset();
    m_entry.issueId.reset();
    if (!module.subjects.empty())
        chooseSubject(0);
    if (!module.issues.empty())
        chooseIssue(0);
    // A module with three subjects and no issues sets this, and canSave then answers false until
    // setMessage receives a different text.
    m_choiceLeftEmpty = module.subjects.empty() || module.issues.empty();
    choosePriority(0);
}

void KVQTLDailyLogForm::chooseSubject(int index)
{
    if (!m_module || index < 0 || std::size_t(index) >= m_setup.modules[*m_module].subjects.size())
        return;
    const auto &subject = m_setup.modules[*m_module].subjects[std::size_t(index)];
    m_entry.subject = subject.name;
    m_entry.subjectId = subject.subjectId;
}

void KVQTLDailyLogForm::chooseIssue(int index)
{
    if (!m_module || index < 0 || std::size_t(index) >= m_setup.modules[*m_module].issues.size())
        return;
    const auto &issue = m_setup.modules[*m_module].issues[std::size_t(index)];
    m_entry.issue = issue.name;
    m_entry.issueId = issue.issueId;
}

void KVQTLDailyLogForm::choosePriority(int index)
{
    // An index outside the list leaves the priority as it was. forEdit relies on that: a key of 7
    // is capped to 4 there and refused here.
    const QStringList texts = priorityTexts();
    if (index < 0 || index >= texts.size())
        return;
    m_entry.priority = texts[index];
    m_entry.priorityType = std::uint64_t(index);
}

bool KVQTLDailyLogForm::setMessage(const QString &message)
{
    if (message.size() > maxMessageLength)
        return false;
    // The comparison has to come before the assignment below, or the text would never differ and
    // the hold would never be lifted.
    if (m_entry.message != message)
        m_choiceLeftEmpty = false;
    m_entry.message = message;
    return true;
}

bool KVQTLDailyLogForm::canSave() const
{
    // The message is the gate: an entry goes without a subject or issue its module does not have, once the
    // message has been written after that module was chosen.
    return m_module && !m_choiceLeftEmpty && m_entry.message && !m_entry.message->isEmpty();
}

older::DailyLogEntryDTO KVQTLDailyLogForm::entryToSend(const QString &author) const
{
    older::DailyLogEntryDTO entry = m_entry;
    entry.author = author;
    entry.showOnRoster = false;
    return entry;
}

void KVQTLDailyLogForm::chooseDate(Instant day)
{
    if (!m_editMode)
        m_entry.logDate = day;
}

void KVQTLDailyLogForm::keepSaved(const older::DailyLogEntryDTO &saved)
{
    // Once this is set, chooseDate no longer changes the entry's day.
    m_editMode = true;
    keepSavedEntry(m_entry, saved);
}

} // namespace kv
