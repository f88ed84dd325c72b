/*
 * Fills and empties the text lines of the sheet for one shift, where an empty list means that no
 * sheet is shown.
 */
#include "autopickupshiftdetailcontroller.h"

#include "autopickupviewmodel.h"

namespace kv {

AutoPickupShiftDetailController::AutoPickupShiftDetailController(QObject *parent) : QObject(parent)
{
}

AutoPickupShiftDetailController::~AutoPickupShiftDetailController() = default;

void AutoPickupShiftDetailController::show(const older::Shift &shift, const QString &dayPart, QDate day)
{
    QString schedule = shift.getScheduleJobLocationDisplayString();
    if (const auto state = shift.getStateCode())
        schedule += QStringLiteral("  ") + *state;
    // The order matters: title() reads the first line and facts() the rest.
    m_lines = {shift.getDateAsTitle().value_or(AutoPickupViewModel::dayText(day)), dayPart,
        shift.shiftDurationDisplayString(true), schedule};
    Q_EMIT changed();
}

void AutoPickupShiftDetailController::close()
{
    // Closing twice emits changed() once.
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    Q_EMIT changed();
}

} // namespace kv
