// REST errors, the numbered errors of the older code, header names, the
// server's error body and the JSON pretty printer.

#include "dto/account/idmconfigdto.h"
#include "dto/coding/json.h"
#include "mobilecore/network/commonerror.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/errorresponse.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/kvhttpheaders.h"
#include "mobilecore/network/kvtargethelper.h"
#include "mobilecore/util/errormodel.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Decodes the literal as UTF-8 for comparison with the QStrings the errors return.
QString errorText(const char *text)
{
    return QString::fromUtf8(text);
}

// An error with the number and the text it must show. The test expects the same text from
// localizedDescription(), what() and the domain error.
struct BasicErrorCase {
    const char *name;
    KVBasicError error;
    int code;
    const char *description;
};

std::vector<BasicErrorCase> basicErrorCases()
{
    using E = KVBasicError;
    // Sets only the server's code and leaves the message out, so these rows show the default text.
    const auto unauthorized
        = [](std::optional<QString> code) { return E::unauthorized(std::nullopt, std::move(code), std::nullopt); };
    // For unauthorized errors the server's code picks the number: "1" and "2" keep theirs, "13"
    // gives 20, "5" gives 21, "15" gives 6 and "16" gives 24. Other codes, or none, give 19. The
    // code is matched as text and not parsed, so "015" and " 1" fall to 19 as well. A message
    // changes the text but not the number. Generic errors use the HTTP status as their number, or
    // 0 without one, and only 503 and 504 among these rows bring the maintenance text.
    return {
        {"unauthorizedBare", unauthorized(std::nullopt), 19, "Your access token expired"},
        {"unauthorizedCode1", unauthorized(errorText("1")), 1, "Your access token expired"},
        {"unauthorizedCode2", unauthorized(errorText("2")), 2, "Your access token expired"},
        {"unauthorizedCode13", unauthorized(errorText("13")), 20, "Your access token expired"},
        {"unauthorizedCode5", unauthorized(errorText("5")), 21, "Your access token expired"},
        {"unauthorizedCode15", unauthorized(errorText("15")), 6, "Your access token expired"},
        {"unauthorizedCode16", unauthorized(errorText("16")), 24, "Your access token expired"},
        {"unauthorizedCode3", unauthorized(errorText("3")), 19, "Your access token expired"},
        {"unauthorizedLeadingZero", unauthorized(errorText("015")), 19, "Your access token expired"},
        {"unauthorizedBlank", unauthorized(errorText(" 1")), 19, "Your access token expired"},
        {"unauthorizedMessage", E::unauthorized(errorText("Locked out"), errorText("16"), std::nullopt), 24,
            "Locked out"},
        {"idmRedirect",
            E::idmRedirect(
                std::make_shared<const IdmConfigDTO>(true, errorText("https://idm"), errorText(""), errorText("acme"))),
            6, "Internal mapping error"},
        {"generic503", E::genericError(std::nullopt, std::nullopt, 503), 503,
            "Kelvaro is undergoing maintenance.  Please try back later."},
        {"generic504", E::genericError(std::nullopt, std::nullopt, 504), 504,
            "Kelvaro is undergoing maintenance.  Please try back later."},
        {"generic502", E::genericError(std::nullopt, std::nullopt, 502), 502, "Internal server error"},
        {"genericNoStatus", E::genericError(std::nullopt, std::nullopt, std::nullopt), 0, "Internal server error"},
        {"genericMessage409", E::genericError(errorText("Shift taken"), errorText("Sorry"), 409), 409, "Shift taken"},
        {"missingProductType", E::missingProductType(), 5, "NotAuthorizedForTarnleyAlertMessage"},
        // An empty text from the server is no message: the alert never comes up blank.
        {"unauthorizedEmptyMessage", E::unauthorized(errorText(""), errorText("16"), std::nullopt), 24,
            "Your access token expired"},
        {"genericEmptyMessage", E::genericError(errorText(""), std::nullopt, 400), 400, "Internal server error"},
        {"genericEmptyMessage503", E::genericError(errorText(""), errorText("Sorry"), 503), 503,
            "Kelvaro is undergoing maintenance.  Please try back later."},
    };
}

