/*
 * Builds the identity-management settings, maps them to JSON keys, and turns the stored logout
 * text into a URL on request.
 */
#include "dto/account/idmconfigdto.h"

#include "dto/coding/coercing.h"

#include <utility>

namespace kv {

namespace {

// Read as a tolerant flag, written as a plain JSON boolean.
struct TolerantFlagCodec {
    // Only decoding goes through the coercing codec; encoding and describing treat the value as an
    // ordinary bool.
    static bool decode(const json::Value &v, json::Decoder &d) { return json::CoercingBoolCodec::decode(v, d); }
    static void encode(const bool &v, json::Writer &w) { w.boolean(v); }
    static void describe(const bool &v, QString &out, bool nested) { json::Codec<bool>::describe(v, out, nested); }
};

} // namespace

// The flag comes first and the name last, unlike the member order, and three neighbouring strings
// can be swapped without a compile error. Inside std::move, `name` is the parameter, not the
// member.
IdmConfigDTO::IdmConfigDTO(bool showSamlLogin, QString loginURL, QString logoutURL, QString name)
    : name(std::move(name))
    , loginUrl(std::move(loginURL))
    , logoutUrl(std::move(logoutURL))
    , showSamlLogin(showSamlLogin)
{
}

std::optional<QUrl> IdmConfigDTO::logoutWEB() const
{
    if (logoutUrl.isEmpty())
        return std::nullopt;
    // Strict mode makes malformed text invalid, where Qt's default tolerant mode would try to
    // repair it.
    const QUrl url(logoutUrl, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

const json::Fields<IdmConfigDTO> &IdmConfigDTO::jsonFields()
{
    static const json::Fields<IdmConfigDTO> fields("IdmConfigDTO",
        {
            json::required("name", &IdmConfigDTO::name),
            json::required("loginUrl", &IdmConfigDTO::loginUrl),
            json::required("logoutUrl", &IdmConfigDTO::logoutUrl),
            json::tolerant<TolerantFlagCodec>("showSamlLogin", &IdmConfigDTO::showSamlLogin, false),
        });
    return fields;
}

} // namespace kv
