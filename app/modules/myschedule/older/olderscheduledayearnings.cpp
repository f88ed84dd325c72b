// The estimated earnings of the day's shifts, where the store shows them: the user's own shifts and the
// open shifts of the day parts that list them are priced through the app's estimated-earnings service,
// which writes each figure on its shift; the rows then read them in their cost texts.
#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "services/estimatedearingsservice.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

QCoro::Task<void> OlderScheduleDayViewController::priceShifts(std::vector<std::vector<older::ShiftPtr>> groups)
{
    const QPointer<OlderScheduleDayViewController> self(this);
    const std::shared_ptr<EstimatedEaringsServiceProtocol> earnings = m_host.scheduleHelper().estimatedEaringsService();
    if (!earnings || groups.empty())
        co_return;
    // Every group at once; each tells the server the user's week with its shifts in.
    std::vector<QCoro::Task<void>> pricing;
    pricing.reserve(groups.size());
    for (std::vector<older::ShiftPtr> &group : groups)
        pricing.push_back(earnings->updateWithCost(std::move(group)));
    for (QCoro::Task<void> &priced : pricing) {
        try {
            co_await std::move(priced);
        } catch (...) {
            // A shift that could not be priced keeps its text without the earnings.
        }
    }
    if (self)
        self->rebuild();
}

} // namespace kv
