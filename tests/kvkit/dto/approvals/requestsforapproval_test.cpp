/*
 * Checks how a JSON document with three approval lists is decoded, and which error a malformed one
 * raises. Small element fixtures are pasted into a whole document by one helper, so a test can
 * spoil a single element and keep its neighbours valid. Plain tests cover successful decoding and
 * the difference between an absent and an empty list. A parameterized test feeds in broken
 * documents and compares the kind and the path of the error.
 */
#include "dto/approvals/requestsforapprovaldto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::ImageApprovalDTO;
using kv::RequestsForApprovalDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

// The tradeTypeFive case searches this text for "type":0 exactly. If the fixture were reformatted,
// the replacement would find nothing, the document would stay valid and the case would fail.
constexpr const char *trade = R"({"shiftId":1,"tradeId":2,"releasedById":3,"creationDate":4,"type":0,)"
                              R"("releasedBy":"A","shiftDate":"3/7/2024","shiftTime":"9:00AM"})";
constexpr const char *photo = R"({"imagePrefId":8,"firstName":"Ana","lastName":"Li","path":"/img/8.png"})";
constexpr const char *request = R"({"requestId":1,"employeeId":2,"creationDate":"2024-03-07T09:15"})";

// Each argument lands between its brackets as raw text, so it may hold several elements if it
// brings its own commas, as secondRequestBad does. Nothing here checks that the result is valid
// JSON.
QByteArray body(const char *trades, const char *photos, const char *requests)
{
    return QByteArray("{\"trades\":[") + trades + "],\"imageApprovals\":[" + photos + "],\"availabilityRequests\":["
        + requests + "]}";
}

} // namespace

TEST(RequestsForApprovalDTO, DecodesAllThreeLists)
{
    const auto list = kv::json::decode<RequestsForApprovalDTO>(body(trade, photo, request));
    ASSERT_EQ(list.trades->size(), 1u);
    ASSERT_EQ(list.imageApprovals->size(), 1u);
    ASSERT_EQ(list.availabilityRequests->size(), 1u);
    const ImageApprovalDTO &p = (*list.imageApprovals)[0];
    EXPECT_EQ(p.imagePrefId, 8);
    EXPECT_EQ(p.firstName + u' ' + p.lastName, u"Ana Li"_s);
    EXPECT_EQ(p.path, u"/img/8.png"_s);
}

TEST(RequestsForApprovalDTO, MissingListsDifferFromEmptyRequests)
{
    const auto none = kv::json::decode<RequestsForApprovalDTO>("{}");
    EXPECT_FALSE(none.trades || none.imageApprovals || none.availabilityRequests);

    const auto empty = RequestsForApprovalDTO::emptyRequests();
    ASSERT_TRUE(empty.trades && empty.imageApprovals && empty.availabilityRequests);
    EXPECT_TRUE(empty.trades->empty() && empty.imageApprovals->empty() && empty.availabilityRequests->empty());

    // An empty array gives a list that is present but has no elements, while null and an absent
    // key both give no list at all.
    const auto tradesOnly = kv::json::decode<RequestsForApprovalDTO>(R"({"trades":[],"imageApprovals":null})");
    ASSERT_TRUE(tradesOnly.trades.has_value());
    EXPECT_TRUE(tradesOnly.trades->empty());
    EXPECT_FALSE(tradesOnly.imageApprovals || tradesOnly.availabilityRequests);
}

struct ApprovalListFailCase {
    const char *name;
    QByteArray json;
    ErrorKind kind;
    const char *path;
};

class RequestsForApprovalDecodeFailure : public testing::TestWithParam<ApprovalListFailCase> {};

TEST_P(RequestsForApprovalDecodeFailure, OneBadElementFailsEverything)
{
    const auto &c = GetParam();
    try {
        (void)kv::json::decode<RequestsForApprovalDTO>(c.json);
        // Without this line a document that decodes by mistake would pass the test, because the
        // expectations sit in the catch block.
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// In secondRequestBad the first request is valid, so the error must name index 1. The temporaries
// behind constData() live until the end of the full expression, and body() has copied their text
// by then.
INSTANTIATE_TEST_SUITE_P(All, RequestsForApprovalDecodeFailure,
    testing::Values(ApprovalListFailCase{"photoWithoutPath",
                        body(trade, R"({"imagePrefId":8,"firstName":"Ana","lastName":"Li"})", request),
                        ErrorKind::keyNotFound, "imageApprovals[0].path"},
        ApprovalListFailCase{"photoNullName",
            body(trade, R"({"imagePrefId":8,"firstName":null,"lastName":"Li","path":"p"})", request),
            ErrorKind::valueNotFound, "imageApprovals[0].firstName"},
        ApprovalListFailCase{"photoIdAsText",
            body(trade, R"({"imagePrefId":"8","firstName":"A","lastName":"L","path":"p"})", request),
            ErrorKind::typeMismatch, "imageApprovals[0].imagePrefId"},
        ApprovalListFailCase{"tradeTypeFive",
            body(QByteArray(trade).replace(R"("type":0)", R"("type":5)").constData(), photo, request),
            ErrorKind::dataCorrupted, "trades[0].type"},
        ApprovalListFailCase{"secondRequestBad",
            body(trade, photo, QByteArray(QByteArray(request) + R"(,{"requestId":1,"employeeId":2})").constData()),
            ErrorKind::keyNotFound, "availabilityRequests[1].creationDate"},
        ApprovalListFailCase{"listNotArray", R"({"trades":{}})", ErrorKind::typeMismatch, "trades"}),
    [](const auto &info) { return std::string(info.param.name); });
