/*
 * Asks the callback for a value at each intercepted request and sets the header only when one
 * comes back.
 */
#include "webpage/engine/headerinterceptor.h"

namespace kv {

HeaderInterceptor::HeaderInterceptor(QByteArray name, BrowserPart::HeaderValue value, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_name(std::move(name)), m_value(std::move(value))
{
}

HeaderInterceptor::~HeaderInterceptor() = default;

void HeaderInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Calling an empty std::function would throw, so without a callback the request goes
    // unchanged.
    if (!m_value)
        return;
    if (const std::optional<QByteArray> value = m_value(info.requestUrl(), info.firstPartyUrl()))
        info.setHttpHeader(m_name, *value);
}

} // namespace kv
