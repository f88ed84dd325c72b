#include "dto/schedule/clientdaynote.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

struct DayNoteCase {
    const char *name;
    const char *json;
};

void PrintTo(const DayNoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DayNoteRoundTrip : public testing::TestWithParam<DayNoteCase> {};

// A note kept in the cache is written and read again: every form the server sends must survive that.
TEST_P(DayNoteRoundTrip, WhatIsWrittenReadsBackEqual)
{
    const auto note = json::decode<ClientDayNote>(QByteArray(GetParam().json));
    const QByteArray written = json::encode(note);
    ClientDayNote again;
    ASSERT_NO_THROW(again = json::decode<ClientDayNote>(written)) << written.constData();
    EXPECT_EQ(again, note);
    EXPECT_EQ(again.editDateTime, note.editDateTime);
    EXPECT_EQ(again.employeeFirstName, note.employeeFirstName);
    EXPECT_EQ(again.employeeLastName, note.employeeLastName);
    EXPECT_EQ(again.createDateTimeDate, note.createDateTimeDate);
    EXPECT_EQ(json::encode(again), written);
}

INSTANTIATE_TEST_SUITE_P(ClientDayNote, DayNoteRoundTrip,
    testing::Values(
        DayNoteCase{"neverEditedWithoutNames",
            R"({"id": 81, "clientId": 7310, "employeeId": 501, "createDateTime": "2026-03-08T09:00:00.000-07:00",
                            "editDateTime": null, "noteDate": "2026-03-09", "message": "Truck at six",
                            "employeeFirstName": null, "employeeLastName": null})"},
        DayNoteCase{"edited",
            R"({"id": 82, "clientId": 7310, "employeeId": 501, "createDateTime": "2026-03-08T09:00:00.000-07:00",
                "editDateTime": "2026-03-08T10:15:00.000GMT-07:00", "noteDate": "2026-03-09", "message": "Truck at seven",
                "employeeFirstName": "Ann", "employeeLastName": "Ng"})"},
        DayNoteCase{"editTimeThatDoesNotRead",
            R"({"id": 83, "clientId": 7310, "employeeId": 501, "createDateTime": "2026-03-08T09:00:00.000-07:00",
                "editDateTime": "yesterday", "noteDate": "2026-03-09", "message": "",
                "employeeFirstName": "Ann", "employeeLastName": null})"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
