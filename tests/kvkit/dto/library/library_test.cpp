/*
 * Covers library documents and attachment links: which fields may be malformed without harm, which
 * ones fail the decode, and how dates travel as milliseconds since 1970. Most document tests go
 * through a helper that adds extra fields to a valid minimal document, so a result depends on
 * those extras alone. The default document takes its date from the device environment, so that
 * test installs a fixed clock first.
 */
#include "dto/library/attachmenturldto.h"
#include "dto/library/librarydocumentdto.h"
#include "foundation/deviceenvironment.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::Instant;
using kv::LibraryDocumentDTO;
using kv::json::DecodingError;

namespace {

// The extra text must be empty or start with a comma, because it is placed right after the last
// field of the object.
LibraryDocumentDTO decodeDocument(const QByteArray &extra)
{
    const QByteArray json = QByteArray(R"({"id": 5, "name": "Handbook", "editable": false)") + extra + "}";
    return kv::json::decode<LibraryDocumentDTO>(json);
}

} // namespace

struct DateCase {
    const char *name;
    const char *extra;
    std::optional<Instant> created;
};

class LibraryDate : public testing::TestWithParam<DateCase> {};

// The decode itself must succeed in every row: an unusable date becomes no value and does not
// throw.
TEST_P(LibraryDate, ReadsOnlyANumberOfMilliseconds)
{
    EXPECT_EQ(decodeDocument(GetParam().extra).dateCreated, GetParam().created);
}

INSTANTIATE_TEST_SUITE_P(All, LibraryDate,
    testing::Values(DateCase{"number", R"(, "dateCreated": 86400000)", Instant::fromSecondsSince1970(86400)},
        DateCase{"fraction", R"(, "dateCreated": 1.5)", Instant::fromSecondsSince1970(0.0015)},
        DateCase{"text", R"(, "dateCreated": "86400000")", std::nullopt},
        DateCase{"null", R"(, "dateCreated": null)", std::nullopt}, DateCase{"missing", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LibraryDocument, TolerantFieldsNeverFailRequiredOnesDo)
{
    // A number for fileType, a text for userId and a fraction for categoryId each lose only their
    // own field; key and companyId beside them are still read.
    const auto doc
        = decodeDocument(R"(, "fileType": 4, "key": "k1", "userId": "7", "categoryId": 2.5, "companyId": 9)");
    EXPECT_FALSE(doc.fileType);
    EXPECT_EQ(doc.key, u"k1"_s);
    EXPECT_FALSE(doc.userId);
    EXPECT_FALSE(doc.categoryId);
    EXPECT_EQ(doc.companyId, 9);
    EXPECT_FALSE(doc.categoryName);
    EXPECT_THROW((void)kv::json::decode<std::vector<LibraryDocumentDTO>>(
                     R"([{"id": 1, "name": "a", "editable": true}, {"id": 2, "name": "b"}])"),
        DecodingError);
    // The same kind of mismatch that userId tolerates is fatal for id.
    EXPECT_THROW(
        (void)kv::json::decode<LibraryDocumentDTO>(R"({"id": "1", "name": "a", "editable": true})"), DecodingError);
}

TEST(LibraryDocument, ListRoundTripKeepsEveryFieldAndLeavesAbsentOnesOut)
{
    // The date ends in 123 milliseconds, so rounding to whole seconds anywhere on the way would
    // show up in the encoded text.
    const QByteArray json = R"([{"id": 1, "name": "Handbook", "fileType": "pdf", "key": "k/1", "userId": 3, )"
                            R"("categoryId": 4, "companyId": 5, "categoryName": "HR", "dateCreated": 1700000000123, )"
                            R"("editable": true}, {"id": 2, "name": "Menu", "editable": false}])";
    const auto docs = kv::json::decode<std::vector<LibraryDocumentDTO>>(json);
    const QByteArray encoded = kv::json::encode(docs);
    EXPECT_EQ(encoded,
        R"([{"id":1,"name":"Handbook","fileType":"pdf","key":"k/1","userId":3,"categoryId":4,"companyId":5,)"
        R"("categoryName":"HR","dateCreated":1700000000123,"editable":true},{"id":2,"name":"Menu","editable":false}])");
    // Reading the output again compares the instants themselves, beyond the digits written for
    // them.
    const auto back = kv::json::decode<std::vector<LibraryDocumentDTO>>(encoded);
    EXPECT_EQ(back[0].dateCreated, docs[0].dateCreated);
    EXPECT_FALSE(back[1].dateCreated);
}

TEST(LibraryDocument, PlaceholderIsCreatedNow)
{
    // Has to be in place before the document is built, since the default date is read from this
    // clock during construction.
    const kv::ScopedDeviceEnvironment env({u"UTC"_s, u"en_US"_s, 0, kv::fixedClock(Instant::fromSecondsSince1970(42))});
    const LibraryDocumentDTO doc;
    EXPECT_EQ(doc.dateCreated, Instant::fromSecondsSince1970(42));
    // Other fields start as empty text or zero, not as absent.
    EXPECT_EQ(doc.fileType, u""_s);
    EXPECT_EQ(doc.userId, 0);
    EXPECT_FALSE(doc.editable);
}

TEST(AttachmentURL, ValueIsOptionalButMustBeText)
{
    EXPECT_FALSE(kv::json::decode<kv::AttachmentURLDTO>("{}").value);
    EXPECT_FALSE(kv::json::decode<kv::AttachmentURLDTO>(R"({"value": null})").value);
    // Unlike the tolerant fields of a document, a wrong type here throws; only a missing or null
    // value is accepted.
    EXPECT_THROW((void)kv::json::decode<kv::AttachmentURLDTO>(R"({"value": 5})"), DecodingError);
    const auto url = kv::json::decode<kv::AttachmentURLDTO>(R"({"value": "https://files/x.pdf"})");
    EXPECT_EQ(url.value, u"https://files/x.pdf"_s);
    EXPECT_EQ(kv::json::encode(kv::AttachmentURLDTO{}), "{}");
}
