/*
 * Holds the JSON field tables of small account models and the rule that turns a locale name into
 * the server's form. Producing the device's identifier and comparing it with a server value run
 * through the same rule, so the two cannot drift apart.
 */
#include "models/accountmodels.h"

#include <QLocale>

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
    // `replace` edits in place, hence the copy. Six characters are just enough for "es_419", which
    // comes out whole as "es-419".
    QString id = localeIdentifier;
    return id.replace(QLatin1Char('_'), QLatin1Char('-')).left(6);
}

bool PushLocaleDTO::doesDeviceInSameLocaleWith(const JSONValue *value)
{
    // A null pointer or a value that is not text gives false before any comparison; the comparison
    // itself is case-sensitive.
    return value && value->isString() && value->toString() == serverCompatibleDeviceLocaleId();
}

const json::Fields<PushLocaleDTO> &PushLocaleDTO::jsonFields()
{
    using T = PushLocaleDTO;
    // The table is built on the first call and then shared, so the returned reference stays valid.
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
    // Both halves of the pair carry the secret mark; a further credential field needs it as well.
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
