/*
 * Checks how the store profile is decoded from JSON, written back, and used for product, currency
 * and pay calculations. One complete fixture is the base: profileWith changes a fresh copy of it,
 * and decodeProfile turns the result into a ClientInfoDTO or throws a DecodingError that names the
 * failing key. Tolerant fields fall back quietly, while the bad-profile cases must fail with an
 * exact path. The currency and pay tests need no JSON and set single fields on an empty record.
 */
#include "dto/account/clientinfodto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using kv::ClientInfoDTO;
using kv::Decimal;
using kv::json::DecodingError;

namespace {

// Some values are odd on purpose: the settings key has capitals and its value has blanks around
// it, the second borrowed store has no address, and unknownKey belongs to no field. The tests
// below rely on each of these.
constexpr const char *profileFixture = R"({
    "shouldShowStartUpForm": false, "clientId": 4021, "clientName": "Harbour Street", "pushLocale": "en-eng",
    "timeZone": "America/Chicago",
    "employeeInfo": {"userLastName": "Ng", "userPhone": "555-0100", "userEmail": "ann@example.com",
                     "userFirstName": "Ann", "userId": 77, "employeePermissions": [2, 152, 400], "homeStoreId": 4000},
    "clientAddress": "1 Harbour Street", "businessDayStart": "04:00", "weekStart": 1,
    "houseShiftsNotPickedUpWithEmployeeShiftPickup": true,
    "replaceStrings": {"Request Off": "Day Off", "Unpaid Time Off": "Leave", "Request to Work": "Extra Shift"},
    "hasASCAccess": false, "currencyCode": "USD", "productType": {"7": "Schedules"},
    "clientPermissions": [1, 502], "mobileModules": ["MY_SCHEDULE", "ROSTER"],
    "settings": {"EWA_Enabled": " yes "}, "scheduleMinuteInterval": 15,
    "minorRules": [{"id": 1, "minorRuleId": 2, "ageFrom": 14, "ageTo": 15, "config": {"sessionWeeklyMaxDays": 3}}],
    "hasPOSIntegration": true, "currencyFractionDigits": 2, "consentRequiredEnabled": true,
    "groupId": 9, "groupName": "North", "companyExtRef": 31337, "companyName": "Kelvaro Foods",
    "borrowed_stores": [{"clientId": "4022", "address": {"city": "Springfield", "zipCode": "12345"}}, {"clientId": "4023"}],
    "unknownKey": [1, 2, 3]
})";

// Parses the text anew on every call, so a change made for one case cannot reach another.
QJsonObject fixtureObject()
{
    return QJsonDocument::fromJson(profileFixture).object();
}

// Applies one change to a copy of the fixture and returns the JSON. As the rest stays valid, a
// failure to decode can be put down to that change.
QByteArray profileWith(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject o = fixtureObject();
    change(o);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ClientInfoDTO decodeProfile(const QByteArray &json)
{
    return kv::json::decode<ClientInfoDTO>(json);
}

// Changes or removes one key inside a nested object. Reading a value from a QJsonObject gives a
// copy, so the inner object is taken out, edited and inserted again; without the last step the
// change would be lost. Undefined stands for removal, since null is a value of its own in JSON.
void setNested(QJsonObject &o, const QString &outer, const QString &key, const QJsonValue &v)
{
    QJsonObject inner = o.value(outer).toObject();
    if (v.isUndefined())
        inner.remove(key);
    else
        inner.insert(key, v);
    o.insert(outer, inner);
}

} // namespace

TEST(ClientInfo, DecodesTheFixture)
{
    const auto info = decodeProfile(profileFixture);
    EXPECT_EQ(info.clientID, 4021);
    EXPECT_EQ(info.pushLocale, u"en-eng"_s);
    ASSERT_TRUE(info.employeeInfo);
    EXPECT_EQ(info.employeeInfo->userID, 77);
    EXPECT_EQ(info.employeeInfo->employeePermissions, (std::vector<std::int64_t>{2, 152, 400}));
    // The JSON key is houseShiftsNotPickedUpWithEmployeeShiftPickup; the member has a shorter
    // name, so the mapping is written out and not derived.
    EXPECT_TRUE(info.houseShiftsNotPickedWithEmployee);
    EXPECT_EQ(info.replaceStrings->requestToWork, u"Extra Shift"_s);
    // The fixture holds " yes " under a key with capitals, so neither the blanks nor the letter
    // case may matter.
    EXPECT_TRUE(info.settings->isEwaEnabled());
    ASSERT_TRUE(info.minorRules);
    EXPECT_EQ(info.minorRules->size(), 1u);
    EXPECT_TRUE(info.consentRequiredEnabled);
    ASSERT_EQ(info.borrowedStores.size(), 2u);
    ASSERT_TRUE(info.borrowedStores[0]->address);
    EXPECT_EQ(info.borrowedStores[0]->address->city, u"Springfield"_s);
    // An address may be missing, but the store must still be kept in the list.
    EXPECT_FALSE(info.borrowedStores[1]->address);
    EXPECT_EQ(info.currencySymbol(), u"$"_s);
}

// Compares two encodings, not the fixture with its encoding: the first pass normalises the
// settings and drops unknown keys, so only from then on must the text stay the same.
TEST(ClientInfo, EncodingDecodesBackToAnEqualProfile)
{
    const auto info = decodeProfile(profileFixture);
    const QByteArray once = kv::json::encode(info);
    const QByteArray twice = kv::json::encode(decodeProfile(once));
    EXPECT_EQ(once, twice);
    // Settings are written normalised; the absent address is left out, not written as null.
    EXPECT_TRUE(once.contains(R"("settings":{"ewa_enabled":"yes"})"));
    // The closing brace directly after the id shows that no address key was written.
    EXPECT_TRUE(once.contains(R"({"clientId":"4023"})"));
    EXPECT_FALSE(once.contains("unknownKey"));
}

// These three fields may be missing or of the wrong kind without failing the profile. Two become
// empty, and the flag becomes false.
TEST(ClientInfo, TolerantFieldsFallBackWithoutFailing)
{
    const auto without = decodeProfile(profileWith([](QJsonObject &o) {
        o.remove(u"pushLocale"_s);
        o.remove(u"minorRules"_s);
        o.remove(u"consentRequiredEnabled"_s);
    }));
    EXPECT_FALSE(without.pushLocale);
    EXPECT_FALSE(without.minorRules);
    EXPECT_FALSE(without.consentRequiredEnabled);
    const QByteArray encoded = kv::json::encode(without);
    EXPECT_FALSE(encoded.contains("pushLocale"));
    EXPECT_FALSE(encoded.contains("minorRules"));
    // The flag always has a value, so it is written even when false, unlike the two empty fields,
    // whose keys disappear.
    EXPECT_TRUE(encoded.contains(R"("consentRequiredEnabled":false)"));

    const auto wrongKinds = decodeProfile(profileWith([](QJsonObject &o) {
        o.insert(u"pushLocale"_s, 12);
        // The text "true" is not converted to a boolean; it counts as the wrong kind and gives
        // false.
        o.insert(u"consentRequiredEnabled"_s, u"true"_s);
        // One malformed rule drops the whole list, not the profile.
        QJsonArray rules = o.value(u"minorRules"_s).toArray();
        // This rule has an id and nothing else, so it does not decode, and the valid rule before
        // it goes too.
        rules.append(QJsonObject{{u"id"_s, 2}});
        o.insert(u"minorRules"_s, rules);
    }));
    EXPECT_FALSE(wrongKinds.pushLocale);
    EXPECT_FALSE(wrongKinds.minorRules);
    EXPECT_FALSE(wrongKinds.consentRequiredEnabled);
}

// One way to break the profile, with the path that the error must report.
struct BadProfileCase {
    const char *name;
    std::function<void(QJsonObject &)> change;
    const char *path;
};

class BadProfile : public testing::TestWithParam<BadProfileCase> {};

// The exact path matters, as it is what tells which key of a large profile was wrong.
TEST_P(BadProfile, FailsAndNamesTheKey)
{
    try {
        decodeProfile(profileWith(GetParam().change));
        // Reached only if nothing was thrown. FAIL leaves the test at once, so a profile that
        // decodes cannot pass.
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.pathString(), QString::fromUtf8(GetParam().path));
    }
}

