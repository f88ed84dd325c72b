#pragma once

#include <QDate>
#include <QObject>
#include <QTimeZone>
#include <QVariantList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrosterrows.h"

#include <memory>

namespace kv {

class RosterDataManager;
struct ClientDayNote;

/**
 * The day's notes as the tablet's pop-over lists them: each with its author, its creation in the store's
 * zone and its message. The roster shows the notes of the day it shows.
 */
class OlderRosterNotesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster shows its day's notes")

    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY notesChanged)
    /** olderRosterRow values of notes. */
    Q_PROPERTY(QVariantList noteRows READ noteRows NOTIFY notesChanged)

public:
    /** `storeZone` is the zone in which notes show their creation. */
    OlderRosterNotesController(
        std::shared_ptr<RosterDataManager> manager, const QTimeZone &storeZone, QObject *parent = nullptr);
    ~OlderRosterNotesController() override;

    /** The notes of `day` as its last answered notes request brought them. */
    void showDay(QDate day);
    /** A note as a row: its author (the contact's name when the note has none), its creation and message. */
    [[nodiscard]] OlderRosterRow rowOf(const ClientDayNote &note) const;

    [[nodiscard]] bool hasNotes() const { return !m_rows.isEmpty(); }
    [[nodiscard]] QVariantList noteRows() const { return m_rows; }

Q_SIGNALS:
    void notesChanged();

private:
    std::shared_ptr<RosterDataManager> m_manager;
    QTimeZone m_storeZone;
    QVariantList m_rows;
};

} // namespace kv
