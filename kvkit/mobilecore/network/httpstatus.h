#pragma once

namespace kv::http {

/** The one test of an HTTP answer's success: a status from 200 to 299. */
[[nodiscard]] constexpr bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace kv::http
