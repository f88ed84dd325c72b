// The pages the roster opens, driven without their QML: the note of one shift, and the filter over the
// seeded roster store ("Dock Road", Monday 2026-03-09), whose draft is stored only by Done.

#include "app/roster/rostertestsupport.h"

#include "roster/rosterfiltercontroller.h"
#include "roster/rosterfilterform.h"
#include "roster/rostershiftnotecontroller.h"

#include "dto/schedule/shiftsfilterdto.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// The spy counts change signals through the whole test: one for each show and one for the close
// that finds a note, so 0 before the first show, 2 after both and 3 at the end.
TEST(RosterShiftNote, ShowsTheNoteUnderItsEmployeeUntilClosed)
{
    RosterShiftNoteController note;
    QSignalSpy changed(&note, &RosterShiftNoteController::noteChanged);
    EXPECT_FALSE(note.noteShown());
    note.closeShiftNote();
    EXPECT_EQ(changed.size(), 0) << "nothing to close";

    note.show(u"Lena Hoffmann"_s, u"Cover the espresso bar"_s);
    EXPECT_TRUE(note.noteShown());
    EXPECT_EQ(note.noteEmployee(), u"Lena Hoffmann"_s);
    EXPECT_EQ(note.noteText(), u"Cover the espresso bar"_s);
    // Another row's note replaces it in place.
    note.show(u"Eli Brook"_s, u"Keys at the desk"_s);
    EXPECT_EQ(note.noteEmployee(), u"Eli Brook"_s);
    EXPECT_EQ(note.noteText(), u"Keys at the desk"_s);
    // The second show signals although noteShown was already true, since the employee and text
    // have changed.
    EXPECT_EQ(changed.size(), 2);

    note.closeShiftNote();
    note.closeShiftNote();
    EXPECT_FALSE(note.noteShown());
    EXPECT_EQ(changed.size(), 3) << "the second Close finds it closed";
}

// Members are built before the constructor body runs, so the controller already holds the roster
// when the body clears the stored filter and loads the seeded day. Each test then opens its drafts
// against that loaded roster.
class RosterFilterPage : public RosterStoreTest {
protected:
    RosterFilterPage()
    {
        // A filter stored by an earlier run must not start this one's drafts.
        roster->shiftsCache().shiftsFilter().save(ShiftsFilterDTO{});
        await(roster->loadRosterData(RefreshPolicy::reload, at(storeZone, 2026, 3, 9, 9)));
    }

    /** The row of the open draft titled `title`; -1 when none is. */
    [[nodiscard]] int rowOf(const QString &title) const
    {
        // With no draft open the form is null, which ends the loop before its first round and
        // gives -1.
        RosterFilterForm *form = filter.form();
        for (int i = 0; form && i < form->rowCount(); ++i)
            if (form->data(form->index(i), RosterFilterForm::TitleRole).toString() == title)
                return i;
        return -1;
    }
    // Needs an open draft, because the form is dereferenced without a null test; make sure with
    // rowOf first that the title is listed.
    [[nodiscard]] bool checked(const QString &title) const
    {
        RosterFilterForm *form = filter.form();
        return form->data(form->index(rowOf(title)), RosterFilterForm::CheckedRole).toBool();
    }
    // Reads the cache and not the draft, so an unsaved toggle never shows here. Nothing stored and
    // a stored filter without a day part both give nullopt.
    [[nodiscard]] std::optional<QString> storedDayPart() const
    {
        const auto stored = roster->shiftsCache().shiftsFilter().storedValue();
        return stored && stored->dayPart ? std::optional(stored->dayPart->name) : std::nullopt;
    }

    std::shared_ptr<RosterModel> roster = std::make_shared<RosterModel>(harness.session, auth, harness.network);
    RosterViewerRights rights;
    // Must stay declared after roster, which initialises it: members are built in declaration
    // order.
    RosterFilterController filter{roster};
};

