#pragma once

#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradesdto.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class NonFatalReporter;

class ShiftTradesMapperProtocol {
public:
    virtual ~ShiftTradesMapperProtocol();
    /** Copies of the shifts with the trade each should show; the inputs are never changed. */
    [[nodiscard]] virtual std::vector<ShiftDTOPtr> map(const std::vector<ShiftDTOPtr> &shifts,
        const std::vector<ShiftDTOPtr> &tradeShifts, const ShiftTradesDTO &trades)
        = 0;
};

/**
 * Joins the user's pending trades onto the shifts of a schedule range: releases, pick-ups, swaps
 * and the house shifts the user may still pick up. Past trade shifts are left out. An own trade
 * shift that fits no rule is left out and reported as a non-fatal fault.
 */
class ShiftTradesMapper : public ShiftTradesMapperProtocol {
public:
    ShiftTradesMapper(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<NonFatalReporter> reporter);

    [[nodiscard]] std::vector<ShiftDTOPtr> map(const std::vector<ShiftDTOPtr> &shifts,
        const std::vector<ShiftDTOPtr> &tradeShifts, const ShiftTradesDTO &trades) override;

    /** The shift starts today or later at the store. */
    [[nodiscard]] static bool isValidDate(const ShiftDTO &shift, const QString &timeZone);

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<NonFatalReporter> m_reporter;
};

} // namespace kv
