#pragma once

#include "dto/timeoff/timeoffbydaypartdto.h"
#include "dto/timeoff/timeoffbyrangedto.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace kv {

struct NetworkEnvironment;
class AuthSession;

/** The signed-in employee's approved time off over a range of store dates; no cache, no rules. */
class TimeOffServiceProtocol {
public:
    virtual ~TimeOffServiceProtocol() = default;

    /** The dates are sent as given, under "start" and "end". */
    [[nodiscard]] virtual QCoro::Task<std::vector<TimeOffByRangeDTO>> getTimeOffsByRange(
        QString startDate, QString endDate)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<TimeOffByDayPartDTO>> getTimeOffsByDayParts(
        QString startDate, QString endDate)
        = 0;
};

class TimeOffService final : public TimeOffServiceProtocol {
public:
    TimeOffService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~TimeOffService() override;

    [[nodiscard]] QCoro::Task<std::vector<TimeOffByRangeDTO>> getTimeOffsByRange(
        QString startDate, QString endDate) override;
    [[nodiscard]] QCoro::Task<std::vector<TimeOffByDayPartDTO>> getTimeOffsByDayParts(
        QString startDate, QString endDate) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
