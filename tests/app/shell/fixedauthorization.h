/*
 * Answers session questions from public fields that a test writes directly, so a change to a field
 * shows in the next call. Questions with no field behind them get a constant, such as an empty
 * name, no minor rules or a currency of two decimals. switchStore is the one override that changes
 * anything: it logs the request, lets the test's hook refuse it, and then moves the store number
 * that clientId and clientIdString report.
 */
#pragma once

#include "dto/account/clientsettingsdto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/rules/minorruledto.h"
#include "dto/util/clientitem.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kv::test {

/** A signed-in user and store with answers a test sets; the store switch is the test's to say. */
class FixedAuthorization final : public AuthorizationProtocol {
public:
    std::int64_t user = 77;
    std::int64_t store = 4021;
    QString storeName = QStringLiteral("Elm Street");
    QString zone = QStringLiteral("America/Chicago");
    std::optional<std::vector<ClientItem>> clients;
    bool ascAccess = false;
    std::optional<ClientSettingsDTO> storeSettings;
    // Both workInterval overloads return this whatever their arguments, while the workWeek bounds
    // stay unset.
    std::optional<Interval> interval;
    /** Called by switchStore; throws to refuse. Without it the switch is taken. */
    std::function<void(const QString &)> onSwitch;
    // Ids asked for, in call order and as text; a refused switch is listed too, because
    // switchStore records before it calls the hook.
    QStringList switches;
    std::set<KV_PERM> employeePermissions;
    std::set<KV_PERM> clientPermissions;
    std::optional<QString> pod;

    std::optional<std::vector<ClientItem>> additionalClients() override { return clients; }
    QString clientName() override { return storeName; }
    QString clientIdString() override { return QString::number(store); }
    std::optional<QString> clientPod() override { return pod; }
    bool hasASCAccess() override { return ascAccess; }
    bool hasMyPayIntegration() override { return false; }
    QString clientTimeZoneName() override { return zone; }
    std::int64_t userId() override { return user; }
    std::int64_t clientId() override { return store; }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return std::nullopt; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return QStringLiteral("USD"); }
    std::int16_t currencyFractionDigits() override { return 2; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return storeSettings; }
    ReplaceStringsDTO replacingStrings() override { return {}; }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    // With nothing to await, the work is done by the time the call returns; an exception from the
    // hook is kept in the task and thrown to whoever awaits it.
    QCoro::Task<void> switchStore(kv::StoreId storeId) override
    {
        switches << storeId.toText();
        if (onSwitch)
            onSwitch(storeId.toText());
        // Reached only if the hook did not throw, so a refusal leaves the old store in place.
        // storeName, zone and pod do not follow the number.
        store = storeId.value();
        co_return;
    }
    std::optional<Instant> workWeekStart(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Instant> workWeekEnd(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Interval> workInterval(int) override { return interval; }
    std::optional<Interval> workInterval(int, int) override { return interval; }
    bool hasEmployeePermission(KV_PERM p) override { return employeePermissions.contains(p); }
    bool hasClientPermission(KV_PERM p) override { return clientPermissions.contains(p); }
};

} // namespace kv::test
