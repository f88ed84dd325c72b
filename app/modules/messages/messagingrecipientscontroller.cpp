/*
 * Keeps a choice of message recipients and turns it into rows for one of two segments, schedules
 * or coworkers, filtered by a search text. A change of segment, search or choice rebuilds the
 * whole row list from that choice, so ticks are never edited in the rows themselves. done() emits
 * the chosen ids, while cancel() emits none.
 */
#include "messagingrecipientscontroller.h"

#include "messagetexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

MessagingRecipientsController::MessagingRecipientsController(
    MessageRecipientChooser choice, bool offersSchedules, QObject *parent)
    : ViewController(parent)
    , m_choice(std::move(choice))
    , m_offersSchedules(offersSchedules)
    , m_segment(offersSchedules ? 0 : 1)
{
    rebuildRows();
}

MessagingRecipientsController::~MessagingRecipientsController() = default;

void MessagingRecipientsController::setSegment(int segment)
{
    // Without schedules any request lands on 1, so their rows can't be reached; with them, 5
    // becomes 1 and -3 becomes 0.
    const int value = m_offersSchedules ? std::clamp(segment, 0, 1) : 1;
    if (value == m_segment)
        return;
    m_segment = value;
    rebuildRows();
    Q_EMIT changed();
}

void MessagingRecipientsController::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    rebuildRows();
    Q_EMIT changed();
}

void MessagingRecipientsController::toggleRow(const QString &key, bool isSchedule)
{
    if (isSchedule)
        m_choice.toggleSchedule(key);
    else
        m_choice.toggleContact(key);
    // No changed() here: segment and search stay as they were, and the new ticks reach the view
    // through the row model.
    rebuildRows();
}

void MessagingRecipientsController::done()
{
    Q_EMIT finished(m_choice.recipients());
}

void MessagingRecipientsController::cancel()
{
    Q_EMIT cancelled();
}

void MessagingRecipientsController::rebuildRows()
{
    QList<MessageRecipientRow> rows;
    const QString needle = messagingSearchFold(m_search.trimmed());
    if (m_segment == 0) {
        // A schedule's name is both its title and the key that toggleRow() gets back.
        for (const QString &name : m_choice.scheduleNames())
            if (needle.isEmpty() || messagingSearchFold(name).contains(needle))
                rows.append({name, name, QString(), QString(), QUrl(), true, m_choice.isScheduleChosen(name)});
    } else {
        for (const auto &contact : m_choice.contacts())
            if (needle.isEmpty() || messagingSearchFold(contact.name).contains(needle))
                rows.append({contact.id, contact.name, contact.schedules.join(u", "_s), messageInitials(contact.name),
                    contact.photo, false, m_choice.isChosen(contact.id)});
    }
    m_rows.setItems(std::move(rows));
}

} // namespace kv
