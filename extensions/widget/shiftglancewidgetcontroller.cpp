#include "shiftglancewidgetcontroller.h"

#include <QDesktopServices>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace kv {

int WidgetShiftRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WidgetShiftRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SGWShiftVM &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case ShiftIdRole:
        return QVariant::fromValue(row.shiftId);
    case DayInWeekRole:
        return row.dayInWeek;
    case DayInMonthRole:
        return row.dayInMonth;
    case FormattedDateRole:
        return row.formattedDate;
    case DisplayTimeRole:
        return row.displayTime;
    case JobInfoRole:
        return row.jobInfo;
    case UpcomingRole:
        return row.upcommingStr;
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetShiftRowsModel::roleNames() const
{
    return {{ShiftIdRole, "shiftId"}, {DayInWeekRole, "dayInWeek"}, {DayInMonthRole, "dayInMonth"},
        {FormattedDateRole, "formattedDate"}, {DisplayTimeRole, "displayTime"}, {JobInfoRole, "jobInfo"},
        {UpcomingRole, "upcomingText"}};
}

void WidgetShiftRowsModel::setRows(std::vector<SGWShiftVM> rows)
{
    // Each entry replaces every row (times and relative texts change together).
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

ShiftGlanceWidgetController::ShiftGlanceWidgetController(WidgetProvider provider, WidgetFamily family, QObject *parent)
    : QObject(parent), m_provider(std::move(provider)), m_family(family)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &ShiftGlanceWidgetController::scheduleNext);
}

ShiftGlanceWidgetController::~ShiftGlanceWidgetController() = default;

void ShiftGlanceWidgetController::showPlaceholder()
{
    m_next.stop();
    setTimeline({{m_provider.placeholder()}, WidgetTimeline::ReloadPolicy::after, Instant::now().addingSeconds(1e9)});
}

void ShiftGlanceWidgetController::reload(std::function<void()> shown)
{
    QPointer<ShiftGlanceWidgetController> self(this);
    m_provider.getTimeline([self, shown = std::move(shown)](WidgetTimeline timeline) {
        if (!self)
            return;
        self->setTimeline(std::move(timeline));
        if (shown)
            shown();
    });
}

void ShiftGlanceWidgetController::setTimeline(WidgetTimeline timeline)
{
    m_timeline = std::move(timeline);
    // The entry whose instant has come last: the timeline may arrive after its first instants.
    const Instant now = Instant::now();
    std::size_t index = 0;
    for (std::size_t i = 0; i < m_timeline.entries.size(); ++i)
        if (m_timeline.entries[i].date <= now)
            index = i;
    showEntry(index);
}

void ShiftGlanceWidgetController::showEntry(std::size_t index)
{
    if (m_timeline.entries.empty())
        return;
    m_current = std::min(index, m_timeline.entries.size() - 1);
    m_entry = m_timeline.entries[m_current];
    const int limit = widgetRowLimit(widgetLayout(m_entry, m_family), m_family);
    std::vector<SGWShiftVM> shown(m_entry.shifts.begin(),
        m_entry.shifts.begin() + std::min<std::ptrdiff_t>(limit, std::ptrdiff_t(m_entry.shifts.size())));
    m_rows.setRows(std::move(shown));
    Q_EMIT entryChanged();

    // The next entry at its instant; after the last, a new timeline when the policy says.
    const Instant due = m_current + 1 < m_timeline.entries.size() ? m_timeline.entries[m_current + 1].date
        : m_timeline.policy == WidgetTimeline::ReloadPolicy::after ? m_timeline.reloadAfter
                                                                  : m_entry.date.addingSeconds(30 * 60.0);
    const double seconds = std::clamp(due.secondsSince(Instant::now()), 0.0, 24 * 3600.0);
    m_next.start(std::chrono::milliseconds(static_cast<qint64>(seconds * 1000)));
}

void ShiftGlanceWidgetController::scheduleNext()
{
    if (m_current + 1 < m_timeline.entries.size()) {
        showEntry(m_current + 1);
        return;
    }
    reload();
}

ShiftGlanceWidgetController::Layout ShiftGlanceWidgetController::layout() const
{
    return static_cast<Layout>(widgetLayout(m_entry, m_family));
}

ShiftGlanceWidgetController::Family ShiftGlanceWidgetController::family() const
{
    return static_cast<Family>(m_family);
}

QString ShiftGlanceWidgetController::storeName() const
{
    return m_entry.storeName;
}

QString ShiftGlanceWidgetController::upcomingText() const
{
    return m_entry.shifts.empty() ? QString() : m_entry.shifts.front().upcommingStr;
}

void ShiftGlanceWidgetController::open() const
{
    QDesktopServices::openUrl(deepLinkURL());
}

} // namespace kv
