/*
 * Describes the account recovery requests under "/kv/rest/loginDetails". Every factory stores one
 * text, which is an e-mail address, phone number or user name, and two add a store id. In
 * request() the case decides the name under which that text is sent. Requests that start a
 * recovery are form POSTs, while look-ups put the text in the query and set no body.
 */
#include "mobilecore/network/targets/restoreusernamepasswordtarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

using Target = RestoreUsernamePasswordTarget;

Target Target::forgotLoginUsernameDetails(QString email)
{
    return Target(Case::forgotLoginUsernameDetails, std::move(email));
}

// The store id tells apart accounts that share an e-mail address across stores, so it is sent next
// to the address.
Target Target::forgotLoginMultistoreUsername(QString email, std::int64_t storeId)
{
    return Target(Case::forgotLoginMultistoreUsername, std::move(email), storeId);
}

// The phone number lands in the same m_text field as an e-mail address would; only the case keeps
// the two apart.
Target Target::forgotLoginMultistoreUsernameByPhone(QString phone, std::int64_t storeId)
{
    return Target(Case::forgotLoginMultistoreUsernameByPhone, std::move(phone), storeId);
}

Target Target::forgotLoginPasswordDetailsByEmail(QString username)
{
    return Target(Case::forgotLoginPasswordDetailsByEmail, std::move(username));
}

Target Target::forgotLoginPasswordDetailsByPhone(QString username)
{
    return Target(Case::forgotLoginPasswordDetailsByPhone, std::move(username));
}

Target Target::multistoreInfo(QString email)
{
    return Target(Case::multistoreInfo, std::move(email));
}

Target Target::multistoreInfoByPhone(QString phone)
{
    return Target(Case::multistoreInfoByPhone, std::move(phone));
}

Target Target::userInfo(QString username)
{
    return Target(Case::userInfo, std::move(username));
}

RequestDescription Target::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    const QString base = QStringLiteral("/kv/rest/loginDetails");
    // These names serve as form fields and as query names alike, so both kinds of request spell
    // them the same way.
    const QString email = QStringLiteral("email");
    const QString phone = QStringLiteral("phone");
    const QString username = QStringLiteral("username");
    const QString storeId = QStringLiteral("storeId");
    switch (m_case) {
    case Case::forgotLoginUsernameDetails:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/username");
        r.body = RequestBody::formBody({{email, m_text}});
        break;
    case Case::forgotLoginMultistoreUsername:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/multistoreUsername");
        r.body = RequestBody::formBody({{email, m_text}, {storeId, decimal(m_storeId)}});
        break;
    case Case::forgotLoginMultistoreUsernameByPhone:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/multistore-username-by-phone");
        r.body = RequestBody::formBody({{phone, m_text}, {storeId, decimal(m_storeId)}});
        break;
    // Both password cases post the user name to the same path. The reset-method query item alone
    // selects e-mail or phone, so it must differ between the two branches.
    case Case::forgotLoginPasswordDetailsByEmail:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/password");
        r.query = {{QStringLiteral("reset-method"), QStringLiteral("email")}};
        r.body = RequestBody::formBody({{username, m_text}});
        break;
    case Case::forgotLoginPasswordDetailsByPhone:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/password");
        // The value is "phone-number", not the "phone" used as a field name elsewhere in this
        // method.
        r.query = {{QStringLiteral("reset-method"), QStringLiteral("phone-number")}};
        r.body = RequestBody::formBody({{username, m_text}});
        break;
    // From here on the method is left at the description's default and the text goes in the query,
    // for example "email" with the given address.
    case Case::multistoreInfo:
        r.path = base + QStringLiteral("/multistoreInfo");
        r.query = {{email, m_text}};
        break;
    case Case::multistoreInfoByPhone:
        r.path = base + QStringLiteral("/multistore-by-phone");
        r.query = {{phone, m_text}};
        break;
    case Case::userInfo:
        r.path = base + QStringLiteral("/user-info");
        r.query = {{username, m_text}};
        break;
    }
    return r;
}

} // namespace kv
