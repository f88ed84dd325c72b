#include "dto/rules/mbpcount.h"
#include "dto/rules/shiftbreakdto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::BreakType;
using kv::Instant;
using kv::MBPCount;
using kv::ShiftBreakDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

constexpr const char *shiftBreakFixture
    = R"({"id":5000000000,"shiftId":42,"shiftWeekStart":"2024-07-01","breakType":"BREAK","type":"AUTO",)"
      R"("start":"2024-07-02T13:00:00.000-05:00","end":"2024-07-02T13:30:00.000-05:00","clientId":7})";

} // namespace

TEST(ShiftBreakDTO, DecodesAndWritesEveryKey)
{
    const auto pause = kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(shiftBreakFixture);
    EXPECT_EQ(pause->id(), 5000000000);
    EXPECT_EQ(pause->shiftId(), 42);
    EXPECT_EQ(pause->breakType(), BreakType::rest);
    EXPECT_EQ(pause->type(), u"AUTO"_s);
    EXPECT_EQ(pause->start(), u"2024-07-02T13:00:00.000-05:00"_s);
    EXPECT_EQ(kv::json::encode(pause), shiftBreakFixture);
}

TEST(ShiftBreakDTO, EveryKeyIsRequired)
{
    const QByteArray fixture(shiftBreakFixture);
    for (const char *key : {"id", "shiftId", "shiftWeekStart", "breakType", "type", "start", "end", "clientId"}) {
        const QByteArray quoted = QByteArray("\"") + key + "\":";
        QByteArray renamed = fixture;
        renamed.replace(quoted, "\"other\":");
        try {
            (void)kv::json::decode<std::vector<std::shared_ptr<const ShiftBreakDTO>>>(QByteArray("[" + renamed + "]"));
            ADD_FAILURE() << "decoded without " << key;
        } catch (const DecodingError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::keyNotFound);
            EXPECT_EQ(e.pathString(), u"[0]."_s + QString::fromLatin1(key));
        }
    }
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(
                     QByteArray(shiftBreakFixture).replace(R"("shiftId":42)", R"("shiftId":"42")")),
        DecodingError);
    EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const ShiftBreakDTO>>(
                     QByteArray(shiftBreakFixture).replace(R"("type":"AUTO")", R"("type":null)")),
        DecodingError);
}

TEST(MBPCount, JsonLeavesOutAbsentTimesAndReadsThemBack)
{
    const auto planned = std::make_shared<const MBPCount>(BreakType::meal, 2, 30.0, false, std::nullopt, std::nullopt,
        u"America/Chicago"_s);
    const QByteArray bytes = kv::json::encode(planned);
    EXPECT_EQ(bytes,
        R"({"shouldApplyToShift":false,"breakType":"MEAL","count":2,"length":30,"timeZoneName":"America/Chicago"})");
    const auto back = kv::json::decode<std::shared_ptr<const MBPCount>>(bytes);
    EXPECT_EQ(back->breakType(), BreakType::meal);
    EXPECT_EQ(back->count(), 2);
    EXPECT_FALSE(back->start().has_value());
    EXPECT_FALSE(back->end().has_value());
    // Equality is identity: an equal copy is another object.
    EXPECT_NE(back, planned);

    const auto placed = std::make_shared<const MBPCount>(BreakType::rest, 0, 0.0, true,
        Instant::fromReferenceSeconds(741618000), Instant::fromReferenceSeconds(741618900), u"America/Chicago"_s);
    const QByteArray placedBytes = kv::json::encode(placed);
    EXPECT_TRUE(placedBytes.startsWith(R"({"start":741618000,"end":741618900,"shouldApplyToShift":true,)"))
        << placedBytes.constData();
    const auto placedBack = kv::json::decode<std::shared_ptr<const MBPCount>>(placedBytes);
    EXPECT_EQ(placedBack->start(), placed->start());
    EXPECT_EQ(placedBack->end(), placed->end());
}

TEST(MBPCount, NullTimesAreAbsentAndOtherKeysRequired)
{
    const auto line = kv::json::decode<std::shared_ptr<const MBPCount>>(
        R"({"start":null,"shouldApplyToShift":false,"breakType":"X","count":1,"length":7.5,"timeZoneName":""})");
    EXPECT_FALSE(line->start().has_value());
    EXPECT_EQ(line->breakType(), BreakType::rest);
    EXPECT_DOUBLE_EQ(line->length(), 7.5);
    for (const char *json : {
             R"({"breakType":"MEAL","count":1,"length":7.5,"timeZoneName":""})",
             R"({"shouldApplyToShift":false,"breakType":"MEAL","count":1.5,"length":7.5,"timeZoneName":""})",
             R"({"shouldApplyToShift":false,"breakType":"MEAL","count":1,"length":7.5,"timeZoneName":null})",
             R"({"start":"09:00","shouldApplyToShift":true,"breakType":"MEAL","count":0,"length":0,"timeZoneName":""})",
         }) {
        EXPECT_THROW((void)kv::json::decode<std::shared_ptr<const MBPCount>>(json), DecodingError) << json;
    }
}
