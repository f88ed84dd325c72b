#pragma once

#include "dto/schedule/shiftdto.h"
#include "models/shift.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
class ClientCacheLayerProtocol;
struct ScheduleConfigDTO;

/** A swap description of the older trade screens: the texts of the other shift of the swap. */
using SwapDescription = QMap<QString, QString>;

/** Turns what the pay estimate prices into the user's own shift records. */
class ShiftConverterProtocol {
public:
    virtual ~ShiftConverterProtocol();
    /** An older shift with the store's schedule configuration (a cached one will do); its load errors pass on. */
    [[nodiscard]] virtual QCoro::Task<ShiftDTOPtr> convertToDtoShift(older::Shift shift) = 0;
    /** An older shift with the given configuration; throws ShiftConversionError without its times. */
    [[nodiscard]] virtual ShiftDTOPtr convertToDtoShift(const older::Shift &shift, const ScheduleConfigDTO &config) = 0;
    /** A swap description; none when it cannot be read. The configuration's load errors pass on. */
    [[nodiscard]] virtual QCoro::Task<ShiftDTOPtr> convertToDtoShift(SwapDescription swap) = 0;
    /** A copy of an offered or open shift owned by the current user in the current store. */
    [[nodiscard]] virtual ShiftDTOPtr convertFromOfferToUser(const ShiftDTO &shift) = 0;
};

/** An older shift that lacks what a shift record needs (its start or end). */
class ShiftConversionError : public std::exception {
public:
    [[nodiscard]] const char *what() const noexcept override;
};

/**
 * ShiftConverterProtocol for the signed-in store: job, schedule and location ids are looked up by name
 * in the store's schedule configuration, dates and times written in the store's zone. No state of its
 * own; calls may overlap.
 */
class EstimatedEarningsShiftConverter final : public ShiftConverterProtocol {
public:
    EstimatedEarningsShiftConverter(
        std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ClientCacheLayerProtocol> clientCache);

    [[nodiscard]] QCoro::Task<ShiftDTOPtr> convertToDtoShift(older::Shift shift) override;
    [[nodiscard]] ShiftDTOPtr convertToDtoShift(const older::Shift &shift, const ScheduleConfigDTO &config) override;
    [[nodiscard]] QCoro::Task<ShiftDTOPtr> convertToDtoShift(SwapDescription swap) override;
    [[nodiscard]] ShiftDTOPtr convertFromOfferToUser(const ShiftDTO &shift) override;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<ClientCacheLayerProtocol> m_clientCache;
};

/** A decimal id: an optional sign and digits only, within 64 bits; none for any other text. */
[[nodiscard]] std::optional<std::int64_t> decimalShiftId(const QString &text);

} // namespace kv
