/*
 * Turns one shift into the strings and flags that the detail page binds to, and hands contact
 * actions on to m_contacts. detailOf builds the result from the manager and the contacts without
 * touching m_detail, so it can be used without opening anything. show stores that result before it
 * signals, and clear drops it. What is shown is a snapshot: later changes to the shift or contact
 * appear after another show.
 */
#include "olderrosterdetailcontroller.h"

#include "olderrostertexts.h"
#include "rosterdatamanager.h"

namespace kv {

OlderRosterDetailController::OlderRosterDetailController(
    std::shared_ptr<RosterDataManager> manager, OlderRosterContacts contacts, QObject *parent)
    : QObject(parent), m_manager(std::move(manager)), m_contacts(std::move(contacts))
{
    Q_ASSERT(m_manager);
}

OlderRosterDetailController::~OlderRosterDetailController() = default;

OlderRosterDetail OlderRosterDetailController::detailOf(const older::Shift &shift, QDate day) const
{
    OlderRosterDetail detail;
    detail.name = shift.ownerName.value_or(localized("NoName"));
    const std::vector<older::ClientShift> parts = m_manager->rosterClientShiftsForDate(day);
    const older::ClientShift *part = older::ClientShift::clientShiftForID(parts, shift.partId);
    // A shift whose part is not found keeps its times, followed by the two spaces and no name.
    detail.duration
        = shift.shiftDurationDisplayString(true) + QStringLiteral("  ") + (part ? part->partName : QString());
    detail.scheduleLocation = shift.getScheduleJobLocationDisplayString();
    detail.stateCode = shift.getStateCode().value_or(QString());
    const double hours = shift.hours;
    // At exactly olderRosterWeekHours the short label is used and overtime stays unset. At 2.5
    // hours above it, hours still shows the full total and overtime shows 2.5.
    if (hours > olderRosterWeekHours) {
        detail.hours = olderRosterFormat("HoursLabelWithFormat", olderRosterHours(hours));
        detail.overtime = olderRosterFormat("OvertimeLabelWithFormat", olderRosterHours(hours - olderRosterWeekHours));
    } else {
        detail.hours = olderRosterFormat("HoursShortLabelWithFormat", olderRosterHours(hours));
    }
    detail.employeeId = shift.ownerId.trimmed();
    detail.photo = m_contacts.photo(detail.employeeId);
    const std::optional<QString> phone = m_contacts.phone(detail.employeeId);
    const std::optional<QString> email = m_contacts.email(detail.employeeId);
    // The detail tests the phone as sent and the address by its length, as the list's row does not.
    detail.canCall = phone && !phone->isEmpty() && *phone != QStringLiteral("no number");
    detail.canEmail = email && email->size() > 2;
    // The flags must be set first: each is true only when its optional holds a value, which is
    // what allows the dereference here.
    detail.phone = detail.canCall ? *phone : localized("NoNumber");
    detail.email = detail.canEmail ? *email : localized("NoEmail");
    detail.showsMessage = m_contacts.canMessage();
    return detail;
}

void OlderRosterDetailController::show(const older::Shift &shift, QDate day)
{
    m_detail = detailOf(shift, day);
    Q_EMIT detailChanged();
}

void OlderRosterDetailController::clear()
{
    // Clearing an empty detail sends no signal, whereas show signals each time, even for the same
    // shift.
    if (!m_detail)
        return;
    m_detail.reset();
    Q_EMIT detailChanged();
}

void OlderRosterDetailController::callEmployee(const QString &employeeId)
{
    m_contacts.call(employeeId);
}

void OlderRosterDetailController::textEmployee(const QString &employeeId)
{
    m_contacts.text(employeeId);
}

void OlderRosterDetailController::emailEmployee(const QString &employeeId)
{
    m_contacts.sendEmail(employeeId);
}

void OlderRosterDetailController::messageEmployee(const QString &employeeId)
{
    m_contacts.sendMessage(employeeId);
}

} // namespace kv
