/*
 * Checks how JSON becomes models and how models become JSON again. Two styles of reading are held
 * apart: class mapping through KVMappedModel is strict and throws MappingError for a whole
 * document that does not fit, while the KVDTO readers take one value at a time and fall back to a
 * default or to nothing. The DTO tests then pin the exact bytes or keys that are written,
 * including which unset fields become null and which are left out. Most input is inline; the
 * profile test reads a fixture from the source tree, and the locale test depends on the process
 * running in en_US.
 */
#include "foundation/instant.h"
#include "models/accountmodels.h"
#include "models/kvdto.h"
#include "models/kvmappedmodel.h"
#include "models/securitymodels.h"
#include "models/userprofiledto.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

TEST(KVMappedModel, MapsDictionariesAndArraysOrSaysWhyNot)
{
    // The key "x" belongs to no checked field: an unmapped key must not make the mapping fail.
    const auto pod
        = KVMappedModel::modelOfClass<KVClientPod>(QByteArrayView(R"({"clientId":"4021","pod":"pod-7","x":1})"));
    EXPECT_EQ(pod.clientId, u"4021"_s);
    EXPECT_EQ(pod.pod, u"pod-7"_s);

    // The second element has no answer. A missing key leaves the optional empty and is no error,
    // unlike a value of the wrong kind below.
    const auto answers = KVMappedModel::modelsOfClass<SecurityQuestionAnswerDTO>(
        QByteArrayView(R"([{"securityQuestionId":1,"securityQuestionAnswer":"Biscuit"},{"securityQuestionId":3}])"));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].securityQuestionId, 3);
    EXPECT_FALSE(answers[1].securityQuestionAnswer);

    struct Case {
        const char *json;
        const char *why;
    };
    // One bad element fails the whole list: in the third case the first element is good, yet
    // nothing is returned. The error names the element class even when the outer value is what
    // does not fit.
    for (const Case &c : {Case{R"({"securityQuestionId":1})", "an object where an array belongs"},
             Case{R"([{"securityQuestionId":"one"}])", "an element of the wrong kind"},
             Case{R"([{"securityQuestionId":1},7])", "an element that is no dictionary"},
             Case{R"([{"securityQuestionId":1})", "truncated"}}) {
        try {
            (void)KVMappedModel::modelsOfClass<SecurityQuestionAnswerDTO>(QByteArrayView(c.json));
            // Reached only if the mapping returned instead of throwing; without it a case that
            // wrongly succeeds would pass unnoticed.
            ADD_FAILURE() << c.why;
        } catch (const MappingError &e) {
            EXPECT_EQ(e.className(), u"SecurityQuestionAnswerDTO"_s) << c.why;
        }
    }
}

TEST(KVMappedModel, WritesEveryMappedKeyAndCleansRequestBodies)
{
    // The missing password is still written, as null, and the keys keep the order username,
    // password, email.
    const JSONObject written = KVMappedModel::JSONDictionaryFromModel(IdmUserDTO{u"ann"_s, std::nullopt, u"a@b.c"_s});
    EXPECT_EQ(written.keys(), (QStringList{u"username"_s, u"password"_s, u"email"_s}));
    EXPECT_TRUE(written.find(u"password"_s)->isNull());
    EXPECT_EQ(JSONValue(KVMappedModel::JSONDictionaryFromModel(PushLocaleDTO{u"en-US"_s})).toJSON(),
        QByteArray(R"({"pushLocaleId":"en-US"})"));

    // The null under "gone" matters: with a list of keys to leave out it disappears along with
    // "id", while without a list even the null stays.
    const JSONObject map{{u"id"_s, 5}, {u"title"_s, u"x"_s}, {u"gone"_s, JSONValue()}};
    EXPECT_EQ(KVMappedModel::createJSONBodyFromDictionary(map, std::nullopt), map) << "no list: unchanged";
    EXPECT_EQ(
        KVMappedModel::createJSONBodyFromDictionary(map, QStringList{u"id"_s}), (JSONObject{{u"title"_s, u"x"_s}}));

    // Cleaning drops "id" and null values from each object of the array and from objects in arrays
    // inside it, so the range keeps just its start. The threshold is an object directly under a
    // key, so its id 3 survives.
    const JSONArray objects{JSONObject{{u"id"_s, 1},
        {u"ranges"_s, JSONArray{JSONObject{{u"id"_s, 2}, {u"start"_s, u"09:00"_s}, {u"end"_s, JSONValue()}}}},
        {u"threshold"_s, JSONObject{{u"id"_s, 3}}}}};
    const JSONArray cleaned = KVMappedModel::createJSONBodyFromObjects(objects, {u"id"_s});
    EXPECT_EQ(JSONValue(cleaned).toJSON(), QByteArray(R"([{"ranges":[{"start":"09:00"}],"threshold":{"id":3}}])"))
        << "arrays inside are cleaned too, nested objects are not";
}

