/*
 * Holds one note and whether it is shown: show() replaces both texts and signals every time, while
 * closing signals only if a note was shown and leaves the texts in place.
 */
#include "rostershiftnotecontroller.h"

namespace kv {

RosterShiftNoteController::RosterShiftNoteController(QObject *parent) : QObject(parent)
{
}

RosterShiftNoteController::~RosterShiftNoteController() = default;

void RosterShiftNoteController::show(const QString &employee, const QString &note)
{
    m_employee = employee;
    m_text = note;
    m_shown = true;
    Q_EMIT noteChanged();
}

void RosterShiftNoteController::closeShiftNote()
{
    if (!m_shown)
        return;
    m_shown = false;
    Q_EMIT noteChanged();
}

} // namespace kv
