/*
 * Turns a widget timeline into what the view draws, one entry at a time. A timeline from the
 * provider is stored in Private, the entry due now is copied out as the current one, its shifts
 * are cut to the row limit and handed to the list model, and a single-shot timer is armed for the
 * next change. When the timer fires, the controller steps to the following entry or, after the
 * last, asks the provider for a new timeline. The layout and text getters read the stored current
 * entry, which is replaced before entryChanged is emitted.
 */
#include "shiftglancewidgetcontroller.h"

#include "core/myscheduleshiftsentry.h"
#include "core/widgetprovider.h"

#include <QDesktopServices>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace kv {

WidgetShiftRowsModel::WidgetShiftRowsModel(QObject *parent) : QAbstractListModel(parent)
{
}

// Defaulted here because destroying the vector needs the full SGWShiftVM, which the header only
// forward-declares.
WidgetShiftRowsModel::~WidgetShiftRowsModel() = default;

int WidgetShiftRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WidgetShiftRowsModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid, foreign and out-of-range indexes first, since the subscript below does no
    // bounds check.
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

struct ShiftGlanceWidgetController::Private {
    Private(WidgetProvider p, WidgetFamily f) : provider(std::move(p)), family(f) {}

    void setTimeline(WidgetTimeline next, const std::function<void(std::size_t)> &show)
    {
        // Stored before show runs, because showEntry reads the entries back from here.
        timeline = std::move(next);
        // The entry whose instant has come last: the timeline may arrive after its first instants.
        const Instant now = Instant::now();
        // With entries at 9:00, 10:00 and 11:00 and the time 10:30, the loop ends on index 1. It
        // stays 0 when every entry is still ahead. A later match replaces an earlier one, so the
        // entries need ascending dates.
        std::size_t index = 0;
        for (std::size_t i = 0; i < timeline.entries.size(); ++i)
            if (timeline.entries[i].date <= now)
                index = i;
        show(index);
    }

    WidgetProvider provider;
    WidgetFamily family;
    WidgetTimeline timeline;
    std::size_t current = 0;
    MyScheduleShiftsEntry entry;
};

ShiftGlanceWidgetController::ShiftGlanceWidgetController(WidgetProvider provider, WidgetFamily family, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(std::move(provider), family))
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &ShiftGlanceWidgetController::scheduleNext);
}

ShiftGlanceWidgetController::~ShiftGlanceWidgetController() = default;

void ShiftGlanceWidgetController::showPlaceholder()
{
    m_next.stop();
    d->setTimeline(
        {{d->provider.placeholder()}, WidgetTimeline::ReloadPolicy::after, Instant::now().addingSeconds(1e9)},
        [this](std::size_t index) { showEntry(index); });
}

void ShiftGlanceWidgetController::reload(std::function<void()> shown)
{
    // If the controller is destroyed before the answer arrives, this pointer is null and the
    // answer is dropped without calling shown.
    QPointer<ShiftGlanceWidgetController> self(this);
    d->provider.getTimeline([self, shown = std::move(shown)](WidgetTimeline timeline) {
        if (!self)
            return;
        self->d->setTimeline(std::move(timeline), [&self](std::size_t index) { self->showEntry(index); });
        if (shown)
            shown();
    });
}

void ShiftGlanceWidgetController::showEntry(std::size_t index)
{
    if (d->timeline.entries.empty())
        return;
    d->current = std::min(index, d->timeline.entries.size() - 1);
    d->entry = d->timeline.entries[d->current];
    // The limit depends on the entry's layout as well as the family. Taking the smaller of limit
    // and size keeps the end iterator in range: limit 3 with 2 shifts copies 2.
    const int limit = widgetRowLimit(widgetLayout(d->entry, d->family), d->family);
    std::vector<SGWShiftVM> shown(d->entry.shifts.begin(),
        d->entry.shifts.begin() + std::min<std::ptrdiff_t>(limit, std::ptrdiff_t(d->entry.shifts.size())));
    m_rows.setRows(std::move(shown));
    Q_EMIT entryChanged();

    // The next entry at its instant; after the last, a new timeline when the policy says.
    const Instant due = d->current + 1 < d->timeline.entries.size() ? d->timeline.entries[d->current + 1].date
        : d->timeline.policy == WidgetTimeline::ReloadPolicy::after ? d->timeline.reloadAfter
                                                                    : d->entry.date.addingSeconds(30 * 60.0);
    // A due instant already past gives 0, so the timer fires at once and late entries are caught
    // up one by one. The upper bound is one day, 86,400,000 ms.
    const double seconds = std::clamp(due.secondsSince(Instant::now()), 0.0, 24 * 3600.0);
    m_next.start(std::chrono::milliseconds(static_cast<qint64>(seconds * 1000)));
}

void ShiftGlanceWidgetController::scheduleNext()
{
    if (d->current + 1 < d->timeline.entries.size()) {
        showEntry(d->current + 1);
        return;
    }
    reload();
}

ShiftGlanceWidgetController::Layout ShiftGlanceWidgetController::layout() const
{
    // The cast goes by number, so Layout has to list its values in the same order as the core's
    // enum; the same holds for Family below.
    return static_cast<Layout>(widgetLayout(d->entry, d->family));
}

ShiftGlanceWidgetController::Family ShiftGlanceWidgetController::family() const
{
    return static_cast<Family>(d->family);
}

QString ShiftGlanceWidgetController::storeName() const
{
    return d->entry.storeName;
}

QString ShiftGlanceWidgetController::upcomingText() const
{
    // Taken from the entry's full shift list, not from the rows cut to the limit.
    return d->entry.shifts.empty() ? QString() : d->entry.shifts.front().upcommingStr;
}

void ShiftGlanceWidgetController::open() const
{
    QDesktopServices::openUrl(deepLinkURL());
}

} // namespace kv
