/*
 * Turns the answer to the next-shift question into the sections, rows, texts and heights of a
 * card. configureView stores a copy of the answer, and the size, count and row methods work from
 * that copy on each call, so it has to run first; until then they describe one section with one
 * empty row. Section 0 holds the shift or a message, section 1 the coworkers, and any other
 * section the people who are off. showsShift chooses between the three-section card and the single
 * message.
 */
#include "core/intentviewcontroller.h"

#include <QCoreApplication>

namespace kv {

namespace {

// Qt hands back the key itself when no translation is installed, so the keys double as the English
// texts.
QString intentCardText(const char *key)
{
    return QCoreApplication::translate("IntentViewController", key);
}

} // namespace

IntentViewController::Configured IntentViewController::configureView(const IntentAnswer &answer, double maximumWidth)
{
    const auto *upcoming = std::get_if<KVUpcomingShiftIntentResponse>(&answer);
    if (!upcoming)
        return {false, QSizeF(0, 0)};
    // Stored before the size is worked out, because desiredHeight reads m_upcoming. A declined
    // answer returns earlier and leaves the stored one as it was.
    m_upcoming = *upcoming;
    return {true, QSizeF(maximumWidth, desiredHeight())};
}

bool IntentViewController::showsShift() const
{
    return m_upcoming
        && (m_upcoming->code() == intentcode::success
            || m_upcoming->code() == KVUpcomingShiftIntentResponse::successNoOutTimesCode);
}

double IntentViewController::desiredHeight() const
{
    // Two coworkers and one employee off give 150 + (2 * 60 + 35) + (44 + 35) = 384. The per-row
    // figures match heightForRow for sections 1 and 2.
    double height = baseHeight;
    if (!showsShift())
        return height;
    // Only people make the card taller: an absent list's header and empty row stay below the fold.
    const auto &working = m_upcoming->workingThisShift;
    const auto &off = m_upcoming->nonWorkingThisShift;
    const std::size_t workingRows = working ? working->size() : 0;
    const std::size_t offRows = off ? off->size() : 0;
    if (workingRows > 0)
        height += 60.0 * double(workingRows) + headerHeight;
    if (offRows > 0)
        height += 44.0 * double(offRows) + headerHeight;
    return height;
}

int IntentViewController::numberOfSections() const
{
    return showsShift() ? 3 : 1;
}

int IntentViewController::numberOfRows(int section) const
{
    if (section == 0 || !m_upcoming)
        return 1;
    // An absent list still yields one row, which row() fills as an empty cell; a list that is
    // present but empty yields none.
    if (section == 1)
        return m_upcoming->workingThisShift ? int(m_upcoming->workingThisShift->size()) : 1;
    return m_upcoming->nonWorkingThisShift ? int(m_upcoming->nonWorkingThisShift->size()) : 1;
}

QString IntentViewController::headerTitle(int section) const
{
    switch (section) {
    case 0:
        return intentCardText("Upcoming Shift");
    case 1:
        return intentCardText("Working this Shift");
    default:
        return intentCardText("NOT Working");
    }
}

double IntentViewController::heightForRow(int section) const
{
    if (!m_upcoming)
        return 44;
    if (m_upcoming->code() == KVUpcomingShiftIntentResponse::noUpcomingShift)
        return 60;
    // Section 0 is 82 high for a shift and also for the login and error messages; only the
    // no-shift message gets 60.
    return section == 0 ? 82 : section == 1 ? 60 : 44;
}

IntentCardRow IntentViewController::row(int section, int row) const
{
    IntentCardRow cell;
    if (!m_upcoming)
        return cell;
    const KVUpcomingShiftIntentResponse &answer = *m_upcoming;
    if (section == 0) {
        cell.kind = IntentCardRow::Kind::info;
        if (answer.code() == KVUpcomingShiftIntentResponse::noUpcomingShift) {
            cell.infoLabel = intentCardText("There are no upcoming shifts");
        } else if (showsShift()) {
            cell.kind = IntentCardRow::Kind::upcomingShift;
            cell.job = answer.jobName.value_or(QString());
            cell.locationLabel = answer.location.value_or(intentCardText("None"));
            const QString start = answer.shiftStart.value_or(QString());
            // Gives "9:00 AM - 5:00 PM.", or "9:00 AM." when the answer carries no end. The
            // explicit QString keeps both branches one type even if + builds a lazy string
            // expression.
            cell.shiftDuration = answer.shiftEnd ? QString(start + QStringLiteral(" - ") + *answer.shiftEnd + u'.')
                                                 : QString(start + u'.');
            cell.timeleftLabel = intentCardText("Starts in ") + answer.timeLeft.value_or(intentCardText("now"));
        } else if (answer.code() == KVUpcomingShiftIntentResponse::loginRequired) {
            cell.infoLabel = intentCardText("You need to login in the app first");
        } else {
            cell.infoLabel = intentCardText("\U0001F92A Something went wrong... You can continue in the app.");
        }
        return cell;
    }
    if (section == 1) {
        // The range check comes before the cast to an unsigned index, so a negative or too large
        // row yields an empty cell.
        if (!answer.workingThisShift || row < 0 || row >= int(answer.workingThisShift->size()))
            return cell;
        const KVWorkingShiftInfo &info = (*answer.workingThisShift)[std::size_t(row)];
        cell.kind = IntentCardRow::Kind::workingThisShift;
        cell.employeeName = info.ownerName.value_or(QString());
        const QString start = info.shiftStart.value_or(QString());
        cell.shiftDuration = info.shiftEnd ? QString(start + QStringLiteral(" - ") + *info.shiftEnd) : start;
        cell.jobName = info.jobName.value_or(QString());
        return cell;
    }
    if (!answer.nonWorkingThisShift || row < 0 || row >= int(answer.nonWorkingThisShift->size()))
        return cell;
    cell.kind = IntentCardRow::Kind::notWorkingThisShift;
    cell.employeeName = (*answer.nonWorkingThisShift)[std::size_t(row)].employeeName.value_or(QString());
    return cell;
}

} // namespace kv
