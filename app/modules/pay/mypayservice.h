#pragma once

#include "foundation/instant.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class EstimatedPayDTO;
class ShiftsCacheLayer;

/** The estimated pay of a range of whole store days. */
class MyPayServiceProtocol {
public:
    virtual ~MyPayServiceProtocol();
    /** The entries from the first to the last day, both whole; every failure of the request or decoding is thrown. */
    [[nodiscard]] virtual QCoro::Task<std::vector<EstimatedPayDTO>> fetchEstimatedPays(
        Instant startDate, Instant endDate)
        = 0;
};

/** MyPayServiceProtocol over the shifts area's request service. */
class MyPayService final : public MyPayServiceProtocol {
public:
    MyPayService(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ShiftsCacheLayer> shiftsCache);

    /** GET of the store midnights of the first day and of the day after the last one. */
    [[nodiscard]] QCoro::Task<std::vector<EstimatedPayDTO>> fetchEstimatedPays(
        Instant startDate, Instant endDate) override;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<ShiftsCacheLayer> m_shiftsCache;
};

} // namespace kv
