/*
 * Keeps a copy of one rule and derives from it the title and the two parallel lists, names and
 * values, that describe it. The texts are worked out on each read from the rule and the flag
 * telling where it was opened, so one change signal covers them all. The owner fills and empties
 * this state; closing and a confirmed delete go back to it as signals, and no rule is deleted
 * here.
 */
#include "autopickupdetailcontroller.h"
#include "autopickupviewmodel.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QPointer>

namespace kv {

namespace {

// A missing list and an empty one both read "Any"; three ids put "3" in place of the pattern's %d.
QString autoPickupCountText(const std::optional<std::vector<std::int64_t>> &ids)
{
    if (!ids || ids->empty())
        return localized("Any");
    return localized("ScheduledOnWebWithFormat").replace(QStringLiteral("%d"), QString::number(ids->size()));
}

} // namespace

AutoPickupDetailController::AutoPickupDetailController(
    bool isPad, AlertPresenter *alerts, ScreenRequest *write, QObject *parent)
    : QObject(parent), m_isPad(isPad), m_alerts(alerts), m_write(write)
{
    Q_ASSERT(m_alerts && m_write);
}

AutoPickupDetailController::~AutoPickupDetailController() = default;

void AutoPickupDetailController::show(const older::AutoTradeRule &rule, bool fromCalendar)
{
    // Both fields are set before the signal, because its readers combine them to choose the rows
    // and the sheet.
    m_detail = rule;
    m_fromCalendar = fromCalendar;
    Q_EMIT detailChanged();
}

void AutoPickupDetailController::reset()
{
    // The calendar flag keeps its old value, which no getter reads while the rule is empty.
    m_detail.reset();
    Q_EMIT detailChanged();
}

void AutoPickupDetailController::closeDetail()
{
    // A second close emits nothing, so closed() follows only a rule that was shown.
    if (!m_detail)
        return;
    reset();
    Q_EMIT closed();
}

std::optional<std::int64_t> AutoPickupDetailController::detailTradeId() const
{
    return m_detail ? std::optional<std::int64_t>(m_detail->tradeId) : std::nullopt;
}

QString AutoPickupDetailController::detailTitle() const
{
    return m_detail ? localized(m_detail->pickup ? "AutoPickup" : "AutoRelease") : QString();
}

// Entries must keep the order and number of detailValues() in both branches, as the two lists
// match by index.
QStringList AutoPickupDetailController::detailNames() const
{
    if (!m_detail)
        return {};
    // The calendar's rule shows five rows; the list's seven.
    if (m_fromCalendar)
        return {
            localized("Date"), localized("Shift"), localized("Schedules"), localized("Jobs"), localized("Locations")};
    return {localized("Date"), localized("Shift"), localized("Schedules"), localized("Jobs"), localized("Locations"),
        localized("Employees"), localized("Buffer")};
}

QStringList AutoPickupDetailController::detailValues() const
{
    if (!m_detail)
        return {};
    const QString date = AutoPickupViewModel::ruleDateText(m_detail->date);
    if (m_fromCalendar) {
        // With a time restriction, a shift "Morning" and "9-12" give "Morning, 9-12".
        const QString shift = m_detail->usingTimeRestriction
            ? QStringLiteral("%1, %2").arg(m_detail->shiftName, m_detail->timeRestriction)
            : m_detail->shiftName;
        return {date, shift, autoPickupCountText(m_detail->schedules), autoPickupCountText(m_detail->jobs),
            autoPickupCountText(m_detail->locations)};
    }
    return {date, AutoPickupViewModel::shiftText(*m_detail), autoPickupCountText(m_detail->schedules),
        autoPickupCountText(m_detail->jobs), autoPickupCountText(m_detail->locations),
        autoPickupCountText(m_detail->employees),
        localized("HoursWithFormat").replace(QStringLiteral("%d"), QString::number(m_detail->bufferHours))};
}

void AutoPickupDetailController::askDeleteDetail()
{
    if (!m_detail)
        return;
    // The id and the flag are copied now, so the answer concerns the rule asked about even if
    // another is shown meanwhile.
    const std::int64_t id = m_detail->tradeId;
    Alert alert;
    alert.title = m_detail->pickup ? localized("Are you sure you want to delete this Auto Pickup?")
                                   : localized("Are you sure you want to delete this Auto Release?");
    // Becomes null if the controller is destroyed before the question is answered; Delete then
    // does nothing.
    const QPointer<AutoPickupDetailController> self(this);
    const bool fromCalendar = m_fromCalendar;
    alert.buttons = {{localized("Delete"), AlertButton::Style::destructive,
                         [self, id, fromCalendar] {
                             if (self)
                                 Q_EMIT self->deleteConfirmed(id, fromCalendar);
                         }},
        {localized("Cancel"), AlertButton::Style::cancel, {}}};
    alert.accessibilityIdentifier = QStringLiteral("autoPickupDeleteAlert");
    m_alerts->present(std::move(alert));
}

} // namespace kv
