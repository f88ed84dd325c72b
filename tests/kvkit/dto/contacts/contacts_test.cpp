/*
 * Checks how contacts are read, which texts are built from them for display, and what is sent when
 * one is created or edited. The thread through the tests is the difference between an absent text
 * and an empty one: reading and writing a contact keep them apart, the display texts treat them
 * differently from field to field, and the create and edit body drops both. Small helpers decode a
 * contact from JSON, and tables cover the refused inputs and the display rules.
 */
#include "dto/contacts/contactcreateandeditdto.h"
#include "dto/contacts/contactdto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::ContactCreateAndEditDTO;
using kv::ContactDTO;
using kv::json::DecodingError;

namespace {

ContactDTO decodeContact(const QByteArray &json)
{
    return kv::json::decode<ContactDTO>(json);
}

// The smallest contact that still decodes: the BadContact rows show that id and editable must both
// be there.
ContactDTO bare()
{
    return decodeContact(R"({"id": 3, "editable": true})");
}

} // namespace

TEST(Contact, BareContactHasNothingToShow)
{
    const auto c = bare();
    EXPECT_FALSE(c.firstName || c.lastName || c.company || c.deptTitle || c.office || c.mobile || c.fax || c.email
        || c.address || c.city || c.state || c.zip || c.country || c.notes);
    // Name and address report "nothing" as no value, while displayText is always a string and
    // falls back to an empty one.
    EXPECT_FALSE(c.displayName());
    EXPECT_FALSE(c.displayAddress());
    EXPECT_EQ(c.displayText(), u""_s);
    EXPECT_EQ(kv::json::encode(c), R"({"id":3,"editable":true})");
}

// A contact made in code starts with empty texts, unlike a decoded one, whose missing texts have
// no value.
TEST(Contact, NewContactHasEveryTextPresentAndEmpty)
{
    const ContactDTO c;
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(c.notes, u""_s);
    EXPECT_FALSE(c.editable);
    // Two present empty names still join with their blank.
    EXPECT_EQ(c.displayName(), u" "_s);
    // The single blank made by joining two empty names counts as text here, so it is shown.
    EXPECT_EQ(c.displayText(), u" "_s);
    // Address parts are joined only when they hold text, so empty ones leave no address at all,
    // unlike the names.
    EXPECT_FALSE(c.displayAddress());
}

TEST(Contact, DecodingKeepsEmptyTextsAndDropsNulls)
{
    const auto c
        = decodeContact(R"({"id": 1, "editable": false, "company": "", "firstName": "Ann", "lastName": null})");
    EXPECT_EQ(c.company, u""_s);
    EXPECT_FALSE(c.lastName);
    // A null last name adds no blank after "Ann", and the empty company is passed over although it
    // is kept as a field.
    EXPECT_EQ(c.displayText(), u"Ann"_s);
    EXPECT_EQ(kv::json::encode(c), R"({"id":1,"firstName":"Ann","company":"","editable":false})");
}

struct BadContactCase {
    const char *name;
    const char *json;
};

class BadContact : public testing::TestWithParam<BadContactCase> {};

TEST_P(BadContact, FailsTheWholeList)
{
    // A good contact goes first, so the throw can only come from the row's own contact, and it
    // shows that the list is not just shortened.
    const QByteArray list = QByteArray(R"([{"id": 1, "editable": true}, )") + GetParam().json + "]";
    EXPECT_THROW((void)kv::json::decode<std::vector<ContactDTO>>(list), DecodingError);
}

INSTANTIATE_TEST_SUITE_P(All, BadContact,
    testing::Values(BadContactCase{"noEditable", R"({"id": 2})"}, BadContactCase{"noId", R"({"editable": true})"},
        BadContactCase{"editableText", R"({"id": 2, "editable": "true"})"},
        BadContactCase{"numberText", R"({"id": 2, "editable": true, "mobile": 5551234})"},
        BadContactCase{"idNull", R"({"id": null, "editable": true})"}),
    [](const auto &info) { return std::string(info.param.name); });

