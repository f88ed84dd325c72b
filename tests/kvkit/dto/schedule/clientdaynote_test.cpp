/*
 * Checks that a day note survives being written and read again, and how notes compare, identify
 * themselves and sort in a list. The round trip runs over a table of JSON forms. The list test
 * builds its notes with noteOf and varies the creation time, edit time, message or name against a
 * common first note.
 */
#include "dto/schedule/clientdaynote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kv;

namespace {

struct DayNoteCase {
    const char *name;
    const char *json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DayNoteCase. It makes a failure show the case's name instead of the struct's raw bytes.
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
    // Declared before the assertion because ASSERT_NO_THROW runs its statement in a block of its
    // own, where a new variable would be lost.
    ClientDayNote again;
    ASSERT_NO_THROW(again = json::decode<ClientDayNote>(written)) << written.constData();
    EXPECT_EQ(again, note);
    // Names and creation time take no part in ==, as the list test shows, so a note that lost them
    // would still pass the line above. They need checks of their own.
    EXPECT_EQ(again.editDateTime, note.editDateTime);
    EXPECT_EQ(again.employeeFirstName, note.employeeFirstName);
    EXPECT_EQ(again.employeeLastName, note.employeeLastName);
    EXPECT_EQ(again.createDateTimeDate, note.createDateTimeDate);
    EXPECT_EQ(json::encode(again), written);
}

// The edit time appears as null, as a time with GMT before its offset, and as a word that is no
// time. The last must not make decoding fail, and it has to read back as the same value.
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

// The created and message arguments are put between quotes, so they are passed as bare text. The
// edited and first arguments go in as raw JSON: pass null, or a text with its own quotes. Passing
// all four values to one arg call fills the markers in a single pass, so a percent sign inside a
// value is not taken for a marker.
ClientDayNote noteOf(const char *created, const char *edited, const char *message, const char *first = "null")
{
    return json::decode<ClientDayNote>(
        QStringLiteral(R"({"id": 90, "clientId": 42, "employeeId": 501,
        "createDateTime": "%1", "editDateTime": %2, "noteDate": "2026-03-09", "message": "%3",
        "employeeFirstName": %4, "employeeLastName": null})")
            .arg(QLatin1String(created), QLatin1String(edited), QLatin1String(message), QLatin1String(first))
            .toUtf8());
}

// A list matches notes between two answers by their identity and redraws a row when they differ: a new
// creation time or names are neither, a new edit time is both, a message of the same length only the latter.
TEST(ClientDayNote, EqualityListIdentityAndOrder)
{
    const ClientDayNote first = noteOf("2026-03-08T09:00:00.000-05:00", "null", "Truck at six");
    const ClientDayNote recreated = noteOf("2026-03-08T11:00:00.000-05:00", "null", "Truck at six", R"("Ann")");
    EXPECT_EQ(first, recreated);
    EXPECT_EQ(first.diffIdentifier(), recreated.diffIdentifier());

    // Both messages are 12 characters long, so the identity stays the same while the notes are
    // unequal.
    const ClientDayNote sameLength = noteOf("2026-03-08T09:00:00.000-05:00", "null", "Truck at ten");
    EXPECT_NE(first, sameLength);
    EXPECT_EQ(first.diffIdentifier(), sameLength.diffIdentifier()) << "same length, same edit time";

    const ClientDayNote edited
        = noteOf("2026-03-08T09:00:00.000-05:00", R"("2026-03-08T10:00:00.000-05:00")", "Truck at six");
    EXPECT_NE(first, edited);
    EXPECT_NE(first.diffIdentifier(), edited.diffIdentifier());
    // An edit text of a single dash must not give the same identity as a note without an edit
    // time.
    const ClientDayNote dashEdit = noteOf("2026-03-08T09:00:00.000-05:00", R"("-")", "Truck at six");
    EXPECT_NE(first.diffIdentifier(), dashEdit.diffIdentifier()) << "never edited differs from any edit text";

    std::vector<ClientDayNote> notes{noteOf("2026-03-08T09:00:00.000-05:00", "null", "a"),
        noteOf("2026-03-08T11:00:00.000-05:00", "null", "b"), noteOf("2026-03-08T10:00:00.000-05:00", "null", "c")};
    // The creation times are 9, 11 and 10 o'clock for a, b and c, so the newest-first order reads
    // b, c, a.
    std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) { return a.precedes(b); });
    EXPECT_EQ(notes[0].message + notes[1].message + notes[2].message, QStringLiteral("bca")) << "newest first";
    // Two notes of the same instant must not precede each other, since a sort needs a strict
    // ordering.
    EXPECT_FALSE(notes[0].precedes(noteOf("2026-03-08T11:00:00.000-05:00", "null", "d"))) << "same instant";
}

} // namespace