class BasicErrorTable : public testing::TestWithParam<BasicErrorCase> {};

TEST_P(BasicErrorTable, CodeAndDescription)
{
    const auto &c = GetParam();
    EXPECT_EQ(c.error.errorCode(), c.code);
    EXPECT_EQ(c.error.localizedDescription(), errorText(c.description));
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(c.error.what(), c.description);
    // The conversion must lose neither number nor text, since code that sees only the DomainError
    // has nothing else to go by.
    const DomainError domain = c.error.toDomainError();
    EXPECT_EQ(domain.domain(), errorText("com.kelvaro.kelvaro.KVErrorDomain"));
    EXPECT_EQ(domain.code(), c.code);
    EXPECT_EQ(domain.localizedDescription(), errorText(c.description));
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(AllCases, BasicErrorTable, testing::ValuesIn(basicErrorCases()),
    [](const testing::TestParamInfo<BasicErrorCase> &info) { return std::string(info.param.name); });

TEST(KVBasicErrorUserInfo, RedirectAddressBecomesAGlobalProfileConfiguration)
{
    // The fields of ErrorResponse are code, message and redirect address, in that order. Only the
    // address is set here, and it alone is enough to produce a configuration.
    const auto withRedirect = KVBasicError::unauthorized(
        std::nullopt, std::nullopt, ErrorResponse{std::nullopt, std::nullopt, errorText("https://idm.example/login")});
    const ErrorUserInfo info = withRedirect.errorUserInfo();
    // Fatal, because the lines below dereference the pointer.
    ASSERT_TRUE(info.samlCompany);
    EXPECT_TRUE(info.samlCompany->showSamlLogin);
    EXPECT_EQ(info.samlCompany->loginUrl, errorText("https://idm.example/login"));
    // Qt treats a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(info.samlCompany->logoutUrl, QString());
    EXPECT_EQ(info.samlCompany->name, errorText("global-profile"));
    EXPECT_FALSE(info.alertTitle);

    // The response is present but has no address, so no configuration may appear, while the
    // message still reaches the user info.
    const auto withoutRedirect = KVBasicError::unauthorized(
        errorText("x"), errorText("1"), ErrorResponse{errorText("1"), errorText("x"), std::nullopt});
    EXPECT_FALSE(withoutRedirect.errorUserInfo().samlCompany);
    EXPECT_EQ(withoutRedirect.errorUserInfo().localizedDescription, errorText("x"));
}

TEST(KVBasicErrorUserInfo, TitlesAndConfigurationsTravelToTheAlert)
{
    const auto config = std::make_shared<const IdmConfigDTO>(
        true, errorText("https://idm"), errorText("https://idm/out"), errorText("acme"));
    // Compares shared pointers, so the very same configuration object has to be handed on, not an
    // equal copy.
    EXPECT_EQ(KVBasicError::idmRedirect(config).errorUserInfo().samlCompany, config);
    // The arguments are message, title and status. The title travels only to the alert: in the
    // table above "Sorry" never shows up as the description.
    EXPECT_EQ(KVBasicError::genericError(errorText("m"), errorText("Title"), 409).errorUserInfo().alertTitle,
        errorText("Title"));
    EXPECT_FALSE(KVBasicError::genericError(errorText("m"), std::nullopt, 409).errorUserInfo().alertTitle);
    EXPECT_EQ(
        KVBasicError::missingProductType().errorUserInfo().alertTitle, errorText("NotAuthorizedForTarnleyAlertTitle"));
}

TEST(HttpSuccess, IsTheWholeTwoHundredRangeAndNothingElse)
{
    // 200 and 299 are the ends of the range, and 199 and 300 below lie just outside it. A 304 or a
    // missing status of 0 is no success either.
    for (const int status : {200, 201, 204, 299})
        EXPECT_TRUE(kv::http::isSuccess(status)) << status;
    for (const int status : {0, 199, 300, 304, 401, 500})
        EXPECT_FALSE(kv::http::isSuccess(status)) << status;
}

TEST(KVErrTable, CodesAndDescriptions)
{
    // The last three rows are valid numbers without a text of their own. They share "Generic
    // error" but must keep their number, so 3 doesn't turn into 0.
    const std::vector<std::pair<int, const char *>> texts = {
        {13, "Internal application error. Got wrong argument"},
        {14, "Entries cannot be edited if they are older than 24 hours or if they have been read by another user."},
        {15, "Network response error. Expected 200 but got different status code"},
        {16, "Provider not found."},
        {17, "All controls in range"},
        {22, "The request no longer exists."},
        {0, "Generic error"},
        {3, "Generic error"},
        {24, "Generic error"},
    };
    for (const auto &[code, text] : texts) {
        const auto err = kvErrFromRawValue(code);
        // Fatal, since the optional is dereferenced on the next line.
        ASSERT_TRUE(err) << code;
        const DomainError error = errorWith(*err);
        EXPECT_EQ(error.domain(), errorText("com.kelvaro.kelvaro.KVErrorDomain"));
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.localizedDescription(), errorText(text)) << code;
    }
    // One step beyond the lowest and highest numbers used above, 0 and 24. Numbers outside give no
    // value and don't fall back to the generic error.
    EXPECT_FALSE(kvErrFromRawValue(-1));
    EXPECT_FALSE(kvErrFromRawValue(25));
}

