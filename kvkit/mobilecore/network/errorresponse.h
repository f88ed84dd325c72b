#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace kv::json {
template <class T> class Fields;
}

namespace kv {

/** The server's error body: {"errorCode", "error", "redirectUrl"}, each optional text. */
struct ErrorResponse {
    std::optional<QString> errorCode;
    std::optional<QString> error;
    std::optional<QString> redirectUrl;

    bool operator==(const ErrorResponse &) const = default;

    static const json::Fields<ErrorResponse> &jsonFields();
};

/** Hash over errorCode, error and redirectUrl, in that order. */
[[nodiscard]] std::size_t qHash(const ErrorResponse &value, std::size_t seed = 0) noexcept;

} // namespace kv
