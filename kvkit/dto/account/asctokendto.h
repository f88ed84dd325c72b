#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** The answer of the store-console token request. The token is a credential: never described. */
struct ASCTokenDTO {
    QString token;
    std::int64_t statusCode = 0;

    static const json::Fields<ASCTokenDTO> &jsonFields();
};

} // namespace kv