TEST(KVHTTPHeadersTable, NamesMatchExactly)
{
    const std::vector<std::pair<KVHTTPHeaders, const char *>> names = {
        {KVHTTPHeaders::clientPod, "Client-Pod"},
        {KVHTTPHeaders::clientID, "Client-Id"},
        {KVHTTPHeaders::authorization, "Authorization"},
        {KVHTTPHeaders::applicationType, "Application-Type"},
        {KVHTTPHeaders::userId, "User-Id"},
    };
    // Checks both directions, so a name changed on one side only is noticed.
    for (const auto &[header, name] : names) {
        EXPECT_EQ(rawValue(header), errorText(name));
        EXPECT_EQ(kvHTTPHeadersFromRawValue(errorText(name)), header);
    }
    // HTTP itself ignores case in header names, but this lookup doesn't: "Client-ID" is not
    // "Client-Id".
    EXPECT_FALSE(kvHTTPHeadersFromRawValue(errorText("client-pod")));
    EXPECT_FALSE(kvHTTPHeadersFromRawValue(errorText("Client-ID")));
}

// A body as the server sends it and what it must decode to.
struct ErrorBodyCase {
    const char *name;
    const char *json;
    std::optional<ErrorResponse> expected; ///< none: does not decode
};

class ErrorBodyTable : public testing::TestWithParam<ErrorBodyCase> {};

TEST_P(ErrorBodyTable, Decodes)
{
    const auto &c = GetParam();
    // Handled first and left with a return, because the lines below dereference the expected
    // value.
    if (!c.expected) {
        EXPECT_THROW(json::decode<ErrorResponse>(QByteArray(c.json)), json::DecodingError);
        return;
    }
    const auto decoded = json::decode<ErrorResponse>(QByteArray(c.json));
    EXPECT_EQ(decoded, *c.expected);
    // Encoding and decoding again must give an equal value, even where absent fields aren't
    // written out.
    EXPECT_EQ(json::decode<ErrorResponse>(json::encode(decoded)), decoded);
}

