/*
 * Ties the server's error body to its three JSON keys and hashes it field by field, covering the
 * same members as the defaulted equality, so equal values hash equal.
 */
#include "mobilecore/network/errorresponse.h"

#include "dto/coding/json.h"

#include <QHashFunctions>

namespace kv {

const json::Fields<ErrorResponse> &ErrorResponse::jsonFields()
{
    // Built on the first call, then shared by every caller for the rest of the program.
    static const json::Fields<ErrorResponse> fields{"ErrorResponse",
        {
            json::optional("errorCode", &ErrorResponse::errorCode),
            json::optional("error", &ErrorResponse::error),
            json::optional("redirectUrl", &ErrorResponse::redirectUrl),
        }};
    return fields;
}

namespace {
std::size_t hashOptional(const std::optional<QString> &v, std::size_t seed) noexcept
{
    // Missing and empty text must hash apart, as they compare apart.
    return v ? ::qHash(*v, seed ^ 0x9e3779b9U) : ::qHash(0, seed);
}
} // namespace

std::size_t qHash(const ErrorResponse &value, std::size_t seed) noexcept
{
    // Each result seeds the next field's hash, so a text moved from errorCode to error generally
    // changes the total.
    seed = hashOptional(value.errorCode, seed);
    seed = hashOptional(value.error, seed);
    return hashOptional(value.redirectUrl, seed);
}

} // namespace kv
