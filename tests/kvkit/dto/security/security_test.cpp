/*
 * Checks how login-setup records and security questions turn into JSON and back, how they compare,
 * and what their printed descriptions leave out. Reading and writing an answer are deliberately
 * uneven here: the answer id is required on the way in but is absent on the way out. The tests
 * share no state, so they can run in any order.
 */
#include "dto/security/newloginsetupdto.h"
#include "dto/security/securityquestiondto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::NewLoginSetupDTO;
using kv::SecurityQuestionAnswerDTO;
using kv::SecurityQuestionDTO;
using kv::json::DecodingError;

TEST(SecurityQuestion, IdentityIsTheId)
{
    // Equality looks at the id alone: position 0 against 4 and two different texts still count as
    // the same question.
    EXPECT_EQ(SecurityQuestionDTO(1, 0, u"First pet?"_s), SecurityQuestionDTO(1, 4, u"First car?"_s));
    EXPECT_NE(SecurityQuestionDTO(1, 0, u"q"_s), SecurityQuestionDTO(2, 0, u"q"_s));
    const auto q = kv::json::decode<SecurityQuestionDTO>(R"({"id": 3, "position": 1, "question": "City of birth?"})");
    EXPECT_EQ(kv::json::encode(q), R"({"id":3,"position":1,"question":"City of birth?"})");
    // Leaving out position fails the decode; no default is filled in for it.
    EXPECT_THROW((void)kv::json::decode<SecurityQuestionDTO>(R"({"id": 3, "question": "q"})"), DecodingError);
}

TEST(SecurityAnswer, DecodingRules)
{
    // A missing question id and an explicit null both give an empty optional, while id() still
    // reports the answer id, 9.
    for (const char *json : {R"({"securityAnswerId": 9, "securityQuestionAnswer": "Rex"})",
             R"({"securityQuestionId": null, "securityAnswerId": 9, "securityQuestionAnswer": "Rex"})"}) {
        const auto a = kv::json::decode<SecurityQuestionAnswerDTO>(json);
        EXPECT_FALSE(a.securityQuestionId) << json;
        EXPECT_EQ(a.id(), 9);
    }
    // The text "3" is not converted to a number, even though the question id is optional: a value
    // that is present must have the right type.
    EXPECT_THROW((void)kv::json::decode<SecurityQuestionAnswerDTO>(
                     R"({"securityQuestionId": "3", "securityAnswerId": 9, "securityQuestionAnswer": "Rex"})"),
        DecodingError);
    EXPECT_THROW((void)kv::json::decode<SecurityQuestionAnswerDTO>(
                     R"({"securityQuestionId": 3, "securityQuestionAnswer": "x"})"),
        DecodingError);
}

TEST(SecurityAnswer, EncodesWhatTheServerReceivesWhichDoesNotDecodeAgain)
{
    const SecurityQuestionAnswerDTO blank(9);
    EXPECT_EQ(kv::json::encode(blank), R"({"securityQuestionId":null,"securityQuestionAnswer":""})");
    const SecurityQuestionAnswerDTO full(3, 9, u"Rex"_s);
    const QByteArray encoded = kv::json::encode(std::vector<SecurityQuestionAnswerDTO>{full});
    EXPECT_EQ(encoded, R"([{"securityQuestionId":3,"securityQuestionAnswer":"Rex"}])");
    // The encoded form has no securityAnswerId, which decoding requires, so a round trip ends in
    // an error.
    EXPECT_THROW((void)kv::json::decode<std::vector<SecurityQuestionAnswerDTO>>(encoded), DecodingError);
}

TEST(SecurityAnswer, EqualityByAnswerIdAndAnswersNeverDescribed)
{
    EXPECT_EQ(SecurityQuestionAnswerDTO(1, 9, u"a"_s), SecurityQuestionAnswerDTO(2, 9, u"b"_s));
    EXPECT_NE(SecurityQuestionAnswerDTO(1, 9, u"a"_s), SecurityQuestionAnswerDTO(1, 8, u"a"_s));
    const SecurityQuestionAnswerDTO answer(3, 9, u"MaidenName"_s);
    EXPECT_FALSE(kv::json::recordDescription(answer).contains(u"MaidenName"_s));
    const NewLoginSetupDTO setup(u"ann"_s, u"N3w-pass"_s, u"0ld-pass"_s, {answer});
    const QString text = kv::json::recordDescription(setup);
    EXPECT_TRUE(text.contains(u"username: ann"_s)) << qPrintable(text);
    for (const QString &secret : {u"N3w-pass"_s, u"0ld-pass"_s, u"MaidenName"_s})
        EXPECT_FALSE(text.contains(secret)) << qPrintable(text);
}

TEST(NewLoginSetup, EncodingAndEquality)
{
    const NewLoginSetupDTO none(u"ann"_s, u"p1"_s, u"p0"_s, {});
    EXPECT_EQ(
        kv::json::encode(none), R"({"username":"ann","password":"p1","currentPassword":"p0","securityQuestions":[]})");
    const NewLoginSetupDTO a(u"ann"_s, u"p1"_s, u"p0"_s, {SecurityQuestionAnswerDTO(1, 9, u"x"_s)});
    const NewLoginSetupDTO sameIds(u"ann"_s, u"p1"_s, u"p0"_s, {SecurityQuestionAnswerDTO(2, 9, u"y"_s)});
    EXPECT_EQ(a, sameIds);
    EXPECT_NE(a, none);
    // The answers match by answer id 9, so the changed password, p2 against p1, is what makes
    // these two differ.
    EXPECT_NE(a, NewLoginSetupDTO(u"ann"_s, u"p2"_s, u"p0"_s, {SecurityQuestionAnswerDTO(9)}));
    EXPECT_EQ(kv::json::encode(a),
        R"({"username":"ann","password":"p1","currentPassword":"p0","securityQuestions":[{"securityQuestionId":1,"securityQuestionAnswer":"x"}]})");
}