TEST(KVDTO, ReadersTakeAnyValueAndNeverFail)
{
    const JSONValue text(u"12abc"_s);
    const JSONValue number(7.9);
    const JSONValue negative(-3);
    const JSONValue null;
    const JSONValue flag(true);
    // The readers take pointers, so a key that was not found can be handed over as nullptr and
    // reads like an absent value.
    EXPECT_EQ(KVDTO::processString(&text), u"12abc"_s);
    EXPECT_FALSE(KVDTO::processString(&number));
    EXPECT_FALSE(KVDTO::processString(&null));
    EXPECT_FALSE(KVDTO::processString(nullptr));
    EXPECT_TRUE(KVDTO::processNumber(&flag));
    EXPECT_FALSE(KVDTO::processNumber(&text));
    // Integers are read leniently: "12abc" gives its leading 12 and 7.9 is cut to 7, not rounded
    // to 8. The default 5 appears only when there is nothing to read. processNumber is stricter
    // and refuses the same text.
    EXPECT_EQ(KVDTO::processInteger(&text, 5), 12);
    EXPECT_EQ(KVDTO::processInteger(&number, 5), 7);
    EXPECT_EQ(KVDTO::processInteger(&null, 5), 5);
    EXPECT_EQ(KVDTO::processUnsignedInteger(&negative, 9), 9u) << "a negative value is no unsigned value";
    EXPECT_EQ(KVDTO::processUnsignedInteger(&number, 9), 7u);
    // Null takes the default, but a number decides for itself: -3 is not zero, so it is true
    // although the default is false.
    EXPECT_TRUE(KVDTO::processBool(&null, true));
    EXPECT_TRUE(KVDTO::processBool(&negative, false));
    // Dates arrive as milliseconds: 1720065600123 / 1000 = 1720065600.123, with the fraction kept.
    const JSONValue millis(1720065600123.0);
    EXPECT_DOUBLE_EQ(KVDTO::processDate(&millis)->secondsSince1970, 1720065600.123);
    EXPECT_FALSE(KVDTO::processDate(&null));
}

TEST(PushLocaleDTO, TheDeviceLocaleInTheServersForm)
{
    // The cut at six characters ignores where a subtag ends: "zh_Hans_CN" becomes "zh-Hans-CN" and
    // then "zh-Han", the same result as for "zh_Hant", and "en_US_POSIX" keeps a trailing dash.
    struct Case {
        const char16_t *device;
        const char16_t *server;
    };
    // "_" as "-", then six characters at most: the form the session sends and the server keeps.
    for (const Case &c :
        {Case{u"fr_CA", u"fr-CA"}, Case{u"en", u"en"}, Case{u"es_419", u"es-419"}, Case{u"zh_Hans_CN", u"zh-Han"},
            Case{u"zh_Hant", u"zh-Han"}, Case{u"en_US_POSIX", u"en-US-"}, Case{u"ast_ES", u"ast-ES"}, Case{u"", u""}})
        EXPECT_EQ(PushLocaleDTO::serverCompatibleLocaleId(QString::fromUtf16(c.device)), QString::fromUtf16(c.server));

    // The tests run in en_US.
    const JSONValue same(u"en-US"_s);
    // The comparison is case-sensitive, and a value that is no string counts as a different locale
    // instead of an error.
    const JSONValue otherCase(u"en-us"_s);
    const JSONValue number(1);
    EXPECT_TRUE(PushLocaleDTO::doesDeviceInSameLocaleWith(&same));
    EXPECT_FALSE(PushLocaleDTO::doesDeviceInSameLocaleWith(&otherCase));
    EXPECT_FALSE(PushLocaleDTO::doesDeviceInSameLocaleWith(&number));
    EXPECT_FALSE(PushLocaleDTO::doesDeviceInSameLocaleWith(nullptr));
    EXPECT_EQ(PushLocaleDTO::initWithServerCompatibleLocaleId().pushLocaleId, u"en-US"_s);
}

