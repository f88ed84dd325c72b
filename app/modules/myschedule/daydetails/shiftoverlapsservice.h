#pragma once

#include "myschedule/daydetails/shiftoverlaps.h"

#include "dto/schedule/shiftdto.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class MyScheduleDetailsServiceProtocol;

/** Where a shift the user is about to take overlaps one of the user's own shifts of its day. */
class ShiftOverlapsServiceProtocol {
public:
    virtual ~ShiftOverlapsServiceProtocol();

    /**
     * The first overlap of `shift` with the user's shifts of its day, as the server has them now,
     * leaving out those with the id of one of `excludedShifts`; none when nothing overlaps. A failed
     * load of the day is thrown as it came.
     */
    [[nodiscard]] virtual QCoro::Task<std::optional<ShiftOverlaps::Interval>> getOverlap(
        ShiftDTOPtr shift, std::vector<ShiftDTOPtr> excludedShifts)
        = 0;
};

/** ShiftOverlapsServiceProtocol over the day details' gateway; keeps nothing between calls. */
class ShiftOverlapsService final : public ShiftOverlapsServiceProtocol {
public:
    ShiftOverlapsService(
        std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<MyScheduleDetailsServiceProtocol> service);
    ~ShiftOverlapsService() override;

    [[nodiscard]] QCoro::Task<std::optional<ShiftOverlaps::Interval>> getOverlap(
        ShiftDTOPtr shift, std::vector<ShiftDTOPtr> excludedShifts) override;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<MyScheduleDetailsServiceProtocol> m_service;
};

} // namespace kv
