#pragma once

#include "dto/offers/offermodeldto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradereasondto.h"
#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthSession;
class AuthorizationProtocol;
class ClientCacheLayerProtocol;
class EmployeeCacheLayerProtocol;
class MyScheduleCacheLayerProtocol;
class OffersCacheLayerProtocol;
class ShiftsCacheLayerProtocol;
class BreakRuleSet;
class BreakRuleEmployeeMapping;
class ShiftBreakDTO;
struct NetworkEnvironment;

/**
 * The one data and action gateway of a day's details. Days are store dates ("yyyy-MM-dd"); a text that
 * is not one is the caller's error, never some other day. Keeps nothing of its own: every call reads
 * the cache layers afresh, and the actions go straight to the server.
 */
class MyScheduleDetailsServiceProtocol {
public:
    using Shifts = std::vector<ShiftDTOPtr>;
    using Employees = std::vector<EmployeeDTOPtr>;
    using BreakRuleSetPtr = std::shared_ptr<const BreakRuleSet>;
    using BreakRuleMappings = std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>>;
    using ShiftBreaks = std::vector<std::shared_ptr<const ShiftBreakDTO>>;

    virtual ~MyScheduleDetailsServiceProtocol();

    /** The user's own shifts of the store day. */
    [[nodiscard]] virtual QCoro::Task<Shifts> fetchShiftsInCurrentDay(QString day, RefreshPolicy policy) = 0;
    /** Everybody's shifts of the store day. */
    [[nodiscard]] virtual QCoro::Task<Shifts> fetchAllShiftsInCurrentDay(QString day, RefreshPolicy policy) = 0;
    /**
     * Everybody's shifts of the day, always reloaded, without the hidden peers' when the store hides
     * them; with a day part, only that day part's.
     */
    [[nodiscard]] virtual QCoro::Task<Shifts> filterWorkingShifts(
        QString day, std::optional<std::int64_t> dayPartId, RefreshPolicy policy)
        = 0;
    /** Ids of the employees who do not work that store day. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(QString day) = 0;
    /** Ids of the employees who do not work between two instants (a day part), sent with the store's offset. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(
        Instant startDate, Instant endDate)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Employees> fetchEmployees(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(
        RefreshPolicy policy)
        = 0;
    /** The user's offers; empty without the store's offers permission or when the load fails. */
    [[nodiscard]] virtual QCoro::Task<std::vector<OfferModelDTO>> fetchOffers(
        RefreshPolicy policy, std::int64_t employeeID)
        = 0;
    /** The store's meal-and-break rules; none when it has none or they cannot be loaded. */
    [[nodiscard]] virtual QCoro::Task<BreakRuleSetPtr> fetchBreakRuleSet(RefreshPolicy policy) = 0;
    /** Which rule applies to whom. */
    [[nodiscard]] virtual QCoro::Task<BreakRuleMappings> fetchBreakRuleSetEmpMapping(RefreshPolicy policy) = 0;
    /** The planned breaks of the work week holding the store date text (all when none). */
    [[nodiscard]] virtual QCoro::Task<ShiftBreaks> fetchMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
        = 0;

    [[nodiscard]] virtual QCoro::Task<void> pickupShift(std::int64_t shiftId, QString reason) = 0;
    [[nodiscard]] virtual QCoro::Task<void> cancelTradeShift(std::int64_t shiftId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> swapShift(
        std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> acceptSwap(std::int64_t tradeId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason) = 0;
    /**
     * Releases part of a shift: `offsetinMinutes` from its start (positive) or up to its end (negative).
     * Only the reason's text is sent, and never a coworker to release to.
     */
    [[nodiscard]] virtual QCoro::Task<void> releasePartilaShift(
        std::int64_t shiftId, std::int64_t offsetinMinutes, ShiftTradeReasonDTO reason)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> acceptOffer(std::int64_t offerId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> rejectOffer(std::int64_t offerId) = 0;

    virtual void purgeAll() = 0;
};

/** MyScheduleDetailsServiceProtocol over the kit's cache layers and the request layer. */
class MyScheduleDetailsService final : public MyScheduleDetailsServiceProtocol {
public:
    struct Layers {
        std::shared_ptr<MyScheduleCacheLayerProtocol> myScheduleCache;
        std::shared_ptr<ClientCacheLayerProtocol> clientsCache;
        std::shared_ptr<EmployeeCacheLayerProtocol> employeeCache;
        std::shared_ptr<OffersCacheLayerProtocol> offersCache;
        /** Planned breaks. */
        std::shared_ptr<ShiftsCacheLayerProtocol> shiftsCache;
    };

    MyScheduleDetailsService(std::shared_ptr<AuthorizationProtocol> auth, Layers layers,
        const NetworkEnvironment &network, std::weak_ptr<AuthSession> session);
    ~MyScheduleDetailsService() override;

    [[nodiscard]] QCoro::Task<Shifts> fetchShiftsInCurrentDay(QString day, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<Shifts> fetchAllShiftsInCurrentDay(QString day, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<Shifts> filterWorkingShifts(
        QString day, std::optional<std::int64_t> dayPartId, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(QString day) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(
        Instant startDate, Instant endDate) override;
    [[nodiscard]] QCoro::Task<Employees> fetchEmployees(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(
        RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> fetchOffers(
        RefreshPolicy policy, std::int64_t employeeID) override;
    [[nodiscard]] QCoro::Task<BreakRuleSetPtr> fetchBreakRuleSet(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<BreakRuleMappings> fetchBreakRuleSetEmpMapping(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<ShiftBreaks> fetchMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek) override;

    [[nodiscard]] QCoro::Task<void> pickupShift(std::int64_t shiftId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> cancelTradeShift(std::int64_t shiftId) override;
    [[nodiscard]] QCoro::Task<void> swapShift(
        std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> acceptSwap(std::int64_t tradeId) override;
    [[nodiscard]] QCoro::Task<void> releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason) override;
    [[nodiscard]] QCoro::Task<void> releasePartilaShift(
        std::int64_t shiftId, std::int64_t offsetinMinutes, ShiftTradeReasonDTO reason) override;
    [[nodiscard]] QCoro::Task<void> acceptOffer(std::int64_t offerId) override;
    [[nodiscard]] QCoro::Task<void> rejectOffer(std::int64_t offerId) override;

    void purgeAll() override;

    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kv
