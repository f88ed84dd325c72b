/*
 * Builds the pay-card configuration record, turns its state text into a banner flow and back,
 * derives an identifying string, and lists the JSON fields of the record and its nested types. The
 * state stays a plain string in the record; uiFlow() passes it through flowType() and
 * flowTypeFromRawValue() on each call, so an unknown text survives in the state field while the
 * banner falls back to none. Both directions of the flow mapping read the one flowTypeTable.
 */
#include "dto/account/zantoorganizationconfigdto.h"

#include "dto/coding/fieldrules.h"

namespace kv {

using Config = ZantoOrganizationConfigDTO;

// offerAmount may be null and is stored unchecked, so readers test it before use, as id() does.
Config::EWAProgramStatus::EWAProgramStatus(
    bool active, bool supported, MoneyDTOPtr offerAmount, std::optional<QString> offerExpirationTime)
    : active(active)
    , supported(supported)
    , offerAmount(std::move(offerAmount))
    , offerExpirationTime(std::move(offerExpirationTime))
{
}

// Strings and the larger optionals are moved in; tpo and directDeposit hold just two bools each,
// so they are copied.
Config::ZantoOrganizationConfigDTO(std::optional<OrganizationInfo> organization,
    std::optional<EmploymentInfo> employment, std::optional<EWAProgramStatus> ewa, std::optional<TPOProgramStatus> tpo,
    std::optional<DirectDepositProgramStatus> directDeposit, bool zantoCardActive, bool zantoPaycardActive,
    std::optional<QString> state, std::optional<QString> invitationCode, std::optional<QString> onboardingToken)
    : organization(std::move(organization))
    , employment(std::move(employment))
    , ewa(std::move(ewa))
    , tpo(tpo)
    , directDeposit(directDeposit)
    , zantoCardActive(zantoCardActive)
    , zantoPaycardActive(zantoPaycardActive)
    , state(std::move(state))
    , invitationCode(std::move(invitationCode))
    , onboardingToken(std::move(onboardingToken))
{
}

std::optional<Config::FlowType> Config::flowTypeFromRawValue(const QString &raw)
{
    // The comparison is exact and case-sensitive: "NO_BANNER" matches, "no_banner" does not. The
    // length comes from the string_view, so no terminating zero is relied on.
    for (const auto &[flow, text] : flowTypeTable)
        if (raw == QLatin1String(text.data(), qsizetype(text.size())))
            return flow;
    return std::nullopt;
}

Config::FlowType Config::flowType(const std::optional<QString> &raw)
{
    // An absent state and an unrecognised one end in the same result, so a caller who must tell
    // them apart uses flowTypeFromRawValue or looks at the state itself.
    if (!raw)
        return FlowType::noBanner;
    return flowTypeFromRawValue(*raw).value_or(FlowType::noBanner);
}

// The inverse of flowTypeFromRawValue, by a linear search of the same table. A new flow needs its
// row there, or neither direction finds it.
QString Config::flowTypeRawValue(FlowType flow)
{
    for (const auto &[f, text] : flowTypeTable)
        if (f == flow)
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    // Reached only for a value without a table row; the result is then a null QString.
    return {};
}

// For example, employment id 42, an offer value of 5000 and state "NO_BANNER" give
// "42:5000:NO_BANNER"; a default-constructed record gives "-1:0:noValue".
QString Config::id() const
{
    const std::int64_t employmentId = employment ? employment->id : -1;
    // Both the optional program and its shared pointer must be set before the amount is read. This
    // is the stored integer without scale or code, so amounts that differ only in those give the
    // same id, as do a zero offer and no offer.
    const std::int64_t offerValue = ewa && ewa->offerAmount ? ewa->offerAmount->value : 0;
    return QString::number(employmentId) + u':' + QString::number(offerValue) + u':'
        + state.value_or(QStringLiteral("noValue"));
}

const json::Fields<Config::OrganizationInfo> &Config::OrganizationInfo::jsonFields()
{
    static const json::Fields<OrganizationInfo> fields("OrganizationInfo",
        {
            json::required("id", &OrganizationInfo::id),
            json::required("name", &OrganizationInfo::name),
        });
    return fields;
}

const json::Fields<Config::EmploymentInfo> &Config::EmploymentInfo::jsonFields()
{
    static const json::Fields<EmploymentInfo> fields("EmploymentInfo",
        {
            json::required("id", &EmploymentInfo::id),
            json::required("status", &EmploymentInfo::status),
            json::required("adHocCreated", &EmploymentInfo::adHocCreated),
        });
    return fields;
}

const json::Fields<Config::EWAProgramStatus> &Config::EWAProgramStatus::jsonFields()
{
    // offerAmount is a shared pointer to a const MoneyDTO, where null stands for absence, so it
    // goes through optionalShared; offerExpirationTime is a std::optional and goes through
    // optional.
    static const json::Fields<EWAProgramStatus> fields("EWAProgramStatus",
        {
            json::required("active", &EWAProgramStatus::active),
            json::required("supported", &EWAProgramStatus::supported),
            json::optionalShared("offerAmount", &EWAProgramStatus::offerAmount),
            json::optional("offerExpirationTime", &EWAProgramStatus::offerExpirationTime),
        });
    return fields;
}

const json::Fields<Config::TPOProgramStatus> &Config::TPOProgramStatus::jsonFields()
{
    static const json::Fields<TPOProgramStatus> fields("TPOProgramStatus",
        {
            json::required("active", &TPOProgramStatus::active),
            json::required("supported", &TPOProgramStatus::supported),
        });
    return fields;
}

const json::Fields<Config::DirectDepositProgramStatus> &Config::DirectDepositProgramStatus::jsonFields()
{
    static const json::Fields<DirectDepositProgramStatus> fields("DirectDepositProgramStatus",
        {
            json::required("active", &DirectDepositProgramStatus::active),
            json::required("supported", &DirectDepositProgramStatus::supported),
        });
    return fields;
}

const json::Fields<Config> &Config::jsonFields()
{
    // Built once, on the first call, and shared by all later ones; the nested records keep their
    // own tables in the same way. The two card flags are plain bools with no absent state and so
    // are required, while the other fields are std::optional.
    static const json::Fields<Config> fields("ZantoOrganizationConfigDTO",
        {
            json::optional("organization", &Config::organization),
            json::optional("employment", &Config::employment),
            json::optional("ewa", &Config::ewa),
            json::optional("tpo", &Config::tpo),
            json::optional("directDeposit", &Config::directDeposit),
            json::required("zantoCardActive", &Config::zantoCardActive),
            json::required("zantoPaycardActive", &Config::zantoPaycardActive),
            json::optional("state", &Config::state),
            json::optional("invitationCode", &Config::invitationCode),
            // A credential for the companion app: read, never described, never written to a cache file.
            json::readOnly(json::optional("onboardingToken", &Config::onboardingToken).secret()),
        });
    return fields;
}

} // namespace kv
