/*
 * Reads a user's profile from a JSON body and writes the editable part of it back as a save body.
 * Parsing and shape checks come first, then processJSONDictionary fills the fields from the
 * object. Reading and writing share one day format, so a date leaves in the form it arrived in.
 * The employee id, display name, roles, image path and both statuses are read but are not part of
 * the saved body.
 */
#include "models/userprofiledto.h"

#include "foundation/dateformatter.h"
#include "models/kvmappedmodel.h"

namespace kv::older {

namespace {

// The fixed locale and Gregorian calendar keep the device's regional settings from changing the
// digits or the year of a date exchanged with the server.
DateFormatter profileDateFormatter()
{
    DateFormatOptions options;
    options.locale = QStringLiteral("en_US_POSIX");
    options.calendar = CalendarKind::gregorian;
    return DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options);
}

std::optional<Instant> profileDate(const JSONValue *value)
{
    const auto text = KVDTO::processString(value);
    if (!text)
        return std::nullopt;
    return profileDateFormatter().date(*text);
}

} // namespace

UserProfileDTO::UserProfileDTO() : creationDate(Instant::now())
{
}

std::optional<UserProfileDTO> UserProfileDTO::initWithJSONData(QByteArrayView data)
{
    // An empty body is an answer without a profile, so it returns none here, before malformed JSON
    // is turned into an exception.
    if (data.isEmpty())
        return std::nullopt;
    JSONValue body;
    try {
        // The decoding error is rethrown as MappingError, so callers handle one exception type for
        // both bad JSON and a wrong shape.
        body = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("UserProfileDTO"), QString::fromUtf8(e.what()));
    }
    if (!body.isObject())
        throw MappingError(QStringLiteral("UserProfileDTO"), QStringLiteral("expected a dictionary"));
    UserProfileDTO profile;
    // The constructor stamps the current time; clearing it keeps a profile read from the server
    // from passing off the moment of reading as its creation date.
    profile.creationDate.reset();
    profile.initWithDictionary(body);
    return profile;
}

void UserProfileDTO::processJSONDictionary(const JSONObject &d)
{
    // Unlike the fields below, which are overwritten even when their key is missing, the id keeps
    // its earlier value unless a number or a text arrives.
    if (const auto *id = d.find(QStringLiteral("employeeId")); id && (id->isNumber() || id->isString()))
        employeeId = id->toInteger();
    firstName = processString(d.find(QStringLiteral("firstName")));
    lastName = processString(d.find(QStringLiteral("lastName")));
    nickname = processString(d.find(QStringLiteral("nickname")));
    displayName = processString(d.find(QStringLiteral("displayName")));
    email = processString(d.find(QStringLiteral("email")));
    phone = processString(d.find(QStringLiteral("phone")));

    const QString emailState = processString(d.find(QStringLiteral("emailStatus"))).value_or(QString());
    m_emailStatus = (emailState == u"PENDING" || emailState == u"PENDING_SEEN") ? 1
        : emailState == u"CONFIRMED"                                            ? 2
                                                                                : 0;

    birthdate = profileDate(d.find(QStringLiteral("birthdate")));
    // The server's placeholder for an unknown birthday.
    if (processString(d.find(QStringLiteral("birthdate"))) == u"1971-02-01")
        birthdate.reset();
    hireDate = profileDate(d.find(QStringLiteral("hireDate")));
    creationDate = profileDate(d.find(QStringLiteral("creationDate")));

    // Cleared first so that reading into the same object again replaces the roles instead of
    // adding to them; elements that are not text are skipped.
    m_roleList.clear();
    for (const JSONValue &role : processArray(d.find(QStringLiteral("roleList"))).value_or(JSONArray()))
        if (role.isString())
            m_roleList.append(role.toString());

    m_imagePath = processString(d.find(QStringLiteral("imagePath")));
    const QString approval = processString(d.find(QStringLiteral("imageApprovalStatus"))).value_or(QString());
    // A missing status ends up as 2, not 0, because only the literal NOT_DEFINED maps to 0.
    m_imageApprovalStatus = approval == u"NOT_DEFINED" ? 0 : approval == u"APPROVED" ? 1 : 2;

    // The address is read from a nested object, and a missing one clears all five address fields;
    // JSONData writes the same fields at the top level.
    const auto address = processDictionary(d.find(QStringLiteral("userAddress"))).value_or(JSONObject());
    streetAddr1 = processString(address.find(QStringLiteral("streetAddr1")));
    streetAddr2 = processString(address.find(QStringLiteral("streetAddr2")));
    city = processString(address.find(QStringLiteral("city")));
    state = processString(address.find(QStringLiteral("state")));
    zipCode = processString(address.find(QStringLiteral("zipCode")));
}

void UserProfileDTO::setImagePath(std::optional<QString> path)
{
    m_imagePath = std::move(path);
    m_imageApprovalStatus = 0;
}

QByteArray UserProfileDTO::JSONData() const
{
    const DateFormatter formatter = profileDateFormatter();
    JSONObject body;
    const auto text = [&](const char16_t *key, const std::optional<QString> &value) {
        if (value)
            body.insert(QString::fromUtf16(key), *value);
    };
    const auto date = [&](const char16_t *key, const std::optional<Instant> &value) {
        if (value)
            body.insert(QString::fromUtf16(key), formatter.string(*value));
    };
    text(u"firstName", firstName);
    text(u"lastName", lastName);
    text(u"nickname", nickname);
    // The email is written even when unset, as an empty text, whereas the other unset fields are
    // left out of the body.
    body.insert(QStringLiteral("email"), email.value_or(QString()));
    text(u"phone", phone);
    date(u"birthdate", birthdate);
    date(u"hireDate", hireDate);
    date(u"creationDate", creationDate);
    text(u"streetAddr1", streetAddr1);
    text(u"streetAddr2", streetAddr2);
    text(u"city", city);
    text(u"state", state);
    text(u"zipCode", zipCode);
    return JSONValue(body).toJSON();
}

} // namespace kv::older
