#include "webpage/serverpageprofile.h"

#include "webpage/webpagerequestinterceptor.h"

#include <QQuickWebEngineProfile>

namespace kv {

QQuickWebEngineProfile *makeServerPageProfile(
    QUrl server, QByteArray name, std::function<std::optional<QString>()> value, QObject *parent)
{
    auto *profile = new QQuickWebEngineProfile(parent);
    profile->setOffTheRecord(true);
    profile->setUrlRequestInterceptor(
        new WebPageRequestInterceptor(std::move(server), std::move(name), std::move(value), profile));
    return profile;
}

} // namespace kv
