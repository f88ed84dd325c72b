/*
 * Makes an off-the-record engine profile whose requests pass through a HeaderInterceptor.
 */
#include "webpage/engine/browserenginepart.h"

#include "webpage/engine/headerinterceptor.h"

#include <QQuickWebEngineProfile>

namespace kv {

QObject *BrowserEnginePart::makeProfile(QByteArray name, HeaderValue value, QObject *parent)
{
    auto *profile = new QQuickWebEngineProfile(parent);
    profile->setOffTheRecord(true);
    // As the profile's child, the interceptor is deleted with it.
    profile->setUrlRequestInterceptor(new HeaderInterceptor(std::move(name), std::move(value), profile));
    return profile;
}

} // namespace kv