// Absent and empty are separate expectations: std::nullopt means no name could be built, u"" means
// a name was built from empty text.
struct DisplayCase {
    const char *name;
    const char *json; ///< fields added to {"id": 1, "editable": true}
    std::optional<QString> displayName;
    std::optional<QString> displayAddress;
    QString displayText;
};

class ContactDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(ContactDisplay, BuildsTheShownTexts)
{
    // The row's text is spliced in before the closing brace, which is why each one starts with a
    // comma.
    const QByteArray json = QByteArray(R"({"id": 1, "editable": true)") + GetParam().json + "}";
    const auto c = decodeContact(json);
    EXPECT_EQ(c.displayName(), GetParam().displayName);
    EXPECT_EQ(c.displayAddress(), GetParam().displayAddress);
    EXPECT_EQ(c.displayText(), GetParam().displayText);
}

// The rows fix both the joining and the order of choice. City and state are joined by a comma, but
// city and zip by a blank only: "Springfield, IL 62701 US" against "Springfield 12345". For the
// shown text company beats name, an empty name gives way to email, email beats deptTitle, and an
// empty office is passed over for fax.
INSTANTIATE_TEST_SUITE_P(All, ContactDisplay,
    testing::Values(
        DisplayCase{"firstAndEmptyLast", R"(, "firstName": "Ann", "lastName": "")", u"Ann "_s, std::nullopt, u"Ann "_s},
        DisplayCase{"lastOnly", R"(, "lastName": "Ng")", u"Ng"_s, std::nullopt, u"Ng"_s},
        DisplayCase{"cityAndZip", R"(, "city": "Springfield", "zip": "12345")", std::nullopt, u"Springfield 12345"_s,
            u"Springfield 12345"_s},
        DisplayCase{"addressAndCountry", R"(, "address": "1 Main St", "country": "US")", std::nullopt,
            u"1 Main St\nUS"_s, u"1 Main St\nUS"_s},
        DisplayCase{"fullAddress",
            R"(, "address": "1 Main St", "city": "Springfield", "state": "IL", "zip": "62701", "country": "US")",
            std::nullopt, u"1 Main St\nSpringfield, IL 62701 US"_s, u"1 Main St\nSpringfield, IL 62701 US"_s},
        DisplayCase{"addressAndState", R"(, "address": "1 Main St", "state": "IL", "city": "")", std::nullopt,
            u"1 Main St\nIL"_s, u"1 Main St\nIL"_s},
        DisplayCase{"companyFirst", R"(, "company": "Acme", "firstName": "Ann", "email": "a@x.io")", u"Ann"_s,
            std::nullopt, u"Acme"_s},
        DisplayCase{"emailBeforeTitle", R"(, "email": "a@x.io", "deptTitle": "Buyer", "lastName": "")", u""_s,
            std::nullopt, u"a@x.io"_s},
        DisplayCase{"faxOnly", R"(, "fax": "555-0199", "office": "")", std::nullopt, std::nullopt, u"555-0199"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ContactBody, SendsOnlyFieldsThatHoldText)
{
    // Arguments go by position, starting with id, company, first name and last name. The empty
    // first name is left out just like the absent fields around it.
    const ContactCreateAndEditDTO create(std::nullopt, std::nullopt, u""_s, u"Ng"_s, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt);
    EXPECT_EQ(kv::json::encode(create), R"({"lastName":"Ng"})");

    // Only a text of length zero is dropped; the single blank given as first name is still sent.
    const ContactCreateAndEditDTO edit(
        42, u"Acme"_s, u" "_s, u""_s, u""_s, u"555"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s);
    EXPECT_EQ(kv::json::encode(edit), R"({"id":42,"company":"Acme","firstName":" ","office":"555"})");

    // The dropping belongs to writing. Reading keeps an empty company as it came.
    const auto decoded = kv::json::decode<ContactCreateAndEditDTO>(R"({"company": "", "id": 7})");
    EXPECT_EQ(decoded.company, u""_s);
    EXPECT_EQ(decoded.id, 7);
}
