/*
 * Answers the forgotten-login calls from a fixed list of accounts, read from a fixture when the
 * routes are registered. The handlers that need the list capture it by value, so requests share no
 * changing state and nothing one call does shows in a later one. The email and phone variants run
 * through the same two helpers, told apart by a member pointer that picks the field to compare.
 * The send and reset calls only check their input and answer an empty 200.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

struct ForgotAccount {
    QString username;
    QString email;
    QString phone;
    qint64 storeId = 0;
    QString store;
};

QList<ForgotAccount> forgotAccounts()
{
    QList<ForgotAccount> accounts;
    for (const auto &entry : fixtureArray(u"forgot/accounts.json"_s)) {
        // A missing field reads as an empty string, or as 0 for the store id. The id passes
        // through a double, which is exact for whole numbers up to 2^53.
        const QJsonObject o = entry.toObject();
        accounts.append({o.value(u"username"_s).toString(), o.value(u"email"_s).toString(),
            o.value(u"phone"_s).toString(), qint64(o.value(u"storeId"_s).toDouble()), o.value(u"store"_s).toString()});
    }
    return accounts;
}

Response forgotRefusal(int status, const QString &message)
{
    return Response::json(QJsonObject{{u"message"_s, message}}, status);
}

std::optional<QString> forgotFormValue(const Request &request, const QString &name)
{
    // The first item of that name wins. A field sent empty gives an empty string, not nullopt, so
    // callers test for both.
    for (const auto &[key, value] : request.formItems()) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// The stores of the accounts with that contact; a contact that matches nothing is answered "{}".
Response forgotStores(const QList<ForgotAccount> &accounts, const std::optional<QString> &contact,
    QString ForgotAccount::*field, const QString &missing)
{
    if (!contact || contact->isEmpty())
        return forgotRefusal(400, missing);
    // Keyed by the store id as text, so two accounts of one store that share a contact give one
    // entry.
    QJsonObject stores;
    for (const auto &account : accounts) {
        if (account.*field == *contact)
            stores.insert(QString::number(account.storeId), account.store);
    }
    return Response::json(stores);
}

Response forgotSend(const QList<ForgotAccount> &accounts, const Request &request, const QString &contactName,
    QString ForgotAccount::*field)
{
    const auto contact = forgotFormValue(request, contactName);
    const auto store = forgotFormValue(request, u"storeId"_s);
    bool ok = false;
    // ok stays false when storeId is absent, empty or not a number, so the single test below
    // covers all three.
    const qint64 storeId = store ? store->toLongLong(&ok) : 0;
    if (!contact || contact->isEmpty() || !ok)
        return forgotRefusal(400, u"The request is incomplete."_s);
    for (const auto &account : accounts) {
        if (account.*field == *contact && account.storeId == storeId)
            return Response::empty(200);
    }
    return forgotRefusal(404, u"No account in that store uses this contact."_s);
}

// Shown to a caller nobody has signed in: enough to recognise, not enough to learn.
QString maskedEmail(const QString &email)
{
    // indexOf gives -1 without an @ and 0 with nothing before it; both end in an empty string.
    // Otherwise the name shrinks to its first letter and three stars whatever its length: with the
    // @ at index 5, characters 1 to 4 are dropped.
    const qsizetype at = email.indexOf(u'@');
    if (at <= 0)
        return QString();
    return email.left(1) + u"***"_s + email.mid(at);
}

QString maskedPhone(const QString &phone)
{
    if (phone.size() < 4)
        return QString();
    return u"***-***-"_s + phone.right(4);
}

} // namespace

void registerForgotRoutes(TestServer &server)
{
    const QList<ForgotAccount> accounts = forgotAccounts();

    server.addRoute(Method::Get, u"/kv/rest/loginDetails/multistoreInfo"_s, [accounts](const Request &request) {
        return forgotStores(accounts, request.queryValue(u"email"_s), &ForgotAccount::email, u"Email is required."_s);
    });
    server.addRoute(Method::Get, u"/kv/rest/loginDetails/multistore-by-phone"_s, [accounts](const Request &request) {
        return forgotStores(accounts, request.queryValue(u"phone"_s), &ForgotAccount::phone, u"Phone is required."_s);
    });
    server.addRoute(Method::Post, u"/kv/rest/loginDetails/multistoreUsername"_s, [accounts](const Request &request) {
        return forgotSend(accounts, request, u"email"_s, &ForgotAccount::email);
    });
    server.addRoute(
        Method::Post, u"/kv/rest/loginDetails/multistore-username-by-phone"_s, [accounts](const Request &request) {
            return forgotSend(accounts, request, u"phone"_s, &ForgotAccount::phone);
        });

    server.addRoute(Method::Get, u"/kv/rest/loginDetails/user-info"_s, [accounts](const Request &request) {
        const QString username = request.queryValue(u"username"_s).value_or(QString());
        if (username.isEmpty())
            return forgotRefusal(400, u"Username is required."_s);
        if (username == u"locked.user")
            return forgotRefusal(404, u"This account is locked. Please contact your manager."_s);
        QJsonObject contacts;
        // If several accounts carry the username, a later one overwrites the contacts of an
        // earlier one. A name that matches none is answered with an empty object and status 200.
        for (const auto &account : accounts) {
            if (account.username != username)
                continue;
            if (!account.email.isEmpty())
                contacts.insert(u"email"_s, maskedEmail(account.email));
            if (!account.phone.isEmpty())
                contacts.insert(u"phoneNumber"_s, maskedPhone(account.phone));
        }
        return Response::json(contacts);
    });
    server.addRoute(Method::Post, u"/kv/rest/loginDetails/password"_s, [](const Request &request) {
        const QString method = request.queryValue(u"reset-method"_s).value_or(QString());
        if (method != u"email" && method != u"phone-number")
            return forgotRefusal(400, u"Unknown reset method."_s);
        // The reset method comes from the query, the username from the form. The name is not
        // looked up, so an unknown one gets the same 200.
        const auto username = forgotFormValue(request, u"username"_s);
        if (!username || username->isEmpty())
            return forgotRefusal(400, u"Username is required."_s);
        return Response::empty(200);
    });
}

} // namespace kv::testserver
