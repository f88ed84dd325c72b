// The answer card: sections, rows, texts and the size it asks for, for each kind of answer.
#include "core/intentviewcontroller.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Builds a successful shift answer with the given numbers of coworkers and employees off. With
// lists false both lists stay absent, which the card treats differently from lists that are
// present but empty, as cardShift(0, 0) makes them.
KVUpcomingShiftIntentResponse cardShift(int working, int off, bool lists = true)
{
    KVUpcomingShiftIntentResponse answer
        = KVUpcomingShiftIntentResponse::success(u"9:00 AM"_s, u"5:00 PM"_s, u"Cook"_s, u"2 hrs"_s);
    if (!lists)
        return answer;
    std::vector<KVWorkingShiftInfo> coworkers;
    for (int i = 0; i < working; ++i) {
        KVWorkingShiftInfo info;
        info.ownerName = u"Coworker %1"_s.arg(i);
        info.shiftStart = u"8:00 AM"_s;
        // The first coworker has no end time and the later ones do, so two coworkers cover both
        // forms of the duration text.
        info.shiftEnd = i == 0 ? std::optional<QString>() : std::optional<QString>(u"2:00 PM"_s);
        info.jobName = u"Cashier"_s;
        coworkers.push_back(info);
    }
    std::vector<KVNonWorkingEmployee> employees;
    for (int i = 0; i < off; ++i) {
        KVNonWorkingEmployee employee;
        employee.employeeName = u"Off %1"_s.arg(i);
        employees.push_back(employee);
    }
    answer.workingThisShift = coworkers;
    answer.nonWorkingThisShift = employees;
    return answer;
}

// One answer and the card expected for it. When shown is false, height, sections and rows are not
// read. Otherwise rows needs one entry per section, since the test indexes it by section. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CardCase {
    const char *name;
    IntentAnswer answer;
    bool shown;
    double height;
    int sections;
    std::vector<int> rows;
};

class IntentCard : public testing::TestWithParam<CardCase> {};

TEST_P(IntentCard, SectionsRowsAndSize)
{
    const CardCase &c = GetParam();
    IntentViewController card;
    const auto configured = card.configureView(c.answer, 360);
    ASSERT_EQ(configured.success, c.shown);
    if (!c.shown) {
        // A declined answer asks for no space at all.
        EXPECT_EQ(configured.desiredSize, QSizeF(0, 0));
        return;
    }
    // The width is the one passed in; the height follows from the answer.
    EXPECT_EQ(configured.desiredSize, QSizeF(360, c.height));
    // A wrong section count stops the test here, before rows are asked of sections the card does
    // not have.
    ASSERT_EQ(card.numberOfSections(), c.sections);
    for (int s = 0; s < c.sections; ++s)
        EXPECT_EQ(card.numberOfRows(s), c.rows[std::size_t(s)]) << "section " << s;
}

