/*
 * Holds the note's two strings unchanged from construction; close() frees nothing itself and just
 * emits closed(), leaving the listener to drop the controller.
 */
#include "olderschedulenotecontroller.h"

#include <utility>

namespace kv {

OlderScheduleNoteController::OlderScheduleNoteController(QString text, QString owner, QObject *parent)
    : QObject(parent), m_text(std::move(text)), m_owner(std::move(owner))
{
}

OlderScheduleNoteController::~OlderScheduleNoteController() = default;

void OlderScheduleNoteController::close()
{
    Q_EMIT closed();
}

} // namespace kv
