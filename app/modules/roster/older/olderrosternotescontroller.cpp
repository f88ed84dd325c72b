/*
 * Formats day notes as roster rows. showDay replaces the whole list for a day and then signals,
 * even when the day has none, so the previous day's notes never linger. rowOf keeps no state, and
 * the phone's list calls it directly for its own note rows.
 */
#include "olderrosternotescontroller.h"

#include "olderrostertexts.h"
#include "rosterdatamanager.h"

#include "dto/schedule/clientdaynote.h"

#include <QDateTime>

namespace kv {

OlderRosterNotesController::OlderRosterNotesController(
    std::shared_ptr<RosterDataManager> manager, const QTimeZone &storeZone, QObject *parent)
    : QObject(parent), m_manager(std::move(manager)), m_storeZone(storeZone)
{
    Q_ASSERT(m_manager);
}

OlderRosterNotesController::~OlderRosterNotesController() = default;

void OlderRosterNotesController::showDay(QDate day)
{
    QVariantList rows;
    if (const auto notes = m_manager->dayNotes(day))
        for (const ClientDayNotePtr &note : *notes)
            rows.append(QVariant::fromValue(rowOf(*note)));
    m_rows = std::move(rows);
    Q_EMIT notesChanged();
}

OlderRosterRow OlderRosterNotesController::rowOf(const ClientDayNote &note) const
{
    OlderRosterRow row;
    row.kind = OlderRosterRowKind::DayNote;
    row.key = QStringLiteral("note:") + note.diffIdentifier();
    // The note carries a numeric author id, while contacts are looked up by text, so 42 is sought
    // as "42". A missing contact, or one with both names empty, yields no name.
    row.title = note.creatorFullName([this](std::uint64_t employeeId) -> std::optional<QString> {
        const older::ContactPtr contact = m_manager->rosterContactForID(QString::number(employeeId));
        if (!contact || (contact->firstName.isEmpty() && contact->lastName.isEmpty()))
            return std::nullopt;
        return contact->firstName + QLatin1Char(' ') + contact->lastName;
    });
    const QLocale locale;
    // Seconds become the milliseconds Qt expects, 90 giving 90000, and the store's zone decides
    // which date and time they fall on.
    const QDateTime created
        = QDateTime::fromMSecsSinceEpoch(qint64(note.createDateTimeDate.secondsSince1970 * 1000), m_storeZone);
    QString text = localized("Created : %@ at %@");
    // Each replacement takes the first marker left, so the date must go in before the time, and
    // the text needs both markers in that order.
    text.replace(text.indexOf(QStringLiteral("%@")), 2, locale.toString(created.date(), QLocale::ShortFormat));
    text.replace(text.indexOf(QStringLiteral("%@")), 2, olderRosterTimeOfDay(created.time()));
    row.subtitle = text;
    row.detail = note.message;
    return row;
}

} // namespace kv
