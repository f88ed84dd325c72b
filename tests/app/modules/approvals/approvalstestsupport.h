/*
 * Answers the session questions of AuthorizationProtocol from memory, with no sign-in or server
 * behind it. Most answers are constants or empty values; the public fields are read at each call,
 * so a test may change them even after handing the object to the code it checks. Nothing links the
 * fields: a new zone, for instance, leaves the week's bounds as they were.
 */
#pragma once

// A signed-in manager of a store in New York for the approvals' unit tests: the permissions and the
// store's names for request kinds are the test's to set.

#include "dto/account/clientsettingsdto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/rules/minorruledto.h"
#include "dto/util/clientitem.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <set>

namespace kv::test {

class ApprovalsAuthorization final : public AuthorizationProtocol {
public:
    // An IANA zone with daylight saving: a local day here can last 23 or 25 hours, so expected
    // dates must be built in this zone, not the machine's.
    QString zone = QStringLiteral("America/New_York");
    // Kept apart from the employee's set: a permission inserted here stays unseen by
    // hasEmployeePermission, and the reverse.
    std::set<KV_PERM> clientPermissions{KV_PERM::requestTimeRanges};
    std::set<KV_PERM> employeePermissions{KV_PERM::approvalLists};
    // Until a test sets both bounds, the work week is unknown and its getters return nullopt.
    std::optional<Instant> weekStart;
    std::optional<Instant> weekEnd;

    std::optional<std::vector<ClientItem>> additionalClients() override { return std::nullopt; }
    QString clientName() override { return QStringLiteral("Harbour"); }
    // Must spell the same number as clientId().
    QString clientIdString() override { return QStringLiteral("9100"); }
    std::optional<QString> clientPod() override { return std::nullopt; }
    bool hasASCAccess() override { return false; }
    bool hasMyPayIntegration() override { return false; }
    QString clientTimeZoneName() override { return zone; }
    std::int64_t userId() override { return 501; }
    std::int64_t clientId() override { return 9100; }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return std::nullopt; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return QStringLiteral("USD"); }
    std::int16_t currencyFractionDigits() override { return 2; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return std::nullopt; }
    ReplaceStringsDTO replacingStrings() override
    {
        // Filled by position with three strings, so swapping two would still compile.
        return {QStringLiteral("Request Off"), QStringLiteral("Unpaid Time Off"), QStringLiteral("Request to Work")};
    }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    // The co_return makes this a coroutine that finishes without switching: clientId() stays 9100.
    QCoro::Task<void> switchStore(kv::StoreId) override { co_return; }
    // The date passed in is ignored, so every date falls in the same week.
    std::optional<Instant> workWeekStart(std::optional<Instant>) override { return weekStart; }
    std::optional<Instant> workWeekEnd(std::optional<Instant>) override { return weekEnd; }
    // Shares weekEnd with workWeekEnd, so the value alone cannot show which was asked.
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant>) override { return weekEnd; }
    std::optional<Interval> workInterval(int) override { return std::nullopt; }
    std::optional<Interval> workInterval(int, int) override { return std::nullopt; }
    bool hasEmployeePermission(KV_PERM p) override { return employeePermissions.contains(p); }
    bool hasClientPermission(KV_PERM p) override { return clientPermissions.contains(p); }
};

} // namespace kv::test
