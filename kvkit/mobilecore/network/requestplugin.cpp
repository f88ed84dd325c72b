/*
 * Gives every plugin hook a default that changes nothing: requests and results pass through as
 * they came, so a plugin overrides only what it needs.
 */
#include "mobilecore/network/requestplugin.h"

#include <QCoro/QCoroTask>

namespace kv {

RequestPlugin::~RequestPlugin() = default;

QCoro::Task<UrlRequest> RequestPlugin::prepare(UrlRequest request, TargetInfo)
{
    co_return request;
}

void RequestPlugin::willSend(const UrlRequest &, const TargetInfo &)
{
}

QCoro::Task<RequestResult> RequestPlugin::process(RequestResult result, TargetInfo)
{
    co_return result;
}

void RequestPlugin::didReceive(const RequestResult &, const TargetInfo &)
{
}

} // namespace kv
