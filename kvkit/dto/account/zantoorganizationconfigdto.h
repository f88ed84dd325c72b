#pragma once

#include "dto/account/moneydto.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace kv {

/**
 * The employer's pay-card offer for the signed-in employee: which banner to show, the status of
 * each program, the amount on offer and the onboarding token for the companion app. Shared
 * and fixed (ZantoOrganizationConfigDTOPtr). The onboarding token is a credential: it is never
 * described and never written back to JSON (so never into a cache file).
 */
struct ZantoOrganizationConfigDTO {
    struct OrganizationInfo {
        std::int64_t id = 0;
        QString name;
        static const json::Fields<OrganizationInfo> &jsonFields();
    };

    struct EmploymentInfo {
        std::int64_t id = 0;
        QString status;
        bool adHocCreated = false;
        static const json::Fields<EmploymentInfo> &jsonFields();
    };

    struct EWAProgramStatus {
        bool active = false;
        bool supported = false;
        MoneyDTOPtr offerAmount; ///< null when nothing is on offer
        std::optional<QString> offerExpirationTime; ///< "yyyy-MM-dd'T'HH:mm:ss" in the store zone

        EWAProgramStatus() = default;
        EWAProgramStatus(
            bool active, bool supported, MoneyDTOPtr offerAmount, std::optional<QString> offerExpirationTime);
        static const json::Fields<EWAProgramStatus> &jsonFields();
    };

    struct TPOProgramStatus {
        bool active = false;
        bool supported = false;
        static const json::Fields<TPOProgramStatus> &jsonFields();
    };

    struct DirectDepositProgramStatus {
        bool active = false;
        bool supported = false;
        static const json::Fields<DirectDepositProgramStatus> &jsonFields();
    };

    /** The banner flows, in the order the banner relies on. */
    enum class FlowType {
        noBanner,
        notLinkedEwaOnly,
        linkedEwaNoZantoCard,
        linkedEwaZantoCard,
        notLinkedTpoOnly,
        notLinkedEwaTpo,
        zantoCardOffering,
        directDepositOffering,
        linkedEwaOffer,
    };
    static constexpr std::pair<FlowType, std::string_view> flowTypeTable[] = {
        {FlowType::noBanner, "NO_BANNER"},
        {FlowType::notLinkedEwaOnly, "NOT_LINKED_EWA_ONLY"},
        {FlowType::linkedEwaNoZantoCard, "LINKED_EWA_NO_ZANTO_CARD"},
        {FlowType::linkedEwaZantoCard, "LINKED_EWA_ZANTO_CARD"},
        {FlowType::notLinkedTpoOnly, "NOT_LINKED_TPO_ONLY"},
        {FlowType::notLinkedEwaTpo, "NOT_LINKED_EWA_TPO"},
        {FlowType::zantoCardOffering, "ZANTO_CARD_OFFERING"},
        {FlowType::directDepositOffering, "DIRECT_DEPOSIT_OFFERING"},
        {FlowType::linkedEwaOffer, "LINKED_EWA_OFFER"},
    };
    /** The flow named exactly by `raw`; nothing for any other text. */
    [[nodiscard]] static std::optional<FlowType> flowTypeFromRawValue(const QString &raw);
    /** The flow named by `raw`; no banner for an absent or unknown text. */
    [[nodiscard]] static FlowType flowType(const std::optional<QString> &raw);
    [[nodiscard]] static QString flowTypeRawValue(FlowType flow);

    std::optional<OrganizationInfo> organization;
    std::optional<EmploymentInfo> employment;
    std::optional<EWAProgramStatus> ewa;
    std::optional<TPOProgramStatus> tpo;
    std::optional<DirectDepositProgramStatus> directDeposit;
    bool zantoCardActive = false;
    bool zantoPaycardActive = false;
    std::optional<QString> state; ///< kept as received, known flow or not
    std::optional<QString> invitationCode;
    std::optional<QString> onboardingToken;

    ZantoOrganizationConfigDTO() = default;
    ZantoOrganizationConfigDTO(std::optional<OrganizationInfo> organization, std::optional<EmploymentInfo> employment,
        std::optional<EWAProgramStatus> ewa, std::optional<TPOProgramStatus> tpo,
        std::optional<DirectDepositProgramStatus> directDeposit, bool zantoCardActive, bool zantoPaycardActive,
        std::optional<QString> state, std::optional<QString> invitationCode, std::optional<QString> onboardingToken);

    [[nodiscard]] FlowType uiFlow() const { return flowType(state); }
    /** "<employment id or -1>:<offer value or 0>:<state or noValue>", to tell configurations apart. */
    [[nodiscard]] QString id() const;

    static const json::Fields<ZantoOrganizationConfigDTO> &jsonFields();
};

using ZantoOrganizationConfigDTOPtr = std::shared_ptr<const ZantoOrganizationConfigDTO>;

} // namespace kv
