#pragma once

#include "foundation/instant.h"
#include "models/storelogjournals.h"
#include "models/storelogsetups.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

/** What the server gave a saved entry, kept on the form's copy: its id, and the dates it set where it did. */
template <class Entry> void keepSavedEntry(Entry &entry, const Entry &saved)
{
    entry.logId = saved.logId;
    if (saved.logDate)
        entry.logDate = saved.logDate;
    if (saved.createDate)
        entry.createDate = saved.createDate;
}

/**
 * What the daily-log form holds while a new entry is written: the chosen module, subject and issue of the
 * store's daily-log setup, the priority and the message. Choosing a module fills its first subject and
 * issue and sets the priority back to "Low"; Save waits for a module, a subject and a message.
 */
class KVQTLDailyLogForm {
public:
    /** The longest message the form takes, in UTF-16 units. */
    static constexpr qsizetype maxMessageLength = 4000;

    KVQTLDailyLogForm(older::DailyLogSetupDTO setup, Instant startDate);
    /**
     * An edit of `entry`, every row shown; none when its module, subject or issue is not in the setup
     * (matched by id, else by name). The entry keeps its log and creation dates.
     */
    [[nodiscard]] static std::optional<KVQTLDailyLogForm> forEdit(
        older::DailyLogSetupDTO setup, const older::DailyLogEntryDTO &entry);

    /** Whether an edit replacing `replacedLength` units of a text of `currentLength` with `insertedLength` stays within the limit. */
    [[nodiscard]] static bool acceptsEdit(qsizetype currentLength, qsizetype replacedLength, qsizetype insertedLength);
    /** The four priority texts, key 0 to 3. */
    [[nodiscard]] static QStringList priorityTexts();

    [[nodiscard]] QStringList moduleNames() const;
    [[nodiscard]] QStringList subjectNames() const;
    [[nodiscard]] QStringList issueNames() const;
    /** The subject, issue, priority and comment rows show once a module is chosen. */
    [[nodiscard]] bool moduleChosen() const { return m_module.has_value(); }
    [[nodiscard]] bool isEditMode() const { return m_editMode; }

    void chooseModule(int index);
    void chooseSubject(int index);
    void chooseIssue(int index);
    void choosePriority(int index);
    /** A new entry's business day; an edited entry keeps its own. */
    void chooseDate(Instant day);
    /** Refused (false, nothing kept) when the message would be longer than the limit. */
    bool setMessage(const QString &message);

    [[nodiscard]] bool canSave() const;
    [[nodiscard]] const older::DailyLogEntryDTO &entry() const { return m_entry; }
    /** The entry to send: the form's with its author and off the roster. */
    [[nodiscard]] older::DailyLogEntryDTO entryToSend(const QString &author) const;
    /** From now on the form edits the entry the server saved (its id and days), keeping what was chosen. */
    void keepSaved(const older::DailyLogEntryDTO &saved);

private:
    older::DailyLogSetupDTO m_setup;
    bool m_editMode = false;
    // A module that left its subject or issue empty holds Save off until the message changes again.
    bool m_choiceLeftEmpty = false;
    std::optional<std::size_t> m_module;
    older::DailyLogEntryDTO m_entry;
};

} // namespace kv
