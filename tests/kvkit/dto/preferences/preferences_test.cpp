/*
 * Covers two kinds of preference records read from JSON. PreferenceDTO derives its notification
 * type from the key group, and ShowHidePreferencesDTO holds a list that decodes completely or not
 * at all. Both are strict about JSON kinds, and encoding writes a fixed key order whatever the
 * order read.
 */
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"

#include <gtest/gtest.h>

using kv::PreferenceDTO;
using kv::ShowHidePreferencesDTO;
using kv::json::DecodingError;

TEST(Preference, EmailOnlyForGroupMinusOne)
{
    // Only -1 means email. 0 and -2 are its neighbours, so a check such as "negative" or "not
    // positive" would fail here.
    const std::pair<std::int64_t, PreferenceDTO::NotificationType> cases[]
        = {{-1, PreferenceDTO::NotificationType::email}, {3, PreferenceDTO::NotificationType::push},
            {0, PreferenceDTO::NotificationType::push}, {-2, PreferenceDTO::NotificationType::push}};
    for (const auto &[group, type] : cases) {
        // Only keyGroup varies between runs, so a difference in type() can come from nothing else.
        const QByteArray json = R"({"name": "Shift offers", "key": 8, "keyGroup": )" + QByteArray::number(group)
            + R"(, "enabled": true})";
        EXPECT_EQ(kv::json::decode<PreferenceDTO>(json).type(), type) << group;
    }
}

TEST(Preference, StrictKindsAndRoundTrip)
{
    // The text "true" is not accepted as a boolean, and keyGroup has no default when the key is
    // absent.
    EXPECT_THROW((void)kv::json::decode<PreferenceDTO>(R"({"name": "n", "key": 1, "keyGroup": 2, "enabled": "true"})"),
        DecodingError);
    EXPECT_THROW((void)kv::json::decode<PreferenceDTO>(R"({"name": "n", "key": 1, "enabled": true})"), DecodingError);
    const auto p = kv::json::decode<PreferenceDTO>(R"({"enabled": false, "keyGroup": -1, "key": 4, "name": "Mail"})");
    EXPECT_EQ(kv::json::encode(p), R"({"name":"Mail","key":4,"keyGroup":-1,"enabled":false})");
    // Compares encoded bytes rather than objects, so the check needs no equality on PreferenceDTO.
    EXPECT_EQ(kv::json::encode(kv::json::decode<PreferenceDTO>(kv::json::encode(p))), kv::json::encode(p));
}

TEST(ShowHidePreferences, WholeSetFailsOnOneBadElement)
{
    // An empty list is a valid set, but the key itself must be present, as the next check shows.
    EXPECT_TRUE(kv::json::decode<ShowHidePreferencesDTO>(R"({"preferences": []})").preferences.empty());
    EXPECT_THROW((void)kv::json::decode<ShowHidePreferencesDTO>("{}"), DecodingError);
    // The first element is valid; the null isShow in the second still discards the whole set.
    EXPECT_THROW(
        (void)kv::json::decode<ShowHidePreferencesDTO>(
            R"({"preferences": [{"name": "a", "id": 1, "isShow": true}, {"name": "b", "id": 2, "isShow": null}]})"),
        DecodingError);
    const auto set = kv::json::decode<ShowHidePreferencesDTO>(
        R"({"preferences": [{"name": "Hours", "id": 1, "isShow": true}, {"name": "Pay", "id": 2, "isShow": false}]})");
    ASSERT_EQ(set.preferences.size(), 2u);
    EXPECT_FALSE(set.preferences[1].isShow);
    EXPECT_EQ(kv::json::encode(set),
        R"({"preferences":[{"name":"Hours","id":1,"isShow":true},{"name":"Pay","id":2,"isShow":false}]})");
}
