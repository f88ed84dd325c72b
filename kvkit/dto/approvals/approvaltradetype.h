#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace kv {

/** The kind of a trade waiting for approval. */
enum class ApprovalTradeType : std::int64_t {
    release = 0,
    swap = 1,
};

/** The decision on one pick-up of a released shift. */
enum class ApprovalTradeStatus {
    none,
    approved,
    denied,
};

/** The wellness state the approval screens work out for the employee of a trade or pick-up. */
enum class ApprovalTradeWellnessType : std::int64_t {
    safe = 0,
    notSafe = 1,
    noConsent = 2,
    undefined = 3,
};

std::span<const ApprovalTradeType> jsonEnumValues(ApprovalTradeType);
std::span<const std::pair<ApprovalTradeStatus, std::string_view>> jsonEnumStrings(ApprovalTradeStatus);
std::span<const ApprovalTradeWellnessType> jsonEnumValues(ApprovalTradeWellnessType);

[[nodiscard]] std::optional<ApprovalTradeType> approvalTradeTypeFromRawValue(std::int64_t rawValue);
/** Compared exactly: "none", "approved", "denied". */
[[nodiscard]] std::optional<ApprovalTradeStatus> approvalTradeStatusFromRawValue(QStringView rawValue);
[[nodiscard]] QString rawValue(ApprovalTradeStatus status);
[[nodiscard]] std::optional<ApprovalTradeWellnessType> approvalTradeWellnessTypeFromRawValue(std::int64_t rawValue);

inline size_t qHash(ApprovalTradeStatus value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

inline size_t qHash(ApprovalTradeWellnessType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv
