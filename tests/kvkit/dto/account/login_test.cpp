/*
 * Covers the records exchanged around sign-in: the authenticated answer, the client pod, the ASC
 * token, the identity configuration and the stored key names. Most tests start from one JSON
 * fixture and swap a piece of its text, then decode it and look at the values or at the path of
 * the error. Whether the expiry is read from the JSON at all depends on a process-wide fast-expire
 * source or, when none is set, on a flag in the standard defaults file, so each test on
 * AuthenticatedDTO fixes that state first. Tests that need a particular time install a fixed clock
 * for their own scope.
 */
#include "dto/account/asctokendto.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/clientpoddto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/propkey.h"
#include "foundation/deviceenvironment.h"
#include "foundation/standarddefaults.h"

#include <QDateTime>
#include <QSettings>

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using kv::AuthenticatedDTO;
using kv::Instant;
using kv::json::DecodingError;

namespace {

// A valid answer that uses both date forms: the refresh expiry is text in milliseconds since 1970,
// the token expiry a bare number of seconds since the reference date. The "extra" object shows
// that unknown keys are ignored. Tests replace exact pieces of this text, so a change of spacing
// or order here can make their search strings miss.
constexpr const char *loginFixture = R"({
    "token": "eyJ.access.sig", "refresh_token": "refresh-secret", "refresh_token_expires_at": "1700000000000",
    "idmUsername": "ann.ng", "showSamlLogin": false, "token_expires_at": 612345678,
    "shouldShowStartUpForm": true, "username": "ann", "clientPod": "pod-7", "extra": {"x": 1}
})";

class Login : public testing::Test {
protected:
    // The switch is read where the hidden server-change screen keeps it: the standard defaults.
    void SetUp() override
    {
        // The source is static and other suites in this file set it without resetting it. An empty
        // function clears it, so decoding goes back to the flag in the defaults file.
        AuthenticatedDTO::setFastExpireSource({});
        setFastExpire(false);
    }
    void TearDown() override
    {
        // The flag lives in a file that outlasts the test, so it is removed here; left on, it
        // would change how later decoding treats the expiry.
        QSettings defaults(kv::standardDefaultsFile(), QSettings::IniFormat);
        defaults.remove(u"FastExpire"_s);
    }

    // As the screen's switch writes it: a flag in the standard defaults file, at once.
    static void setFastExpire(bool on)
    {
        QSettings defaults(kv::standardDefaultsFile(), QSettings::IniFormat);
        defaults.setValue(u"FastExpire"_s, on);
        defaults.sync();
    }

    static AuthenticatedDTO decode(const QByteArray &json) { return kv::json::decode<AuthenticatedDTO>(json); }
};

QByteArray replaced(const char *json, const char *from, const char *to)
{
    // Replaces each match and returns the text unchanged when there is none, so a search string
    // must match the fixture exactly and occur in it once.
    return QByteArray(json).replace(from, to);
}

TEST_F(Login, DecodesTheSignInAnswer)
{
    const auto auth = decode(loginFixture);
    EXPECT_EQ(auth.tokenExpiresAt(), Instant::fromReferenceSeconds(612345678));
    EXPECT_EQ(auth.refreshToken(), u"refresh-secret"_s);
    EXPECT_EQ(auth.refreshTokenExpiresAt(), Instant::fromMilliseconds(1700000000000.0));
    EXPECT_EQ(auth.idmUsername(), u"ann.ng"_s);
    EXPECT_TRUE(auth.shouldShowStartUpForm());
    EXPECT_EQ(auth.username(), u"ann"_s);
    EXPECT_EQ(auth.clientPod(), u"pod-7"_s);
    QString saved;
    // The token is observed through the callback that saveTokenState hands it to.
    auth.saveTokenState([&](const QString &t) { saved = t; });
    EXPECT_EQ(saved, u"eyJ.access.sig"_s);
}

struct ExpiryCase {
    const char *name;
    const char *json;
    double secondsSince1970;
};

// This suite doesn't derive from Login, so it gets neither that setup nor its cleanup and has to
// set the fast-expire source itself.
class LoginExpiry : public testing::TestWithParam<ExpiryCase> {};

TEST_P(LoginExpiry, ReadsBothDateForms)
{
    // With fast expiry on, the expiry in the JSON would be ignored and the cases below would test
    // nothing.
    AuthenticatedDTO::setFastExpireSource([] { return false; });
    const auto auth = kv::json::decode<AuthenticatedDTO>(replaced(loginFixture, "612345678", GetParam().json));
    EXPECT_DOUBLE_EQ(auth.tokenExpiresAt().secondsSince1970, GetParam().secondsSince1970);
}

// Text counts milliseconds since 1970, so "86400000" gives 86400 seconds and "1.5" gives 0.0015. A
// bare number counts seconds from the reference date, so 0 gives the offset itself rather than
// 1970.
INSTANTIATE_TEST_SUITE_P(All, LoginExpiry,
    testing::Values(ExpiryCase{"millisecondText", R"("86400000")", 86400},
        ExpiryCase{"nativeZero", "0", Instant::referenceDateOffset},
        ExpiryCase{"nativeFraction", "0.5", Instant::referenceDateOffset + 0.5},
        ExpiryCase{"fractionalMilliseconds", R"("1.5")", 0.0015}),
    [](const auto &info) { return std::string(info.param.name); });

// Replaces one piece of the fixture and names the key at which decoding must then fail.
struct BadLoginCase {
    const char *name;
    const char *from;
    const char *to;
    const char *path;
};

class BadLogin : public testing::TestWithParam<BadLoginCase> {};

TEST_P(BadLogin, FailsAtTheKey)
{
    AuthenticatedDTO::setFastExpireSource([] { return false; });
    try {
        (void)kv::json::decode<AuthenticatedDTO>(replaced(loginFixture, GetParam().from, GetParam().to));
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.pathString(), QString::fromUtf8(GetParam().path));
    }
}

// Where a key is removed, the search text includes its trailing comma so that the rest stays valid
// JSON and the failure comes from the field, not the parser. Types aren't converted: 1 isn't a
// boolean and true isn't a number. "nan" and "-inf" could be read as doubles but are refused
// because an expiry must be finite.
INSTANTIATE_TEST_SUITE_P(All, BadLogin,
    testing::Values(BadLoginCase{"noToken", R"("token": "eyJ.access.sig",)", "", "token"},
        BadLoginCase{"tokenNull", R"("eyJ.access.sig")", "null", "token"},
        BadLoginCase{"samlAsText", R"("showSamlLogin": false)", R"("showSamlLogin": "true")", "showSamlLogin"},
        BadLoginCase{"noStartUpForm", R"("shouldShowStartUpForm": true,)", "", "shouldShowStartUpForm"},
        BadLoginCase{"startUpFormAsNumber", R"("shouldShowStartUpForm": true)", R"("shouldShowStartUpForm": 1)",
            "shouldShowStartUpForm"},
        BadLoginCase{"noExpiry", R"("token_expires_at": 612345678,)", "", "token_expires_at"},
        BadLoginCase{"expiryNotANumber", "612345678", R"("tomorrow")", "token_expires_at"},
        BadLoginCase{"expiryBoolean", "612345678", "true", "token_expires_at"},
        BadLoginCase{"expiryNotFinite", "612345678", R"("nan")", "token_expires_at"},
        BadLoginCase{"expiryInfinite", "612345678", R"("-inf")", "token_expires_at"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Login, OptionalFieldsNeverFailTheRecord)
{
    // Each optional field gets a different kind of bad value: a number, null, an infinite date, an
    // array and a boolean. All of them read as absent, whereas the same kinds of mistake in a
    // required field fail the record.
    QByteArray json = replaced(loginFixture, R"("ann.ng")", "12");
    json.replace(R"("refresh-secret")", "null");
    json.replace(R"("1700000000000")", R"("inf")");
    json.replace(R"("pod-7")", "[1]");
    json.replace(R"("username": "ann")", R"("username": false)");
    const auto auth = decode(json);
    EXPECT_FALSE(auth.idmUsername());
    EXPECT_FALSE(auth.refreshToken());
    EXPECT_FALSE(auth.refreshTokenExpiresAt());
    EXPECT_FALSE(auth.clientPod());
    EXPECT_FALSE(auth.username());
}

TEST_F(Login, FastExpireIgnoresTheServerExpiry)
{
    const kv::ScopedDeviceEnvironment env(
        {u"UTC"_s, u"en_US"_s, 0, kv::fixedClock(Instant::fromSecondsSince1970(1000))});
    setFastExpire(true);
    const auto auth = decode(replaced(loginFixture, R"("token_expires_at": 612345678,)", ""));
    // The expiry is the fixed clock's 1000 plus 300 seconds. It comes out the same with the key
    // removed or holding garbage, so the server's value isn't even parsed while the flag is on.
    EXPECT_EQ(auth.tokenExpiresAt(), Instant::fromSecondsSince1970(1300));
    EXPECT_EQ(decode(replaced(loginFixture, "612345678", R"("garbage")")).tokenExpiresAt(),
        Instant::fromSecondsSince1970(1300));
}

TEST_F(Login, JwtOnlyWhileTheExpiryLiesStrictlyAhead)
{
    const AuthenticatedDTO auth(false, false, Instant::fromSecondsSince1970(5000), u"tok"_s);
    EXPECT_EQ(auth.jwt(Instant::fromSecondsSince1970(4999.999)), u"tok"_s);
    // The moment of expiry already counts as expired: at 4999.999 the token is returned, at 5000
    // it isn't.
    EXPECT_FALSE(auth.jwt(Instant::fromSecondsSince1970(5000)));
    EXPECT_FALSE(auth.jwt(Instant::fromSecondsSince1970(6000)));

    // An answer whose expiry has passed still decodes; only the usable token is gone.
    const kv::ScopedDeviceEnvironment env(
        {u"UTC"_s, u"en_US"_s, 0, kv::fixedClock(Instant::fromSecondsSince1970(2e9))});
    // The fixture's expiry is 612345678 + 978307200 = 1590652878 seconds since 1970, well before
    // the fixed clock's 2000000000. Without an argument, jwt compares against that clock.
    const auto expired = decode(loginFixture);
    EXPECT_FALSE(expired.jwt());
    bool called = false;
    // Saving doesn't look at the expiry, so the callback gets the token even when jwt no longer
    // returns it.
    expired.saveTokenState([&](const QString &) { called = true; });
    EXPECT_TRUE(called);
    // An exception thrown while storing reaches the caller instead of being swallowed, so a failed
    // save can be noticed.
    EXPECT_THROW(
        expired.saveTokenState([](const QString &) { throw std::runtime_error("keychain"); }), std::runtime_error);
}

TEST_F(Login, EncodingRoundTripsFieldByField)
{
    const auto auth = decode(loginFixture);
    const QByteArray encoded = kv::json::encode(auth);
    EXPECT_TRUE(encoded.contains(R"("token_expires_at":612345678)")) << encoded.constData();
    // Dates are written in the bare-number form even if they arrived as text: 1700000000000
    // milliseconds are 1700000000 seconds, less 978307200 makes 721692800. Writing them as text in
    // seconds would make the decoder read them as milliseconds.
    EXPECT_TRUE(encoded.contains(R"("refresh_token_expires_at":721692800)")) << encoded.constData();
    const auto back = decode(encoded);
    EXPECT_EQ(kv::json::encode(back), encoded);
    EXPECT_EQ(back.refreshTokenExpiresAt(), auth.refreshTokenExpiresAt());

    // The two leading booleans are shouldShowStartUpForm and then showSamlLogin, which is easy to
    // swap since the types are equal. Empty optional fields are left out of the JSON, not written
    // as null.
    const AuthenticatedDTO bare(false, true, Instant::fromReferenceSeconds(10), u"t"_s);
    EXPECT_EQ(kv::json::encode(bare),
        R"({"token":"t","showSamlLogin":true,"token_expires_at":10,"shouldShowStartUpForm":false})");
}

TEST_F(Login, DescriptionWithholdsBothTokens)
{
    const auto auth = decode(loginFixture);
    for (const QString &text : {auth.description(), kv::json::recordDescription(auth)}) {
        EXPECT_FALSE(text.contains(u"eyJ.access.sig"_s)) << qPrintable(text);
        EXPECT_FALSE(text.contains(u"refresh-secret"_s)) << qPrintable(text);
        EXPECT_TRUE(text.contains(u"username: ann\n"_s)) << qPrintable(text);
        // The label stays while the value is withheld, so a log still shows that the field exists.
        EXPECT_TRUE(text.contains(u"token: "_s)) << qPrintable(text);
    }
}

TEST_F(Login, ArchiveRoundTripAndRefusals)
{
    const AuthenticatedDTO auth(true, false, Instant::fromSecondsSince1970(1000), u"tok"_s, u"ref"_s,
        Instant::fromSecondsSince1970(2000), std::nullopt, u"ann"_s, u"pod"_s);
    const QVariantMap archive = auth.archived();
    const auto back = AuthenticatedDTO::fromArchive(archive);
    ASSERT_TRUE(back);
    EXPECT_EQ(kv::json::encode(*back), kv::json::encode(auth));

    // A missing refresh token is accepted, but one of the wrong type below refuses the whole
    // archive.
    QVariantMap noRefresh = archive;
    noRefresh.remove(u"refresh_token"_s);
    ASSERT_TRUE(AuthenticatedDTO::fromArchive(noRefresh));
    EXPECT_FALSE(AuthenticatedDTO::fromArchive(noRefresh)->refreshToken());

    QVariantMap numericRefresh = archive;
    // QVariant can convert a number to text, so the refusal means that the stored type itself is
    // checked.
    numericRefresh.insert(u"refresh_token"_s, 5);
    EXPECT_FALSE(AuthenticatedDTO::fromArchive(numericRefresh));
    QVariantMap noExpiry = archive;
    noExpiry.remove(u"token_expires_at"_s);
    EXPECT_FALSE(AuthenticatedDTO::fromArchive(noExpiry));
    QVariantMap textToken = archive;
    textToken.insert(u"token"_s, 42);
    EXPECT_FALSE(AuthenticatedDTO::fromArchive(textToken));

    // These fields are lenient: a value of the wrong type reads as false or absent, and the
    // archive is still restored.
    QVariantMap loose = archive;
    loose.insert(u"showSamlLogin"_s, u"yes"_s);
    loose.insert(u"username"_s, 7);
    loose.insert(u"refresh_token_expires_at"_s, u"2001"_s);
    const auto relaxed = AuthenticatedDTO::fromArchive(loose);
    ASSERT_TRUE(relaxed);
    EXPECT_FALSE(relaxed->showSamlLogin());
    EXPECT_FALSE(relaxed->username());
    EXPECT_FALSE(relaxed->refreshTokenExpiresAt());

    EXPECT_TRUE(AuthenticatedDTO::supportsSecureCoding());
    AuthenticatedDTO::setSupportsSecureCoding(false);
    EXPECT_FALSE(AuthenticatedDTO::supportsSecureCoding());
    // The flag is static, so it is put back for whatever runs next in the process.
    AuthenticatedDTO::setSupportsSecureCoding(true);
}

TEST(ClientPod, OptionalFieldsMayBeMissingButNotMistyped)
{
    const auto pod = kv::json::decode<kv::ClientPodDTO>(R"({"username": "ann"})");
    EXPECT_FALSE(pod.pod);
    EXPECT_FALSE(pod.clientId);
    EXPECT_EQ(kv::json::encode(pod), R"({"username":"ann"})");
    EXPECT_TRUE(pod.description().contains(u"pod: nil\n"_s));
    // A null reads like a missing key and is dropped again on encoding.
    const auto full = kv::json::decode<kv::ClientPodDTO>(R"({"pod": "p1", "clientId": null, "username": "ann"})");
    EXPECT_EQ(full.pod, u"p1"_s);
    EXPECT_EQ(kv::json::encode(full), R"({"pod":"p1","username":"ann"})");
    // Unlike clientPod in the sign-in answer, which turns a mistyped value into an absent one, an
    // optional field here must be text or null when it is present.
    EXPECT_THROW((void)kv::json::decode<kv::ClientPodDTO>(R"({"pod": 5, "username": "ann"})"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<kv::ClientPodDTO>(R"({"pod": "p1"})"), DecodingError);
}

TEST(ASCToken, NeedsTextTokenAndIntegerStatus)
{
    const auto t = kv::json::decode<kv::ASCTokenDTO>(R"({"token": "console", "statusCode": 200})");
    EXPECT_EQ(t.statusCode, 200);
    EXPECT_EQ(kv::json::encode(t), R"({"token":"console","statusCode":200})");
    // The generic record description must withhold the token here too.
    EXPECT_FALSE(kv::json::recordDescription(t).contains(u"console"_s));
    EXPECT_THROW((void)kv::json::decode<kv::ASCTokenDTO>(R"({"token": "c", "statusCode": "200"})"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<kv::ASCTokenDTO>(R"({"statusCode": 200})"), DecodingError);
}

struct SamlFlagCase {
    const char *value; ///< nullptr: key left out
    bool expected;
};

class IdmSamlFlag : public testing::TestWithParam<SamlFlagCase> {};

TEST_P(IdmSamlFlag, IsTolerantAndDefaultsToFalse)
{
    // The object is left open so that the flag can be appended or left out; the closing brace is
    // added afterwards.
    QByteArray json = R"({"name": "acme", "loginUrl": "https://idp/login", "logoutUrl": "https://idp/logout")";
    if (GetParam().value)
        json += QByteArray(R"(, "showSamlLogin": )") + GetParam().value;
    json += '}';
    EXPECT_EQ(kv::json::decode<kv::IdmConfigDTO>(json).showSamlLogin, GetParam().expected);
}

// Only the boolean true and the exact text "true" count. Everything else, including 1, "yes" and
// "TRUE", reads as false without failing, which is looser than the sign-in answer, where the same
// flag as text is an error.
INSTANTIATE_TEST_SUITE_P(All, IdmSamlFlag,
    testing::Values(SamlFlagCase{nullptr, false}, SamlFlagCase{"true", true}, SamlFlagCase{R"("true")", true},
        SamlFlagCase{R"("false")", false}, SamlFlagCase{"1", false}, SamlFlagCase{R"("yes")", false},
        SamlFlagCase{"null", false}, SamlFlagCase{R"("TRUE")", false}));

TEST(IdmConfig, RequiredAddressesAndRoundTrip)
{
    EXPECT_THROW((void)kv::json::decode<kv::IdmConfigDTO>(R"({"name": "a", "logoutUrl": "x"})"), DecodingError);
    EXPECT_THROW(
        (void)kv::json::decode<kv::IdmConfigDTO>(R"({"name": "a", "loginUrl": 1, "logoutUrl": "x"})"), DecodingError);
    // The constructor takes the flag, the login address, the logout address and the name, while
    // the JSON starts with the name.
    const kv::IdmConfigDTO config(true, u"https://idp/in"_s, u"https://idp/out"_s, u"global-profile"_s);
    const QByteArray encoded = kv::json::encode(config);
    EXPECT_EQ(encoded,
        R"({"name":"global-profile","loginUrl":"https://idp/in","logoutUrl":"https://idp/out","showSamlLogin":true})");
    const auto back = kv::json::decode<kv::IdmConfigDTO>(encoded);
    EXPECT_EQ(back.loginUrl, u"https://idp/in"_s);
    EXPECT_EQ(back.logoutUrl, u"https://idp/out"_s);
    EXPECT_TRUE(back.showSamlLogin);
    EXPECT_EQ(back.logoutWEB(), QUrl(u"https://idp/out"_s));
    // An empty address and one with a space in its host give no URL, so callers must check the
    // result before opening it.
    EXPECT_FALSE(kv::IdmConfigDTO(true, u"x"_s, u""_s, u"n"_s).logoutWEB());
    EXPECT_FALSE(kv::IdmConfigDTO(true, u"x"_s, u"http://exa mple.com/"_s, u"n"_s).logoutWEB());
}

TEST(PropKey, StoredItemNames)
{
    // The stored text can't be derived from the constant's name: clientID maps to
    // "KVAuthInfoClientID", and baseUrl to "baseURL" with different capitals.
    EXPECT_EQ(QString(kv::PropKey::clientID), u"KVAuthInfoClientID"_s);
    EXPECT_EQ(QString(kv::PropKey::baseUrl), u"baseURL"_s);
    EXPECT_EQ(QString(kv::PropKey::authInfo), u"authInfo"_s);
}

} // namespace
