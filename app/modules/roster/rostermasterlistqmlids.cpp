#include "rostermasterlistviewcontroller.h"

#include "foundation/qmlid.h"

// The rows hand shift and employee ids back as text; each overload reads the id and goes on as the
// numeric one does.

namespace kv {

void RosterMasterListViewController::toggleRow(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        toggleRow(*id);
}

void RosterMasterListViewController::showShiftNote(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        showShiftNote(*id);
}

void RosterMasterListViewController::editShift(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        editShift(*id);
}

void RosterMasterListViewController::call(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        call(*id);
}

void RosterMasterListViewController::sendText(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        sendText(*id);
}

void RosterMasterListViewController::sendEmail(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        sendEmail(*id);
}

void RosterMasterListViewController::sendMessage(const QString &employeeId)
{
    if (const auto id = qmlid::parse(employeeId))
        sendMessage(*id);
}

} // namespace kv
