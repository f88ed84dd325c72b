/*
 * Builds the roster's errors through named factories and renders their texts. A factory sets the
 * case and its details first and calls finish last, because finish renders the description into
 * the bytes behind what() from those fields. Description and title are looked up again on every
 * call, while what() keeps the text from creation. toPlatformError bundles both with the domain
 * and code.
 */
#include "roster/rostermodelerror.h"

#include "foundation/localized.h"
#include "mobilecore/network/domainerror.h"

namespace kv {

namespace {

QString pendingChangesText(const QString &scheduleName)
{
    // The key holds the line feeds the alert shows around the sentence.
    QString text = localized(
        QT_TRANSLATE_NOOP("Localizable", "\nThe %@ schedule has\npending changes which have yet to be posted.\n"));
    // The name goes in after the lookup, because the table's key contains the literal %@. With
    // "Bar" the text begins "The Bar schedule has", after its leading line feed.
    return text.replace(QStringLiteral("%@"), scheduleName);
}

} // namespace

RosterModelError RosterModelError::overlaps(std::vector<RosterShiftViewModel> shiftsVM, std::optional<QString> date)
{
    // Rows and date travel with the error for the catcher to read; the description mentions
    // neither.
    RosterModelError e(Case::overlaps);
    e.m_rows = std::move(shiftsVM);
    e.m_date = std::move(date);
    return e.finish();
}

RosterModelError RosterModelError::failedToCheckShiftsOverlaping()
{
    // finish returns a reference to this temporary, and the return by value copies it before the
    // temporary dies.
    return RosterModelError(Case::failedToCheckShiftsOverlaping).finish();
}

RosterModelError RosterModelError::failedUpdateScheduleStatus()
{
    return RosterModelError(Case::failedUpdateScheduleStatus).finish();
}

RosterModelError RosterModelError::overlapsOnServer(QString msg)
{
    RosterModelError e(Case::overlapsOnServer);
    e.m_message = std::move(msg);
    return e.finish();
}

RosterModelError RosterModelError::editScheduleWithPendingState(RosterShiftViewModel shiftVM)
{
    RosterModelError e(Case::editScheduleWithPendingState);
    // The name must be copied before the next line moves the row away.
    e.m_scheduleName = shiftVM.scheduleName;
    e.m_rows.push_back(std::move(shiftVM));
    return e.finish();
}

RosterModelError RosterModelError::saveScheduleWithPendingState(std::optional<QString> scheduleName)
{
    RosterModelError e(Case::saveScheduleWithPendingState);
    e.m_scheduleName = std::move(scheduleName);
    return e.finish();
}

RosterModelError RosterModelError::noPostedSchedules()
{
    return RosterModelError(Case::noPostedSchedules).finish();
}

RosterModelError RosterModelError::addToScheduleWithPendingState(RosterShiftViewModel shiftVM)
{
    RosterModelError e(Case::addToScheduleWithPendingState);
    e.m_scheduleName = shiftVM.scheduleName;
    e.m_rows.push_back(std::move(shiftVM));
    return e.finish();
}

RosterModelError &RosterModelError::finish()
{
    // what() hands out a pointer into m_what, so the bytes have to be a member; a temporary would
    // leave it dangling.
    m_what = localizedDescription().toUtf8();
    return *this;
}

QString RosterModelError::errorDomain()
{
    return QString::fromLatin1(kvErrorDomain);
}

QString RosterModelError::localizedDescription() const
{
    switch (m_case) {
    case Case::overlapsOnServer:
        // Returned as received, without a table lookup.
        return m_message;
    case Case::overlaps:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Overlaps an existing shift"));
    case Case::failedToCheckShiftsOverlaping:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Failed to check overlaps"));
    case Case::failedUpdateScheduleStatus:
        return localized(
            QT_TRANSLATE_NOOP("Localizable", "Failed to post/repost schedule. Please do continue on the web"));
    // These three share one sentence; failureReason tells them apart by title. A missing name
    // leaves its place in the sentence empty.
    case Case::editScheduleWithPendingState:
    case Case::addToScheduleWithPendingState:
    case Case::saveScheduleWithPendingState:
        return pendingChangesText(m_scheduleName.value_or(QString()));
    case Case::noPostedSchedules:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Shifts can only be added to posted schedules"));
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return QString();
}

std::optional<QString> RosterModelError::failureReason() const
{
    switch (m_case) {
    case Case::editScheduleWithPendingState:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Cannot Edit Shift"));
    case Case::saveScheduleWithPendingState:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Cannot Save Changes"));
    case Case::noPostedSchedules:
        return localized(QT_TRANSLATE_NOOP("Localizable", "No Posted Schedules"));
    case Case::addToScheduleWithPendingState:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Cannot Add Shift"));
    // The two overlap cases and the two failed-operation cases have no title. A newly added case
    // would land here too, without a compile error.
    default:
        return std::nullopt;
    }
}

PlatformError RosterModelError::toPlatformError() const
{
    // The code is the enumerator's number: saveScheduleWithPendingState gives 5 with the title
    // "Cannot Save Changes". Renumbering the enumeration changes what receivers see.
    return PlatformError{errorDomain(), errorCode(), localizedDescription(), failureReason()};
}

} // namespace kv
