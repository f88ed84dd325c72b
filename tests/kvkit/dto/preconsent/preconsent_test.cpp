/*
 * Checks that PreConsentDTO reads and writes a reference date with a list of employee entries, and
 * that one invalid entry or field rejects the whole record.
 */
#include "dto/preconsent/preconsentdto.h"

#include <gtest/gtest.h>

using kv::PreConsentDTO;
using kv::json::DecodingError;

TEST(PreConsent, DecodesEncodesAndRoundTrips)
{
    // An empty list is valid and is written as [], not omitted; the null list in the next test is
    // an error.
    const auto none = kv::json::decode<PreConsentDTO>(R"({"refDate": "2024-01-02", "preConsentData": []})");
    EXPECT_TRUE(none.preConsentData.empty());
    EXPECT_EQ(kv::json::encode(none), R"({"refDate":"2024-01-02","preConsentData":[]})");

    const auto some = kv::json::decode<PreConsentDTO>(
        R"({"refDate": "2024-01-02", "preConsentData": [{"employeeId": 12}, {"employeeId": 14, "extra": 1}]})");
    ASSERT_EQ(some.preConsentData.size(), 2u);
    EXPECT_EQ(some.preConsentData[1].employeeId, 14);
    // Compares by value, so the record's equality has to cover what a round trip must keep; the
    // unknown "extra" key is dropped on the way.
    EXPECT_EQ(kv::json::decode<PreConsentDTO>(kv::json::encode(some)), some);
}

TEST(PreConsent, OneBadEntryFailsTheRecord)
{
    // Covers text as an id, a null list, no refDate, a number as refDate, and an entry without
    // employeeId.
    for (const char *json : {R"({"refDate": "d", "preConsentData": [{"employeeId": 1}, {"employeeId": "12"}]})",
             R"({"refDate": "d", "preConsentData": null})", R"({"preConsentData": []})",
             R"({"refDate": 20240102, "preConsentData": []})", R"({"refDate": "d", "preConsentData": [{}]})"})
        EXPECT_THROW((void)kv::json::decode<PreConsentDTO>(json), DecodingError) << json;
}