// Paths join object keys with dots and give array positions in brackets, counted from zero. Text
// is not accepted for a number or a flag, nor a number for text, and 40000 is refused because a
// signed 16-bit field ends at 32767.
INSTANTIATE_TEST_SUITE_P(All, BadProfile,
    testing::Values(BadProfileCase{"missingTimeZone", [](QJsonObject &o) { o.remove(u"timeZone"_s); }, "timeZone"},
        BadProfileCase{
            "nullWeekStart", [](QJsonObject &o) { o.insert(u"weekStart"_s, QJsonValue::Null); }, "weekStart"},
        BadProfileCase{"clientIdAsText", [](QJsonObject &o) { o.insert(u"clientId"_s, u"123"_s); }, "clientId"},
        BadProfileCase{"flagAsText", [](QJsonObject &o) { o.insert(u"hasASCAccess"_s, u"true"_s); }, "hasASCAccess"},
        BadProfileCase{"permissionAsText",
            [](QJsonObject &o) {
                // The first element is valid, so the error must point to index 1 and not just to
                // the array.
                o.insert(u"clientPermissions"_s, QJsonArray{1, u"502"_s});
            },
            "clientPermissions[1]"},
        BadProfileCase{"settingsNumber", [](QJsonObject &o) { setNested(o, u"settings"_s, u"ewa_enabled"_s, 1); },
            "settings.ewa_enabled"},
        BadProfileCase{"settingsArray", [](QJsonObject &o) { o.insert(u"settings"_s, QJsonArray{}); }, "settings"},
        BadProfileCase{"productTypeNumber",
            [](QJsonObject &o) {
                // The keys of this object are data, yet they appear in the path like field names.
                o.insert(u"productType"_s, QJsonObject{{u"12"_s, 12}});
            },
            "productType.12"},
        BadProfileCase{"employeeWithoutHomeStore",
            [](QJsonObject &o) { setNested(o, u"employeeInfo"_s, u"homeStoreId"_s, QJsonValue::Undefined); },
            "employeeInfo.homeStoreId"},
        BadProfileCase{"replaceStringsMissing",
            [](QJsonObject &o) { setNested(o, u"replaceStrings"_s, u"Request Off"_s, QJsonValue::Undefined); },
            "replaceStrings.Request Off"},
        BadProfileCase{"borrowedStoreIdNumber",
            [](QJsonObject &o) {
                // This id is text in the JSON, unlike the profile's own numeric clientId, so the
                // number 2 in the second store is refused.
                o.insert(u"borrowed_stores"_s,
                    QJsonArray{QJsonObject{{u"clientId"_s, u"1"_s}}, QJsonObject{{u"clientId"_s, 2}}});
            },
            "borrowed_stores[1].clientId"},
        BadProfileCase{"borrowedStoreBadAddress",
            [](QJsonObject &o) {
                // The address is optional, but one that is present has to be valid; its error is
                // not swallowed, and the path keeps all three levels.
                o.insert(u"borrowed_stores"_s,
                    QJsonArray{QJsonObject{{u"clientId"_s, u"1"_s}, {u"address"_s, QJsonObject{{u"city"_s, 5}}}}});
            },
            "borrowed_stores[0].address.city"},
        BadProfileCase{"fractionDigitsBeyond16Bits",
            [](QJsonObject &o) { o.insert(u"currencyFractionDigits"_s, 40000); }, "currencyFractionDigits"},
        BadProfileCase{
            "borrowedStoresMissing", [](QJsonObject &o) { o.remove(u"borrowed_stores"_s); }, "borrowed_stores"}),
    [](const auto &info) { return std::string(info.param.name); });

// The product type is an object with the id as key and the name as value.
struct ProductCase {
    const char *name;
    QJsonObject productType;
    bool tarnley;
    const char *productName;
};

class ProductType : public testing::TestWithParam<ProductCase> {};

// The name comes from the entry's value whatever its key, while the recognition depends on the
// key.
TEST_P(ProductType, NamesTheProductAndRecognisesTarnley)
{
    const auto info
        = decodeProfile(profileWith([](QJsonObject &o) { o.insert(u"productType"_s, GetParam().productType); }));
    EXPECT_EQ(info.isTarnley(), GetParam().tarnley);
    EXPECT_EQ(info.productTypeName(), QString::fromUtf8(GetParam().productName));
}

// The key must be exactly "12": with a blank after it the name is still returned, but the product
// is not recognised. An empty object gives an empty name.
INSTANTIATE_TEST_SUITE_P(All, ProductType,
    testing::Values(ProductCase{"tarnley", QJsonObject{{u"12"_s, u"Tarnley"_s}}, true, "Tarnley"},
        ProductCase{"schedules", QJsonObject{{u"7"_s, u"Schedules"_s}}, false, "Schedules"},
        ProductCase{"empty", QJsonObject{}, false, ""},
        ProductCase{"keyWithBlank", QJsonObject{{u"12 "_s, u"Tarnley"_s}}, false, "Tarnley"}),
    [](const auto &info) { return std::string(info.param.name); });

