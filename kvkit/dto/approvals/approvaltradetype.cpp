/*
 * Maps the trade enums to and from their raw JSON values: integer codes for the trade type and
 * wellness type, texts for the status. One constant array per enum feeds both the jsonEnum
 * functions and the FromRawValue lookups, so the two cannot disagree.
 */
#include "dto/approvals/approvaltradetype.h"

#include <array>

namespace kv {

namespace {

// An enumerator missing from these arrays counts as unknown in the lookups below.
constexpr std::array tradeTypes{ApprovalTradeType::release, ApprovalTradeType::swap};

constexpr std::array<std::pair<ApprovalTradeStatus, std::string_view>, 3> statusTexts{{
    {ApprovalTradeStatus::none, "none"},
    {ApprovalTradeStatus::approved, "approved"},
    {ApprovalTradeStatus::denied, "denied"},
}};

constexpr std::array wellnessTypes{ApprovalTradeWellnessType::safe, ApprovalTradeWellnessType::notSafe,
    ApprovalTradeWellnessType::noConsent, ApprovalTradeWellnessType::undefined};

// Widens each enumerator to 64 bits instead of casting the raw value down, so an oversized code
// such as 4294967296 is not cut to 0 and taken for a valid one.
template <class E, std::size_t N> std::optional<E> fromCode(const std::array<E, N> &values, std::int64_t rawValue)
{
    for (E value : values)
        if (static_cast<std::int64_t>(value) == rawValue)
            return value;
    return std::nullopt;
}

} // namespace

// The argument's value is ignored; its type selects the overload. The span stays valid because the
// array has static storage.
std::span<const ApprovalTradeType> jsonEnumValues(ApprovalTradeType)
{
    return tradeTypes;
}

std::span<const std::pair<ApprovalTradeStatus, std::string_view>> jsonEnumStrings(ApprovalTradeStatus)
{
    return statusTexts;
}

std::span<const ApprovalTradeWellnessType> jsonEnumValues(ApprovalTradeWellnessType)
{
    return wellnessTypes;
}

std::optional<ApprovalTradeType> approvalTradeTypeFromRawValue(std::int64_t rawValue)
{
    return fromCode(tradeTypes, rawValue);
}

// Matches the whole text case-sensitively: "approved" is found, while "Approved" and an empty text
// give nothing.
std::optional<ApprovalTradeStatus> approvalTradeStatusFromRawValue(QStringView rawValue)
{
    for (const auto &[status, text] : statusTexts)
        if (rawValue == QLatin1StringView(text.data(), qsizetype(text.size())))
            return status;
    return std::nullopt;
}

QString rawValue(ApprovalTradeStatus status)
{
    for (const auto &[s, text] : statusTexts)
        if (s == status)
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    // Only a value outside the table gets here and yields a null QString.
    return {};
}

std::optional<ApprovalTradeWellnessType> approvalTradeWellnessTypeFromRawValue(std::int64_t rawValue)
{
    return fromCode(wellnessTypes, rawValue);
}

} // namespace kv
