#pragma once

// A store for the pay tests: its zone, currency and fraction digits set by the test, weeks starting on
// Monday at the store.

#include "dto/account/clientsettingsdto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/calendar/storedates.h"
#include "dto/pay/estimatedpaydto.h"
#include "dto/rules/minorruledto.h"
#include "dto/util/clientitem.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace kv::test {

class PayStore final : public AuthorizationProtocol {
public:
    // These three are public so a test can set them directly. They are not checked, which lets a
    // test use a zone name that does not exist.
    QString zone = QStringLiteral("America/New_York");
    QString currency = QStringLiteral("USD");
    std::int16_t fractionDigits = 2;

    std::optional<std::vector<ClientItem>> additionalClients() override { return std::nullopt; }
    QString clientName() override { return QStringLiteral("Harbour Street"); }
    QString clientIdString() override { return QStringLiteral("9100"); }
    std::optional<QString> clientPod() override { return std::nullopt; }
    bool hasASCAccess() override { return false; }
    bool hasMyPayIntegration() override { return true; }
    QString clientTimeZoneName() override { return zone; }
    std::int64_t userId() override { return 502; }
    std::int64_t clientId() override { return 9100; }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return std::nullopt; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return currency; }
    std::int16_t currencyFractionDigits() override { return fractionDigits; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return std::nullopt; }
    ReplaceStringsDTO replacingStrings() override { return {}; }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    QCoro::Task<void> switchStore(kv::StoreId) override { co_return; }
    // The Monday on or before the date at the store, at the date's time of day.
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        // Weekdays run from 1 for Monday to 7 for Sunday, so the step back is 1 - weekday: 0 days
        // on a Monday, -2 on a Wednesday, -6 on a Sunday.
        const auto weekday = clientDayNumberOfWeek(*date, zone);
        return weekday ? addDays(*date, zone, 1 - *weekday) : std::nullopt;
    }
    // Only the week's start is provided by this store. Code tested with it has to work out the end
    // from that start, as the seven-day weeks expected of MyPayDaysBuilder do.
    std::optional<Instant> workWeekEnd(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Interval> workInterval(int) override { return std::nullopt; }
    std::optional<Interval> workInterval(int, int) override { return std::nullopt; }
    bool hasEmployeePermission(KV_PERM) override { return false; }
    bool hasClientPermission(KV_PERM) override { return false; }
};

/** A pay entry as the server sends it. */
inline EstimatedPayDTO payEntry(std::int64_t amount, const char *date, EstimatedPayType type, bool actual)
{
    // The amount is a whole number of the currency's smallest units, 1250 for 12.50 at two digits.
    // The date goes in as written, so a test can also pass a form such as "2024-3-7" that matches
    // no day.
    return EstimatedPayDTO(amount, QString::fromLatin1(date), type, actual);
}

} // namespace kv::test
