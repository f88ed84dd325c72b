#pragma once

#include "dto/util/storeid.h"
#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class ClientItem;
class ClientSettingsDTO;
struct BorrowedStoreDTO;
class MinorRuleDTO;
struct ReplaceStringsDTO;
enum class KV_PERM : std::int64_t;

/**
 * The session as the newer screens see it: plain values with defaults for everything the signed-in
 * store and user answer, the store switch, and work weeks in the store's calendar. The app supplies
 * the implementation; answers are read at the moment of the call.
 */
class AuthorizationProtocol {
public:
    /** A span of time: start and exclusive end. */
    using Interval = std::pair<Instant, Instant>;

    virtual ~AuthorizationProtocol();

    [[nodiscard]] virtual std::optional<std::vector<ClientItem>> additionalClients() = 0;
    [[nodiscard]] virtual QString clientName() = 0;
    [[nodiscard]] virtual QString clientIdString() = 0;
    [[nodiscard]] virtual std::optional<QString> clientPod() = 0;
    [[nodiscard]] virtual bool hasASCAccess() = 0;
    [[nodiscard]] virtual bool hasMyPayIntegration() = 0;
    [[nodiscard]] virtual QString clientTimeZoneName() = 0;
    /** The no-id value (the largest 64-bit integer) when nobody is signed in. */
    [[nodiscard]] virtual std::int64_t userId() = 0;
    [[nodiscard]] virtual std::int64_t clientId() = 0;
    [[nodiscard]] virtual QString userFullName() = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> minutesForShiftOverlap() = 0;
    [[nodiscard]] virtual bool consentRequiredEnabled() = 0;
    [[nodiscard]] virtual QString currencyCode() = 0;
    [[nodiscard]] virtual std::int16_t currencyFractionDigits() = 0;
    [[nodiscard]] virtual QString clientAddress() = 0;
    [[nodiscard]] virtual bool showShiftCostInfo() = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() = 0;
    [[nodiscard]] virtual std::optional<ClientSettingsDTO> settings() = 0;
    [[nodiscard]] virtual ReplaceStringsDTO replacingStrings() = 0;
    [[nodiscard]] virtual std::vector<MinorRuleDTO> minorRules() = 0;
    /** Switches to another store of the user; throws the login's error. */
    [[nodiscard]] virtual QCoro::Task<void> switchStore(StoreId storeId) = 0;
    [[nodiscard]] virtual std::optional<Instant> workWeekStart(std::optional<Instant> date) = 0;
    [[nodiscard]] virtual std::optional<Instant> workWeekEnd(std::optional<Instant> date) = 0;
    [[nodiscard]] virtual std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant> date) = 0;
    /** From the current work week's start, `weeksCount` weeks long. */
    [[nodiscard]] virtual std::optional<Interval> workInterval(int weeksCount) = 0;
    /** Weeks counted from 1 for the current one: (1, 1) is this week, (0, 2) last week to next week. */
    [[nodiscard]] virtual std::optional<Interval> workInterval(int startWeek, int endWeek) = 0;
    [[nodiscard]] virtual bool hasEmployeePermission(KV_PERM permission) = 0;
    [[nodiscard]] virtual bool hasClientPermission(KV_PERM permission) = 0;
};

} // namespace kv