TEST_F(RosterFilterPage, CancelDropsTheDraftAndDoneStoresIt)
{
    QSignalSpy applied(&filter, &RosterFilterController::applied);
    filter.open(rights);
    ASSERT_TRUE(filter.filterShown());
    // Fatal on purpose: a missing row would otherwise hand -1 to toggle.
    ASSERT_GE(rowOf(u"Lunch"_s), 0);
    filter.form()->toggle(rowOf(u"Lunch"_s));
    filter.closeFilter();
    EXPECT_FALSE(filter.filterShown());
    EXPECT_FALSE(filter.form());
    EXPECT_EQ(applied.size(), 0);
    EXPECT_FALSE(storedDayPart()) << "Cancel stores nothing";
    EXPECT_FALSE(roster->isFilterApplied());

    // A new draft starts from what is stored, not from the one dropped.
    filter.open(rights);
    EXPECT_FALSE(checked(u"Lunch"_s));
    filter.form()->toggle(rowOf(u"Lunch"_s));
    filter.applyFilter();
    EXPECT_EQ(applied.size(), 1);
    EXPECT_FALSE(filter.filterShown());
    EXPECT_EQ(storedDayPart(), u"Lunch"_s);
    EXPECT_TRUE(roster->isFilterApplied());

    filter.open(rights);
    EXPECT_TRUE(checked(u"Lunch"_s)) << "the stored filter is the next draft's start";
    // Done without a draft open stores nothing and says nothing.
    filter.closeFilter();
    // The filter stored above is still Lunch, so only the signal count, still 1, tells that this
    // call did nothing.
    filter.applyFilter();
    EXPECT_EQ(applied.size(), 1);
}

// Dinner is stored first so that the reset has something to lose, in the draft and in the store
// separately.
TEST_F(RosterFilterPage, TheResetAsksFirstAndStoresNothingUntilDone)
{
    filter.open(rights);
    filter.form()->toggle(rowOf(u"Dinner"_s));
    filter.applyFilter();
    ASSERT_EQ(storedDayPart(), u"Dinner"_s);

    filter.open(rights);
    // Taken from the draft just opened; both questions below are asked and answered through this
    // one presenter.
    AlertPresenter *alerts = filter.form()->alerts();
    filter.form()->askReset();
    EXPECT_EQ(alerts->title(), u"Reset the filter?"_s);
    EXPECT_EQ(alerts->buttonTitles(), (QStringList{u"Reset"_s, u"Cancel"_s}));
    // The argument is the button's place in buttonTitles: 1 is Cancel, 0 is Reset.
    alerts->trigger(1);
    EXPECT_TRUE(checked(u"Dinner"_s)) << "Cancel keeps the draft";
    filter.form()->askReset();
    alerts->trigger(0);
    EXPECT_FALSE(checked(u"Dinner"_s));
    EXPECT_EQ(storedDayPart(), u"Dinner"_s) << "only Done stores the reset";
    // Done now stores a draft without a day part, so storedDayPart turns from Dinner to nullopt.
    filter.applyFilter();
    EXPECT_FALSE(storedDayPart());
    EXPECT_FALSE(roster->isFilterApplied());
}

TEST_F(RosterFilterPage, TheSurveyResponsesNeedTheHoursColumnAndTheSurvey)
{
    const QString survey = u"Health Survey Responses"_s;
    struct Case {
        bool hoursColumn;
        bool showsHealthSurvey;
        bool listed;
    };
    // Either right missing hides the row. The combination with both missing is not driven.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        rights.hoursColumn = c.hoursColumn;
        rights.showsHealthSurvey = c.showsHealthSurvey;
        // The rights go in with open, so they are set before it, and the close at the end of the
        // round lets the next one start a new draft.
        filter.open(rights);
        EXPECT_EQ(rowOf(survey) >= 0, c.listed) << c.hoursColumn << c.showsHealthSurvey;
        // Keeps the two unlisted cases from passing merely because the draft has no rows at all.
        EXPECT_GE(rowOf(u"Lunch"_s), 0) << "the day parts are always offered";
        filter.closeFilter();
    }
}

} // namespace
} // namespace kv::test
