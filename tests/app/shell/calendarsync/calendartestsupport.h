/*
 * Gives the calendar sync tests a signed-in user and a clock they control. StoreSession answers
 * the session interface from a few public fields, and with empty or neutral values elsewhere, so a
 * test changes a field to change what the sync sees. MovableClock puts its own clock into the
 * device environment for as long as the object lives, and advancing it shifts the time for code
 * that reads that environment. The zone list serves tests that run the device far from the store.
 */
#pragma once

#include "dto/account/clientsettingsdto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/rules/minorruledto.h"
#include "dto/util/clientitem.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <memory>

namespace kv::test {

/** A signed-in store and user with fixed answers. */
class StoreSession final : public AuthorizationProtocol {
public:
    QString storeName = QStringLiteral("Elm Street");
    QString zone = QStringLiteral("America/Chicago");
    std::int64_t user = 77;
    // The same text answers both clientIdString() and clientId(), so it must stay numeric:
    // toLongLong() gives 0 for text that is not a number.
    QString store = QStringLiteral("4021");
    std::vector<ClientItem> otherStores{ClientItem(kv::StoreId(9), QStringLiteral("Mill Lane"))};

    std::optional<std::vector<ClientItem>> additionalClients() override { return otherStores; }
    QString clientName() override { return storeName; }
    QString clientIdString() override { return store; }
    std::optional<QString> clientPod() override { return std::nullopt; }
    bool hasASCAccess() override { return false; }
    bool hasMyPayIntegration() override { return false; }
    QString clientTimeZoneName() override { return zone; }
    std::int64_t userId() override { return user; }
    std::int64_t clientId() override { return store.toLongLong(); }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return std::nullopt; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return QStringLiteral("USD"); }
    std::int16_t currencyFractionDigits() override { return 2; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return std::nullopt; }
    ReplaceStringsDTO replacingStrings() override { return {}; }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    // Finishes at once and leaves the fields alone, so the session stays on the same store after a
    // switch.
    QCoro::Task<void> switchStore(kv::StoreId) override { co_return; }
    std::optional<Instant> workWeekStart(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Instant> workWeekEnd(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant>) override { return std::nullopt; }
    std::optional<Interval> workInterval(int) override { return std::nullopt; }
    std::optional<Interval> workInterval(int, int) override { return std::nullopt; }
    bool hasEmployeePermission(KV_PERM) override { return false; }
    bool hasClientPermission(KV_PERM) override { return false; }
};

/** A device clock the test moves by hand. */
class MovableClock {
public:
    explicit MovableClock(Instant start) : m_now(std::make_shared<Instant>(start)), m_environment(environmentFor(m_now))
    {
    }
    // Writes through the shared Instant, so a service built earlier reads the new time at its next
    // look at the clock.
    void advance(double seconds) { *m_now = m_now->addingSeconds(seconds); }
    [[nodiscard]] Instant now() const { return *m_now; }

private:
    static DeviceEnvironment environmentFor(const std::shared_ptr<Instant> &now)
    {
        // Works on a copy of the current environment and replaces just the clock; the rest of the
        // device's answers stay as they were.
        DeviceEnvironment e = *DeviceEnvironment::current();
        // The lambda holds its own shared pointer, so the clock stays valid wherever the
        // environment is copied.
        e.clock = [now] { return *now; };
        return e;
    }
    // Must stay declared before m_environment: members are initialised in this order, and
    // environmentFor() captures this pointer.
    std::shared_ptr<Instant> m_now;
    ScopedDeviceEnvironment m_environment;
};

/** Zones far from the stores of the tests, ahead of them by odd offsets, so a wrong zone shows at once. */
inline const char *const farDeviceZones[] = {"Pacific/Chatham", "Asia/Kathmandu"};

} // namespace kv::test
