#pragma once

#include "dto/schedule/shiftdto.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/preferencestarget.h"
#include "mobilecore/network/targets/shiftstarget.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AsyncEvent;
class AuthSession;

/** The posted shifts of an employee and the server's costing of shifts; no data of its own. */
class ShiftsServiceProtocol {
public:
    virtual ~ShiftsServiceProtocol() = default;
    /** GET "/kv/rest/shifts/posted" with "employeeId" (only when given), "start" and "end" as passed. */
    [[nodiscard]] virtual QCoro::Task<std::vector<ShiftDTOPtr>> postedShifts(
        std::optional<std::int64_t> employeeId, QString startDate, QString endDate) const
        = 0;
    /** POST the shifts to "/kv/rest/shifts/cost": the same shifts with the server's cost figures. */
    [[nodiscard]] virtual QCoro::Task<std::vector<ShiftDTOPtr>> costedShifts(std::vector<ShiftDTOPtr> shifts) const = 0;
};

/** ShiftsServiceProtocol over the request layer; errors are the request layer's, passed on unchanged. */
class ShiftsService final : public ShiftsServiceProtocol {
public:
    ShiftsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);

    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> postedShifts(
        std::optional<std::int64_t> employeeId, QString startDate, QString endDate) const override;
    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> costedShifts(std::vector<ShiftDTOPtr> shifts) const override;

private:
    NetworkService<ShiftsTarget> m_service;
};

/** The writes of the newer settings screens; never two at once. */
class PreferencesServiceProtocol {
public:
    virtual ~PreferencesServiceProtocol() = default;
    /** GET the show/hide path ending in "<user>/<preference>/true|false". */
    [[nodiscard]] virtual QCoro::Task<void> updateShowHidePreferences(
        std::int64_t userId, std::int64_t prefId, bool value)
        = 0;
    /** POST {"<id>": bool, ...} to "kv/rest/preferences/push". */
    [[nodiscard]] virtual QCoro::Task<void> updatePushPreferences(PreferencesTarget::Values values) = 0;
    /** POST {"<id>": bool, ...} to "kv/rest/preferences/email". */
    [[nodiscard]] virtual QCoro::Task<void> updateEmailPreferences(PreferencesTarget::Values values) = 0;
};

/**
 * PreferencesServiceProtocol over the request layer. A write starts once the one before it has ended,
 * however that went; its own failure reaches its own caller.
 */
class PreferencesService final : public PreferencesServiceProtocol {
public:
    PreferencesService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);

    [[nodiscard]] QCoro::Task<void> updateShowHidePreferences(
        std::int64_t userId, std::int64_t prefId, bool value) override;
    [[nodiscard]] QCoro::Task<void> updatePushPreferences(PreferencesTarget::Values values) override;
    [[nodiscard]] QCoro::Task<void> updateEmailPreferences(PreferencesTarget::Values values) override;

private:
    [[nodiscard]] QCoro::Task<void> write(PreferencesTarget target);

    NetworkService<PreferencesTarget> m_service;
    /** Ends when the last write handed in has ended. */
    std::shared_ptr<AsyncEvent> m_tail;
};

} // namespace kv