// With two coworkers and three employees off, the sections hold 1, 2 and 3 rows and the card grows
// from 150 to 472. Answers that carry a code but no shift have one section with a single row.
INSTANTIATE_TEST_SUITE_P(Answers, IntentCard,
    testing::Values(CardCase{"twoWorkingThreeOff", cardShift(2, 3), true, 472, 3, {1, 2, 3}},
        CardCase{"emptyLists", cardShift(0, 0), true, 150, 3, {1, 0, 0}},
        // An absent list has its header and one empty row, but the card grows only for people.
        CardCase{"absentLists", cardShift(0, 0, false), true, 150, 3, {1, 1, 1}},
        CardCase{"noUpcomingShift", KVUpcomingShiftIntentResponse(100, std::nullopt), true, 150, 1, {1}},
        CardCase{"loginRequired", KVUpcomingShiftIntentResponse(101, std::nullopt), true, 150, 1, {1}},
        CardCase{"failure", KVUpcomingShiftIntentResponse(5, std::nullopt), true, 150, 1, {1}},
        CardCase{"timeOff", KVPTORequestIntentResponse(2, UserActivity{u"Open_PTO_Request"_s}), false, 0, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IntentCardRows, TextsOfEachKindOfRow)
{
    IntentViewController card;
    // Before the first configureView the card must still answer for a row, with an empty one of
    // height 44.
    EXPECT_EQ(card.row(0, 0).kind, IntentCardRow::Kind::empty); // nothing held yet
    EXPECT_EQ(card.heightForRow(0), 44);

    ASSERT_TRUE(card.configureView(cardShift(2, 1), 360).success);
    EXPECT_EQ(card.headerTitle(0), u"Upcoming Shift"_s);
    EXPECT_EQ(card.headerTitle(1), u"Working this Shift"_s);
    EXPECT_EQ(card.headerTitle(2), u"NOT Working"_s);
    const IntentCardRow shift = card.row(0, 0);
    EXPECT_EQ(shift.kind, IntentCardRow::Kind::upcomingShift);
    EXPECT_EQ(shift.shiftDuration, u"9:00 AM - 5:00 PM."_s);
    EXPECT_EQ(shift.job, u"Cook"_s);
    // cardShift sets no location, and the card shows "None" in its place.
    EXPECT_EQ(shift.locationLabel, u"None"_s);
    EXPECT_EQ(shift.timeleftLabel, u"Starts in 2 hrs"_s);
    // The argument is the section: the shift row is 82 high, a coworker 60 and an employee off 44.
    EXPECT_EQ(card.heightForRow(0), 82);
    EXPECT_EQ(card.heightForRow(1), 60);
    EXPECT_EQ(card.heightForRow(2), 44);
    // A coworker without an end time (the user may not see them) shows the start alone.
    EXPECT_EQ(card.row(1, 0).shiftDuration, u"8:00 AM"_s);
    EXPECT_EQ(card.row(1, 1).shiftDuration, u"8:00 AM - 2:00 PM"_s);
    EXPECT_EQ(card.row(1, 1).jobName, u"Cashier"_s);
    EXPECT_EQ(card.row(2, 0).employeeName, u"Off 0"_s);
    // The list holds one employee, so index 5 is past its end. The card returns an empty row
    // instead of reading beyond the list.
    EXPECT_EQ(card.row(2, 5).kind, IntentCardRow::Kind::empty);

    KVUpcomingShiftIntentResponse noEnd
        = KVUpcomingShiftIntentResponse::successNoOutTimes(u"9:00 AM"_s, u"Cook"_s, u""_s);
    // Clearing the time left tests the absent value rather than the empty string passed above; the
    // label then reads "Starts in now".
    noEnd.timeLeft.reset();
    ASSERT_TRUE(card.configureView(noEnd, 360).success);
    // Without an end time the dash goes too, but the full stop stays.
    EXPECT_EQ(card.row(0, 0).shiftDuration, u"9:00 AM."_s);
    EXPECT_EQ(card.row(0, 0).timeleftLabel, u"Starts in now"_s);
    // The same card held two coworkers before. This answer has no lists, so the empty row also
    // shows that nothing of the earlier answer remains.
    EXPECT_EQ(card.row(1, 0).kind, IntentCardRow::Kind::empty);

    struct InfoCase {
        int code;
        const char *text;
        double height;
    };
    // 100 and 101 have texts of their own, and 5 gets the general failure text. The row is 60 high
    // for 100 and 82 for the other two, though the whole card asks for 150 in all three cases.
    for (const InfoCase &c :
        {InfoCase{100, "There are no upcoming shifts", 60}, InfoCase{101, "You need to login in the app first", 82},
            InfoCase{5, "\U0001F92A Something went wrong... You can continue in the app.", 82}}) {
        ASSERT_TRUE(card.configureView(KVUpcomingShiftIntentResponse(c.code, std::nullopt), 360).success);
        EXPECT_EQ(card.row(0, 0).kind, IntentCardRow::Kind::info);
        EXPECT_EQ(card.row(0, 0).infoLabel, QString::fromUtf8(c.text));
        EXPECT_EQ(card.heightForRow(0), c.height);
    }
}

} // namespace
} // namespace kv
