#include "models/accountmodels.h"

#include <QLocale>
#include <QRegularExpression>

namespace kv::older {

PushLocaleDTO PushLocaleDTO::initWithServerCompatibleLocaleId()
{
    return PushLocaleDTO{serverCompatibleDeviceLocaleId()};
}

QString PushLocaleDTO::serverCompatibleDeviceLocaleId()
{
    return serverCompatibleLocaleId(QLocale::system().name());
}

QString PushLocaleDTO::serverCompatibleLocaleId(const QString &localeIdentifier)
{
    // The server keys pushes by language and region; a cut in the middle of a subtag names no locale.
    const QString base = localeIdentifier.section(QLatin1Char('@'), 0, 0);
    const QStringList parts = base.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString id = parts.front();
    static const QRegularExpression script(QStringLiteral("^[A-Za-z]{4}$"));
    static const QRegularExpression region(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));
    qsizetype next = 1;
    if (next < parts.size() && script.match(parts[next]).hasMatch())
        ++next;
    if (next < parts.size() && region.match(parts[next]).hasMatch())
        id += QLatin1Char('-') + parts[next];
    return id;
}

bool PushLocaleDTO::doesDeviceInSameLocaleWith(const JSONValue *value)
{
    return value && value->isString() && value->toString() == serverCompatibleDeviceLocaleId();
}

const json::Fields<PushLocaleDTO> &PushLocaleDTO::jsonFields()
{
    using T = PushLocaleDTO;
    static const json::Fields<T> fields("PushLocaleDTO", {json::optional("pushLocaleId", &T::pushLocaleId)});
    return fields;
}

const json::Fields<KVClientPod> &KVClientPod::jsonFields()
{
    using T = KVClientPod;
    static const json::Fields<T> fields(
        "KVClientPod", {json::optional("clientId", &T::clientId), json::optional("pod", &T::pod)});
    return fields;
}

const json::Fields<SSOTokenDTO> &SSOTokenDTO::jsonFields()
{
    using T = SSOTokenDTO;
    static const json::Fields<T> fields("SSOTokenDTO",
        {json::optional("tokenKey", &T::tokenKey).secret(), json::optional("refreshToken", &T::refreshToken).secret()});
    return fields;
}

const json::Fields<IdmUserDTO> &IdmUserDTO::jsonFields()
{
    using T = IdmUserDTO;
    static const json::Fields<T> fields("IdmUserDTO",
        {json::optional("username", &T::username), json::optional("password", &T::password).secret(),
            json::optional("email", &T::email)});
    return fields;
}

} // namespace kv::older
