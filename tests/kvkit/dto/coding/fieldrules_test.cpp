/*
 * Exercises the per-field rules of a JSON record table in three directions: reading, writing and
 * printing. Profile puts two shared records, a nullable number, a read-only number and a local
 * list into one table, with Address as the nested record, so each rule is seen beside the others.
 * The tests decode literals or fill a Profile by hand; the encoded bytes are compared exactly, so
 * the order of the table entries is part of what is pinned.
 */
#include "dto/coding/fieldrules.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Qt::StringLiterals;
namespace json = kv::json;

namespace {

struct Address {
    QString city;
    static const json::Fields<Address> &jsonFields()
    {
        static const json::Fields<Address> f("Address", {json::required("city", &Address::city)});
        return f;
    }
};

// Given to the table as a template argument and run when a Profile is printed. It appends, so the
// label already in the text stays in front: two marks add "2 marks".
void describeMarks(const std::vector<int> &marks, QString &out)
{
    out += QString::number(qsizetype(marks.size())) + u" marks"_s;
}

struct Profile {
    std::shared_ptr<Address> home;
    std::shared_ptr<const Address> work;
    std::optional<std::int64_t> managerId;
    std::int64_t serverId = 0;
    std::vector<int> marks;
    static const json::Fields<Profile> &jsonFields()
    {
        static const json::Fields<Profile> f("Profile",
            {
                json::optionalShared<json::SharedMutableCodec<Address>>("home", &Profile::home),
                json::optionalShared("work", &Profile::work),
                json::nullable("managerId", &Profile::managerId),
                json::readOnly(json::required("serverId", &Profile::serverId)),
                json::local<json::LocalOnlyCodec<std::vector<int>, describeMarks>>("marks", &Profile::marks),
            });
        return f;
    }
};

TEST(FieldRules, DecodeEmptyAndPresentValues)
{
    const auto full
        = json::decode<Profile>(R"({"home":{"city":"Oslo"},"work":{"city":"Bergen"},"managerId":4,"serverId":9})");
    ASSERT_TRUE(full.home);
    ASSERT_TRUE(full.work);
    EXPECT_EQ(full.home->city, u"Oslo"_s);
    EXPECT_EQ(full.work->city, u"Bergen"_s);
    EXPECT_EQ(full.managerId, 4);
    EXPECT_EQ(full.serverId, 9);
    // A shared record stays writable after decoding.
    full.home->city = u"Trondheim"_s;
    EXPECT_EQ(full.home->city, u"Trondheim"_s);

    // An absent key and an explicit null must end the same way, in an empty member.
    for (const char *bytes : {R"({"serverId":1})", R"({"home":null,"work":null,"managerId":null,"serverId":1})"}) {
        const auto empty = json::decode<Profile>(QByteArrayView(bytes));
        EXPECT_FALSE(empty.home) << bytes;
        EXPECT_FALSE(empty.work) << bytes;
        EXPECT_FALSE(empty.managerId) << bytes;
    }

    // The read-only field is still required, and a present record must still decode.
    EXPECT_THROW((void)json::decode<Profile>(R"({"home":null})"), json::DecodingError);
    // An empty object is not a null: home is present, so its required city is missing and the
    // decode fails instead of leaving the pointer empty.
    EXPECT_THROW((void)json::decode<Profile>(R"({"home":{},"serverId":1})"), json::DecodingError);
}

TEST(FieldRules, EncodeLeavesOutPointersWritesNullsAndSkipsReadOnly)
{
    Profile p;
    p.serverId = 7;
    // The unset pointers vanish, the unset managerId is written as null, and serverId stays out
    // although it holds 7.
    EXPECT_EQ(json::encode(p), QByteArray(R"({"managerId":null})"));

    p.home = std::make_shared<Address>(Address{u"Oslo"_s});
    p.work = std::make_shared<const Address>(Address{u"Bergen"_s});
    p.managerId = 3;
    EXPECT_EQ(json::encode(p), QByteArray(R"({"home":{"city":"Oslo"},"work":{"city":"Bergen"},"managerId":3})"));
}

TEST(FieldRules, DescriptionShowsEveryField)
{
    Profile p;
    p.serverId = 7;
    p.marks = {1, 2};
    const QString text = json::recordDescription(p);
    // The line break inside the expected text pins where the value ends.
    EXPECT_TRUE(text.contains(u"home: nil\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"managerId: nil\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"serverId: 7\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"marks: 2 marks\n"_s)) << qPrintable(text);
    p.home = std::make_shared<Address>(Address{u"Oslo"_s});
    EXPECT_TRUE(json::recordDescription(p).contains(u"home: Address(city: \"Oslo\")\n"_s))
        << qPrintable(json::recordDescription(p));
}

} // namespace