TEST(NewLoginSetupDTO, WritesWhatIsSetAndNullForAMissingAnswer)
{
    // Unset fields of the setup leave no key at all, whereas a security answer without text is
    // written as null. The byte comparison also fixes the key order.
    NewLoginSetupDTO setup;
    setup.username = u"ann"_s;
    setup.password = u"Pier-9"_s;
    EXPECT_EQ(setup.JSONData(), QByteArray(R"({"username":"ann","password":"Pier-9"})"));

    setup.currentPassword = u"old"_s;
    setup.securityQuestions = std::vector<SecurityQuestionAnswerDTO>{{1, u"Biscuit"_s, {}}, {3, std::nullopt, {}}};
    EXPECT_EQ(setup.JSONData(),
        QByteArray(R"({"username":"ann","password":"Pier-9","currentPassword":"old","securityQuestions":[)"
                   R"({"securityQuestionId":1,"securityQuestionAnswer":"Biscuit"},)"
                   R"({"securityQuestionId":3,"securityQuestionAnswer":null}]})"));

    // The question is found by its id: 3 matches the second entry, so neither the position in the
    // list nor the entry's last number decides.
    SecurityQuestionAnswerDTO answer{3, u"x"_s, {}};
    answer.questionStringFromQuestions({{1, u"Pet?"_s, 1}, {3, u"Dish?"_s, 2}});
    EXPECT_EQ(answer.securityQuestion, u"Dish?"_s);
}

TEST(UserProfileDTO, ReadsTheProfileAndWritesWhatTheServerTakes)
{
    const auto profile
        = UserProfileDTO::initWithJSONData(test::readSourceFile(u"testserver/fixtures/userprofile/profile.json"_s));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->employeeId, 77);
    EXPECT_EQ(profile->emailStatus(), 1u);
    EXPECT_FALSE(profile->birthdate) << "the server's placeholder birthday";
    EXPECT_TRUE(profile->hireDate);
    EXPECT_EQ(profile->roleList(), (QStringList{u"Cashier"_s, u"Baker"_s}));
    EXPECT_EQ(profile->imageApprovalStatus(), 1u);
    EXPECT_EQ(profile->city, u"Portwick"_s);
    EXPECT_FALSE(profile->streetAddr2);

    // Editing a copy keeps the parsed profile as it was. Setting a new image path also puts the
    // approval status back from 1 to 0.
    UserProfileDTO edited = *profile;
    edited.setImagePath(u"/images/new.png"_s);
    EXPECT_EQ(edited.imageApprovalStatus(), 0u);
    edited.email.reset();
    const JSONValue written = JSONValue::fromJSON(edited.JSONData());
    EXPECT_EQ(written.member(u"email"_s)->toString(), QString()) << "e-mail is always written";
    EXPECT_EQ(written.member(u"hireDate"_s)->toString(), u"2019-04-15"_s);
    // Apart from the e-mail, an empty field is omitted. The birthday was dropped on reading, so it
    // is not sent back either.
    EXPECT_FALSE(written.member(u"birthdate"_s));
    EXPECT_FALSE(written.member(u"streetAddr2"_s));
    // The zip code must stay text; as a number it would lose its leading zero.
    EXPECT_EQ(written.member(u"zipCode"_s)->toString(), u"04101"_s);

    // Empty input gives an empty optional, while input of the wrong shape or cut short throws.
    // Callers have to handle both outcomes.
    EXPECT_FALSE(UserProfileDTO::initWithJSONData(QByteArrayView()));
    EXPECT_THROW((void)UserProfileDTO::initWithJSONData(QByteArrayView("[1]")), MappingError);
    EXPECT_THROW((void)UserProfileDTO::initWithJSONData(QByteArrayView("{\"firstName\":")), MappingError);
    EXPECT_TRUE(UserProfileDTO().creationDate) << "a new profile is created now";
}

} // namespace