// Codes are compared with their letter case, so "usd" has no symbol. Unknown and empty codes give
// an empty text and not the code itself.
TEST(ClientInfo, CurrencySymbolMatchesCodesExactly)
{
    ClientInfoDTO info;
    const std::pair<const char *, QString> cases[] = {{"USD", u"$"_s}, {"CAD", u"$"_s}, {"AUD", u"$"_s},
        {"EUR", u"\u20AC"_s}, {"GBP", u"\u00A3"_s}, {"UAH", u"\u20B4"_s}, {"usd", u""_s}, {"JPY", u""_s}, {"", u""_s}};
    for (const auto &[code, symbol] : cases) {
        info.currencyCode = QString::fromLatin1(code);
        EXPECT_EQ(info.currencySymbol(), symbol) << code;
    }
}

// A whole-number amount in the smallest unit, the currency's fraction digits, and the exact
// decimal text expected for it.
struct PayCase {
    const char *name;
    std::int16_t digits;
    std::int64_t scaled;
    const char *unscaled;
};

class PayScaling : public testing::TestWithParam<PayCase> {};

// Unscaling divides by ten to the power of the digits, and scaling multiplies back. 12345 with 2
// digits is 123.45; 15 with -2 digits is 1500.
TEST_P(PayScaling, UnscalesExactlyAndScalesBack)
{
    ClientInfoDTO info;
    info.currencyFractionDigits = GetParam().digits;
    const Decimal unscaled = info.unscalePay(GetParam().scaled);
    EXPECT_EQ(unscaled.toString(), QString::fromLatin1(GetParam().unscaled));
    EXPECT_EQ(info.scalePay(unscaled), GetParam().scaled);
}

// Trailing zeros are not kept, so -250 gives "-2.5". The 64-bit limits have more digits than a
// double can hold, so passing through floating point would break the way back.
INSTANTIATE_TEST_SUITE_P(All, PayScaling,
    testing::Values(PayCase{"cents", 2, 12345, "123.45"}, PayCase{"negative", 2, -250, "-2.5"},
        PayCase{"noDigits", 0, -250, "-250"}, PayCase{"threeDigits", 3, 1, "0.001"},
        PayCase{"negativeDigits", -2, 15, "1500"},
        PayCase{"largest", 2, std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
        PayCase{"smallest", 2, std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClientInfo, ScalePayDropsFractionsAndRefusesOverflow)
{
    ClientInfoDTO info;
    info.currencyFractionDigits = 2;
    // 1.239 scales to 123.9 and is cut to 123. The negative case is cut toward zero as well, to
    // -123, where rounding down would give -124.
    EXPECT_EQ(info.scalePay(*Decimal::fromString(u"1.239")), 123);
    EXPECT_EQ(info.scalePay(*Decimal::fromString(u"-1.239")), -123);
    // 10^17 times 100 is 10^19, above the 64-bit maximum of about 9.22 * 10^18, so the result is
    // empty and does not wrap around.
    EXPECT_FALSE(info.scalePay(Decimal(1, 17)));
    // Only 8 above the smallest 64-bit value, so it still fits and must not be refused.
    EXPECT_EQ(info.scalePay(Decimal(-92233720368547758, 0)), -9223372036854775800);
    info.currencyFractionDigits = std::numeric_limits<std::int16_t>::min();
    // 10^-(-32768) is exact in decimal arithmetic; only the 64-bit conversion can fail.
    EXPECT_EQ(info.unscalePay(1).wholePartDigits().size(), 32769);
    // 5 * 10^-32768 is far below one, so cutting the fraction leaves 0, which is a valid result
    // and not a failure.
    EXPECT_EQ(info.scalePay(*Decimal::fromString(u"5")), 0);
    info.currencyFractionDigits = std::numeric_limits<std::int16_t>::max();
    EXPECT_EQ(info.unscalePay(7).wholePartDigits(), u"0"_s);
    // 10^32767 cannot fit into 64 bits, so there is no result.
    EXPECT_FALSE(info.scalePay(*Decimal::fromString(u"1")));
    // Zero stays zero under any factor, so the extreme digit count alone must not cause a refusal.
    EXPECT_EQ(info.scalePay(Decimal()), 0);
}

TEST(ClientInfo, DescriptionListsFieldsAndNestedRecords)
{
    const QString text = decodeProfile(profileFixture).description();
    EXPECT_TRUE(text.startsWith(u"***** ClientInfoDTO *****\n"_s)) << qPrintable(text);
    // Each field stands on its own line as name and value; the line break in the expected text
    // makes sure that the value ends there.
    EXPECT_TRUE(text.contains(u"clientID: 4021\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"houseShiftsNotPickedWithEmployee: true\n"_s)) << qPrintable(text);
}
