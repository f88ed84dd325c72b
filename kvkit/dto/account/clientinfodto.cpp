/*
 * Answers questions about the store profile from its plain members and ties those members to the
 * server's JSON keys. The readers compute from the current members at each call and cache nothing.
 * Pay conversion depends on currencyFractionDigits in both directions, so the two methods undo
 * each other only while that member stays the same. One field table, built on first use, also
 * drives the text that description() returns.
 */
#include "dto/account/clientinfodto.h"

#include "dto/account/accountcoding.h"
#include "dto/calendar/storecalendar.h"
#include "dto/coding/fieldrules.h"

namespace kv {

Calendar ClientInfoDTO::clientCal() const
{
    return clientCalendar(timeZone);
}

// The three dollar currencies share one sign, so the symbol cannot be mapped back to a code. The
// comparison is exact: "usd" gives an empty string.
QString ClientInfoDTO::currencySymbol() const
{
    if (currencyCode == u"USD" || currencyCode == u"CAD" || currencyCode == u"AUD")
        return QStringLiteral("$");
    if (currencyCode == u"EUR")
        return QStringLiteral("\u20AC");
    if (currencyCode == u"GBP")
        return QStringLiteral("\u00A3");
    if (currencyCode == u"UAH")
        return QStringLiteral("\u20B4");
    return {};
}

// The map sorts its keys as text, so with "9" and "12" both present the entry for "12" comes first
// and its name is returned.
QString ClientInfoDTO::productTypeName() const
{
    return productType.empty() ? QString() : productType.begin()->second;
}

// Looks at the first key only. If the map also held "100", that would sort before "12" and the
// answer would be false.
bool ClientInfoDTO::isTarnley() const
{
    return !productType.empty() && productType.begin()->first == u"12";
}

// With two fraction digits, 1234 becomes 1234 × 10^-2, that is 12.34.
Decimal ClientInfoDTO::unscalePay(std::int64_t scaledAmount) const
{
    // Negated in 32 bits, so -32768 digits is an exact (if absurd) amount rather than an overflow.
    return Decimal(scaledAmount, -std::int32_t(currencyFractionDigits));
}

// Drops surplus digits instead of rounding: with two fraction digits, 12.349 gives 1234. The empty
// result for an amount that does not fit must be handled by the caller.
std::optional<std::int64_t> ClientInfoDTO::scalePay(const Decimal &unscaledAmount) const
{
    return unscaledAmount.truncatedInt64(currencyFractionDigits);
}

QString ClientInfoDTO::description() const
{
    return jsonFields().describe(*this);
}

// Some JSON keys differ from their members: "clientId" fills clientID and "borrowed_stores" fills
// borrowedStores. Renaming a member must therefore leave the key text alone.
const json::Fields<ClientInfoDTO> &ClientInfoDTO::jsonFields()
{
    using accountcoding::Int16Codec;
    using json::SharedMutableCodec;
    // Keys in the order the server's profile is read and written.
    static const json::Fields<ClientInfoDTO> fields("ClientInfoDTO",
        {
            json::required("shouldShowStartUpForm", &ClientInfoDTO::shouldShowStartUpForm),
            json::required("clientId", &ClientInfoDTO::clientID).named("clientID"),
            json::required("clientName", &ClientInfoDTO::clientName),
            json::tolerant("pushLocale", &ClientInfoDTO::pushLocale),
            json::required("timeZone", &ClientInfoDTO::timeZone),
            json::required<SharedMutableCodec<EmployeeInfoDTO>>("employeeInfo", &ClientInfoDTO::employeeInfo),
            json::required("clientAddress", &ClientInfoDTO::clientAddress),
            json::required("businessDayStart", &ClientInfoDTO::businessDayStart),
            json::required("weekStart", &ClientInfoDTO::weekStart),
            json::required(
                "houseShiftsNotPickedUpWithEmployeeShiftPickup", &ClientInfoDTO::houseShiftsNotPickedWithEmployee)
                .named("houseShiftsNotPickedWithEmployee"),
            json::required("replaceStrings", &ClientInfoDTO::replaceStrings),
            json::required("hasASCAccess", &ClientInfoDTO::hasASCAccess),
            json::required("currencyCode", &ClientInfoDTO::currencyCode),
            json::required("productType", &ClientInfoDTO::productType),
            json::required("clientPermissions", &ClientInfoDTO::clientPermissions),
            json::required("mobileModules", &ClientInfoDTO::mobileModules),
            json::required("settings", &ClientInfoDTO::settings),
            json::required("scheduleMinuteInterval", &ClientInfoDTO::scheduleMinuteInterval),
            json::tolerant("minorRules", &ClientInfoDTO::minorRules),
            json::required("hasPOSIntegration", &ClientInfoDTO::hasPOSIntegration),
            json::required<Int16Codec>("currencyFractionDigits", &ClientInfoDTO::currencyFractionDigits),
            json::tolerant(
                "consentRequiredEnabled", &ClientInfoDTO::consentRequiredEnabled, std::optional<bool>(false)),
            json::required("groupId", &ClientInfoDTO::groupId),
            json::required("groupName", &ClientInfoDTO::groupName),
            json::required("companyExtRef", &ClientInfoDTO::companyExtRef),
            json::required("companyName", &ClientInfoDTO::companyName),
            json::required("borrowed_stores", &ClientInfoDTO::borrowedStores).named("borrowedStores"),
        });
    return fields;
}

} // namespace kv
