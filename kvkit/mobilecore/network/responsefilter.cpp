#include "mobilecore/network/responsefilter.h"

#include "dto/coding/json.h"
#include "mobilecore/network/errorresponse.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/kvbasicerror.h"

namespace kv {

namespace {
std::optional<ErrorResponse> readErrorBody(const QByteArray &body)
{
    if (body.isEmpty())
        return std::nullopt;
    try {
        return json::decode<ErrorResponse>(body);
    } catch (const json::DecodingError &) {
        return std::nullopt;
    }
}
} // namespace

Response filterResponse(Response response)
{
    const int status = response.statusCode;
    if (http::isSuccess(status))
        return response;
    if (status >= 400 && status <= 502) {
        if (auto body = readErrorBody(response.data)) {
            if (status == 401) {
                auto msg = body->error;
                auto code = body->errorCode;
                throw KVBasicError::unauthorized(std::move(msg), std::move(code), std::move(body));
            }
            throw KVBasicError::genericError(body->error, std::nullopt, status);
        }
    }
    throw KVBasicError::genericError(std::nullopt, std::nullopt, status);
}

} // namespace kv
