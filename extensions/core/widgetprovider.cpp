/*
 * Picks how a timeline entry is laid out and supplies entries from a fixed sample or from a
 * service made per request. The layout comes first, from the entry's state, shifts and family, and
 * the row limit is then looked up for that layout. The sample is handed over synchronously, while
 * a timeline passes through a coroutine and arrives in a callback.
 */
#include "core/widgetprovider.h"

#include "core/shiftglancewidgetservice.h"
#include "mobilecore/async/completion.h"

#include <QCoro/QCoroTask>

namespace kv {

WidgetLayout widgetLayout(const MyScheduleShiftsEntry &entry, WidgetFamily family)
{
    const bool accessory = family == WidgetFamily::accessoryRectangular;
    // Tested before the shift count, so a logged-out entry without shifts is not shown as merely
    // unscheduled.
    if (entry.state == MyScheduleShiftsEntry::State::notLoggedIn)
        return accessory ? WidgetLayout::accessoryLoggedOut : WidgetLayout::loggedOut;
    if (entry.shifts.empty())
        return accessory ? WidgetLayout::accessoryNotScheduled : WidgetLayout::notScheduled;
    if (accessory)
        return WidgetLayout::accessoryShift;
    return family == WidgetFamily::small ? WidgetLayout::small : WidgetLayout::list;
}

int widgetRowLimit(WidgetLayout layout, WidgetFamily family)
{
    switch (layout) {
    case WidgetLayout::small:
    case WidgetLayout::accessoryShift:
        return 1;
    case WidgetLayout::list:
        return family == WidgetFamily::medium ? 2 : family == WidgetFamily::large ? 5 : 1;
    default:
        // The remaining layouts show a message instead of shifts, hence no rows.
        return 0;
    }
}

WidgetProvider::WidgetProvider(ServiceFactory makeService) : m_makeService(std::move(makeService))
{
}

MyScheduleShiftsEntry WidgetProvider::sampleEntry()
{
    struct SampleRow {
        const char *day;
        const char *upcoming;
        const char *time;
    };
    static constexpr SampleRow rows[] = {
        {"1", "in 2 hrs", "2:00 AM - 4:00 AM"},
        {"17", "in 4 hrs", "4:00 PM - 7:00 PM"},
        {"17", "in 6 hrs", "2:00 AM - 4:00 AM"},
        {"17", "in 8 hrs", "4:00 PM - 7:00 PM"},
        {"30", "in 10 hrs", "9:00 PM - 11:00 PM"},
    };
    MyScheduleShiftsEntry entry;
    entry.date = Instant::now();
    entry.storeName = QStringLiteral("Store Name");
    std::int64_t id = 0;
    // Five rows fill the large list, whose limit is 5. The texts are constants, not computed from
    // the start, which is the entry's own date in each row.
    for (const SampleRow &row : rows) {
        SGWShiftVM vm;
        vm.shiftId = id++;
        vm.dayInMonth = QString::fromLatin1(row.day);
        vm.dayInWeek = QStringLiteral("Thu");
        vm.formattedDate = QStringLiteral("Thu, Dec 17");
        vm.upcommingStr = QString::fromLatin1(row.upcoming);
        vm.start = entry.date;
        vm.jobInfo = QStringLiteral("Cook \u00B7 Kitchen");
        vm.displayTime = QString::fromLatin1(row.time);
        entry.shifts.push_back(std::move(vm));
    }
    return entry;
}

void WidgetProvider::getSnapshot(const std::function<void(MyScheduleShiftsEntry)> &completion) const
{
    if (completion)
        completion(sampleEntry());
}

namespace {

// The service lives for its one request.
QCoro::Task<WidgetTimeline> widgetProviderRequest(std::shared_ptr<ShiftGlanceWidgetService> service)
{
    // The by-value parameter keeps the service alive in the coroutine frame across the suspension;
    // a reference would dangle once getTimeline has returned.
    auto building = service->timeline(Instant::now());
    auto timeline = co_await std::move(building);
    co_return timeline;
}

} // namespace

void WidgetProvider::getTimeline(std::function<void(WidgetTimeline)> completion) const
{
    std::shared_ptr<ShiftGlanceWidgetService> service = m_makeService();
    completeWhenDone(widgetProviderRequest(std::move(service)),
        [completion = std::move(completion)](std::optional<WidgetTimeline> timeline, std::exception_ptr) {
            // A request that ended without a timeline does not reach the caller's callback.
            if (completion && timeline)
                completion(std::move(*timeline));
        });
}

} // namespace kv
