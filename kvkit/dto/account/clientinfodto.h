#pragma once

#include "dto/account/borrowedstoredto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/decimal.h"
#include "dto/account/employeeinfodto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/coding/json.h"
#include "dto/rules/minorruledto.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class Calendar;

/**
 * The profile of the signed-in user's store: identity, time zone, week and business-day
 * start, currency, permissions, modules, settings and the other stores the user may work in.
 * Shared and fixed after decoding (ClientInfoDTOPtr).
 */
struct ClientInfoDTO {
    /** Absent when the server sent none or any rule was malformed. */
    std::optional<std::vector<MinorRuleDTO>> minorRules;
    std::int64_t scheduleMinuteInterval = 0;
    bool shouldShowStartUpForm = false;
    std::int64_t clientID = 0;
    QString clientName;
    std::optional<QString> pushLocale;
    QString timeZone;
    EmployeeInfoDTOPtr employeeInfo;
    QString clientAddress;
    QString businessDayStart;
    std::int64_t weekStart = 0;
    bool houseShiftsNotPickedWithEmployee = false;
    ReplaceStringsDTOPtr replaceStrings;
    bool hasASCAccess = false;
    QString currencyCode;
    std::vector<std::int64_t> clientPermissions;
    std::vector<QString> mobileModules;
    ClientSettingsDTOPtr settings;
    /** One entry, product id to product name; of a larger map the smallest key counts as first. */
    std::map<QString, QString> productType;
    bool hasPOSIntegration = false;
    std::int16_t currencyFractionDigits = 0;
    bool consentRequiredEnabled = false;
    std::int64_t groupId = 0;
    QString groupName;
    std::int64_t companyExtRef = 0;
    QString companyName;
    std::vector<BorrowedStoreDTOPtr> borrowedStores;

    /** The store calendar for `timeZone` (Gregorian, "en_US_POSIX"), made at each call. */
    [[nodiscard]] Calendar clientCal() const;
    /** "$", "€", "£" or "₴" for the codes that have one (exact case), else empty. */
    [[nodiscard]] QString currencySymbol() const;
    /** The product name of the first productType entry, or empty. */
    [[nodiscard]] QString productTypeName() const;
    /** The first productType entry has the key "12". */
    [[nodiscard]] bool isTarnley() const;

    /** An amount in the currency's smallest unit as an exact decimal: scaledAmount × 10^−currencyFractionDigits. */
    [[nodiscard]] Decimal unscalePay(std::int64_t scaledAmount) const;
    /** unscaledAmount × 10^currencyFractionDigits with the fraction dropped; nothing when it does not fit 64 bits. */
    [[nodiscard]] std::optional<std::int64_t> scalePay(const Decimal &unscaledAmount) const;

    [[nodiscard]] QString description() const;

    static const json::Fields<ClientInfoDTO> &jsonFields();
};

using ClientInfoDTOPtr = std::shared_ptr<const ClientInfoDTO>;

} // namespace kv