// A missing key and an explicit null both decode to no value, and unknown keys are ignored. A
// known key of the wrong type fails the whole body: {"error":5} throws and doesn't yield a
// response without a message.
INSTANTIATE_TEST_SUITE_P(All, ErrorBodyTable,
    testing::Values(ErrorBodyCase{"full", R"({"errorCode":"13","error":"Expired","redirectUrl":"https://x"})",
                        ErrorResponse{errorText("13"), errorText("Expired"), errorText("https://x")}},
        ErrorBodyCase{"empty", "{}", ErrorResponse{}},
        ErrorBodyCase{"nulls", R"({"errorCode":null,"error":null})", ErrorResponse{}},
        ErrorBodyCase{
            "unknownKeys", R"({"status":500,"error":"x"})", ErrorResponse{std::nullopt, errorText("x"), std::nullopt}},
        ErrorBodyCase{"numberMessage", R"({"error":5})", std::nullopt},
        ErrorBodyCase{"numberCode", R"({"errorCode":13})", std::nullopt}, ErrorBodyCase{"array", "[]", std::nullopt},
        ErrorBodyCase{"notJson", "<html>", std::nullopt}),
    [](const testing::TestParamInfo<ErrorBodyCase> &info) { return std::string(info.param.name); });

TEST(ErrorResponseValue, EqualityAndHashTellMissingFromEmpty)
{
    // No field set, against a code that is set but empty. Plain QStrings would compare as equal
    // here, so the optionals have to make the difference, and the hash has to follow them.
    const ErrorResponse missing{};
    const ErrorResponse empty{errorText(""), std::nullopt, std::nullopt};
    EXPECT_NE(missing, empty);
    EXPECT_NE(qHash(missing), qHash(empty));
    EXPECT_EQ(qHash(ErrorResponse{errorText("1"), errorText("a"), std::nullopt}),
        qHash(ErrorResponse{errorText("1"), errorText("a"), std::nullopt}));
    // The same text sits in different fields. A hash that merely combined the texts, without
    // regard to their place, would give the same number for both.
    EXPECT_NE(qHash(ErrorResponse{errorText("a"), std::nullopt, std::nullopt}),
        qHash(ErrorResponse{std::nullopt, errorText("a"), std::nullopt}));
    // Absent fields are left out, not written as null.
    EXPECT_EQ(json::encode(ErrorResponse{std::nullopt, errorText("x"), std::nullopt}), QByteArray(R"({"error":"x"})"));
}

TEST(CommonErrorValue, CarriesItsMessage)
{
    // The text given here is for message() and what(). It isn't what localizedDescription() shows
    // the user, as the last check proves.
    const auto error = CommonError::failedParse(errorText("Failed to get preloadCount value"));
    EXPECT_EQ(error.message(), errorText("Failed to get preloadCount value"));
    EXPECT_STREQ(error.what(), "Failed to get preloadCount value");
    // Shown to the user, it says what the platform says of an error without a text of its own.
    EXPECT_EQ(localizedDescription(std::make_exception_ptr(error)),
        QString::fromUtf8("The operation couldn’t be completed. (KVMobileCoreKit.CommonError error 0.)"));
}

TEST(JsonResponseDataFormatter, IndentsJsonAndLeavesAnythingElse)
{
    // Objects and arrays are indented by four spaces a level and end with a newline, as Qt's own
    // indented form does.
    EXPECT_EQ(KVTargetHelper::JSONResponseDataFormatter(R"({"a":[1,2]})"),
        QByteArray("{\n    \"a\": [\n        1,\n        2\n    ]\n}\n"));
    // "42" is valid JSON but neither object nor array, and the last input is cut off. Each comes
    // back byte for byte, so a caller that prints the result loses nothing.
    for (const QByteArray &input : {QByteArray("not json"), QByteArray("42"), QByteArray(""), QByteArray("{\"a\":")})
        EXPECT_EQ(KVTargetHelper::JSONResponseDataFormatter(input), input);
}

} // namespace
