/*
 * Declares the adapter that answers the newer screens' session protocol by way of the older
 * facade. It holds no session data of its own, and the optional results mark values that the
 * session cannot give at the time of the call.
 */
#pragma once

#include "mobilecore/session/authorizationprotocol.h"

#include <memory>

namespace kv {

// A forward declaration is enough because the facade is held only through a shared pointer, so
// including this header does not pull in the facade's own.
class KVAuthorization;

/** The newer screens' view of the session: the facade's answers as plain values with defaults. */
class Authorization final : public AuthorizationProtocol {
public:
    explicit Authorization(std::shared_ptr<KVAuthorization> legacyAuthorization);
    ~Authorization() override;

    // Returns a reference to the member, so copy the pointer if it has to outlive this object.
    [[nodiscard]] const std::shared_ptr<KVAuthorization> &legacyAuthorization() const { return m_legacy; }

    [[nodiscard]] std::optional<std::vector<ClientItem>> additionalClients() override;
    [[nodiscard]] QString clientName() override;
    [[nodiscard]] QString clientIdString() override;
    [[nodiscard]] std::optional<QString> clientPod() override;
    [[nodiscard]] bool hasASCAccess() override;
    [[nodiscard]] bool hasMyPayIntegration() override;
    [[nodiscard]] QString clientTimeZoneName() override;
    [[nodiscard]] std::int64_t userId() override;
    [[nodiscard]] std::int64_t clientId() override;
    [[nodiscard]] QString userFullName() override;
    [[nodiscard]] std::optional<std::int64_t> minutesForShiftOverlap() override;
    [[nodiscard]] bool consentRequiredEnabled() override;
    [[nodiscard]] QString currencyCode() override;
    [[nodiscard]] std::int16_t currencyFractionDigits() override;
    [[nodiscard]] QString clientAddress() override;
    [[nodiscard]] bool showShiftCostInfo() override;
    [[nodiscard]] std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override;
    [[nodiscard]] std::optional<ClientSettingsDTO> settings() override;
    [[nodiscard]] ReplaceStringsDTO replacingStrings() override;
    [[nodiscard]] std::vector<MinorRuleDTO> minorRules() override;
    [[nodiscard]] QCoro::Task<void> switchStore(StoreId storeId) override;
    [[nodiscard]] std::optional<Instant> workWeekStart(std::optional<Instant> date) override;
    [[nodiscard]] std::optional<Instant> workWeekEnd(std::optional<Instant> date) override;
    [[nodiscard]] std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant> date) override;
    // Counts whole weeks forward from the start of the current one; nullopt when that start or the
    // end cannot be determined.
    [[nodiscard]] std::optional<Interval> workInterval(int weeksCount) override;
    [[nodiscard]] std::optional<Interval> workInterval(int startWeek, int endWeek) override;
    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) override;
    [[nodiscard]] bool hasClientPermission(KV_PERM permission) override;

private:
    // The common starting point of both workInterval overloads; when it is empty, they are too.
    [[nodiscard]] std::optional<Instant> currentWeekStart();

    // Shared ownership: the facade stays alive at least as long as this adapter.
    std::shared_ptr<KVAuthorization> m_legacy;
};

} // namespace kv
