#pragma once

// The interface every request target enumeration implements. A target is data:
// each case turns into a RequestDescription, given the basic headers of the
// shared request data the provider was built with; the server address is
// that data's, read anew for every request. Optional members a target may add:
//   static constexpr const char *typeName;          its name in logs
//   static constexpr bool isAuthenticationTarget;   requests the session headers must not touch
//   bool pathCarriesSecret() const;                 the path holds credentials
//   QByteArray sampleData(const HttpHeaders &) const;  canned body for stubbed requests

#include "mobilecore/network/endpoint.h"
#include "mobilecore/network/requestplugin.h"
#include "mobilecore/network/shareddatasource.h"

#include <concepts>

namespace kv {

template <class T>
concept RestTarget = std::copy_constructible<T> && requires(const T &target, const HttpHeaders &basicHeaders) {
    {
        target.request(basicHeaders)
    } -> std::same_as<RequestDescription>;
};

template <RestTarget T> [[nodiscard]] constexpr bool isAuthenticationTarget()
{
    if constexpr (requires { T::isAuthenticationTarget; })
        return T::isAuthenticationTarget;
    else
        return false;
}

/** What plugins are told about a target type, before a case is resolved. */
template <RestTarget T> [[nodiscard]] TargetInfo targetTypeInfo()
{
    TargetInfo info;
    if constexpr (requires { T::typeName; })
        info.typeName = QString::fromLatin1(T::typeName);
    info.isAuthentication = isAuthenticationTarget<T>();
    return info;
}

/** What plugins are told about a case. */
template <RestTarget T> [[nodiscard]] TargetInfo targetInfo(const T &target, const Endpoint &endpoint)
{
    TargetInfo info = targetTypeInfo<T>();
    info.path = endpoint.description.path;
    info.baseURL = endpoint.baseURL;
    if constexpr (requires { target.pathCarriesSecret(); })
        info.pathCarriesSecret = target.pathCarriesSecret();
    return info;
}

/**
 * The default endpoint mapping: the server address of the shared request data, the case's description
 * over its basic headers, its sample data. Without shared data the address is empty, which the request
 * mapping refuses.
 */
template <RestTarget T> [[nodiscard]] Endpoint defaultEndpointMapping(const T &target, const SharedDataSource *shared)
{
    const HttpHeaders basic = shared ? shared->basicHeaders() : HttpHeaders();
    Endpoint endpoint;
    endpoint.baseURL = shared ? shared->baseURL() : QUrl();
    endpoint.description = target.request(basic);
    if constexpr (requires { target.sampleData(basic); })
        endpoint.sampleData = target.sampleData(basic);
    return endpoint;
}

} // namespace kv
