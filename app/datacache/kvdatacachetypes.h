#pragma once

#include "foundation/platformerror.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

namespace kv {

/** How a gated load decides: always loads now; ifExpired loads only when reachable and stale. */
enum class KVDataCacheRefreshPolicy : int { always = 1, ifExpired = 2 };

/**
 * The policy test every gated load shares: always loads; ifExpired loads when `stale()` says so (asked only
 * then, so an area's staleness is read only when it matters); any other value loads nothing.
 */
template <typename Stale> [[nodiscard]] bool dataCacheLoadIsDue(KVDataCacheRefreshPolicy policy, Stale &&stale)
{
    return policy == KVDataCacheRefreshPolicy::always || (policy == KVDataCacheRefreshPolicy::ifExpired && stale());
}

/** What a load did: nothing (fresh, or offline), loaded and stored, or failed with the old data kept. */
enum class KVDataCacheLoadResponse : int { unchanged = 0, loaded = 1, failed = 2 };

/** The answer of a load: the response and, for a failure, why. */
struct KVDataCacheLoadResult {
    KVDataCacheLoadResponse response = KVDataCacheLoadResponse::unchanged;
    std::exception_ptr error;

    [[nodiscard]] bool failed() const { return response == KVDataCacheLoadResponse::failed; }
    /** Nothing loaded: the area is fresh, or the device offline. */
    [[nodiscard]] static KVDataCacheLoadResult unchangedResult()
    {
        KVDataCacheLoadResult result;
        return result;
    }
    [[nodiscard]] static KVDataCacheLoadResult loadedResult() { return {KVDataCacheLoadResponse::loaded, nullptr}; }
    [[nodiscard]] static KVDataCacheLoadResult failedResult(std::exception_ptr error)
    {
        return {KVDataCacheLoadResponse::failed, std::move(error)};
    }
};

/** The bits of the module data cache's key mask; each names one area. */
namespace DataCacheKey {
inline constexpr std::uint64_t approvalRequests = 0x1;
inline constexpr std::uint64_t loginPreferences = 0x2;
inline constexpr std::uint64_t autoRequests = 0x4;
inline constexpr std::uint64_t swappableShifts = 0x8;
inline constexpr std::uint64_t contacts = 0x10;
inline constexpr std::uint64_t toDos = 0x40;
inline constexpr std::uint64_t toDosAssignable = 0x80;
inline constexpr std::uint64_t messages = 0x100;
inline constexpr std::uint64_t preloads = 0x200;
inline constexpr std::uint64_t laborDetailByDay = 0x400;
inline constexpr std::uint64_t laborDetail = 0x800;
inline constexpr std::uint64_t requests = 0x1000;
inline constexpr std::uint64_t employeeSchedule = 0x2000;
inline constexpr std::uint64_t roster = 0x4000;
inline constexpr std::uint64_t workingNotWorking = 0x8000;
inline constexpr std::uint64_t timeOff = 0x10000;
inline constexpr std::uint64_t userProfile = 0x20000;
inline constexpr std::uint64_t profilePreferences = 0x40000;
inline constexpr std::uint64_t premadeAvatars = 0x80000;
inline constexpr std::uint64_t securityQuestions = 0x100000;
inline constexpr std::uint64_t allRoles = 0x200000;
inline constexpr std::uint64_t punchEdits = 0x400000;
inline constexpr std::uint64_t availability = 0x2000000;
inline constexpr std::uint64_t availabilityApprovalManagers = 0x4000000;
inline constexpr std::uint64_t requestsAndTimeOff = 0x8000000;
inline constexpr std::uint64_t approvals = 0x10000000;
inline constexpr std::uint64_t dailyLogs = 0x20000000;
inline constexpr std::uint64_t staffJournal = 0x40000000;
/** Bit 31 and every higher bit: the effective-date availability. */
inline constexpr std::uint64_t vxqAvailability = ~std::uint64_t{0} << 31;
/** Every bit: purge everything (tells the app through "KVAppDidCleanCachedData"). */
inline constexpr std::uint64_t all = ~std::uint64_t{0};
} // namespace DataCacheKey

/** The log-book data cache's area bits. */
namespace QTLDataCacheKey {
inline constexpr std::uint64_t dashboard = 0x2;
inline constexpr std::uint64_t eventsCalendar = 0x4;
inline constexpr std::uint64_t followUps = 0x8;
inline constexpr std::uint64_t library = 0x10;
inline constexpr std::uint64_t taskList = 0x20;
inline constexpr std::uint64_t all = ~std::uint64_t{0};
} // namespace QTLDataCacheKey

/** Why a load of the data caches failed when the transfer itself went through. */
class KVDataCacheError : public std::runtime_error {
public:
    enum class Kind {
        /** The XML envelope reported no success; what() is the server's text. */
        envelope,
        /** An HTTP status outside 200 to 299. */
        status,
        /** A 2xx answer that is empty, not JSON, or not of the expected shape. */
        badBody,
    };
    KVDataCacheError(Kind kind, const QString &message, int statusCode = 0);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] int statusCode() const { return m_statusCode; }

private:
    Kind m_kind;
    int m_statusCode;
};

/**
 * The server's message about a time-off request (its one kind: the employee's pay is run by an
 * integrated payroll). what() is the text shown: what follows the last "error message:", without the
 * spaces and tabs around it, or the whole message so trimmed.
 */
class PTOError : public std::runtime_error {
public:
    [[nodiscard]] static PTOError integrated(const QString &message);

    /** The message as the server sent it. */
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QString localizedDescription() const { return QString::fromStdString(what()); }
    /** The error as the older screens read it: the app's error domain, code 0, failure reason "Error". */
    [[nodiscard]] PlatformError platformError() const;

private:
    PTOError(QString message, const QString &shown);

    QString m_message;
};

} // namespace kv
