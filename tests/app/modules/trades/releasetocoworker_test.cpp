/*
 * Tests the release of a shift: the record made from an older shift, the modal over it, the text
 * of its reason and the picker of coworkers. olderShift supplies a fixed shift, generateReleaseVM
 * turns it into the record, and helper wraps that record in a ShiftTradesHelper bound to the
 * fixture's objects. The tests drive these models as a screen would, let their work settle, then
 * compare the texts shown, the requests received and the events logged. Models built in one test
 * share the fixture's auth, so a store setting stays in force until the test changes it.
 */
#include "tradestestsupport.h"

#include "trades/shiftrelease.h"

#include "mobilecore/util/estimatedearningsformatter.h"
#include "models/shift.h"
#include "myschedule/shifttradeservice.h"

namespace kv::test {
namespace {

/** An older shift of 2026-03-09 in the store's zone, 9:00 AM to 5:00 PM unless changed. */
older::Shift olderShift(const QString &id = u"5001"_qs)
{
    older::Shift shift;
    shift.shiftId = id;
    shift.partId = u"2"_qs;
    shift.year = 2026;
    shift.month = 3;
    shift.day = 9;
    // The time is three separate texts on a 12-hour clock, so a test that moves the end past noon
    // or back must change endAmpm along with endHour.
    shift.startHour = u"9"_qs;
    shift.startMinute = u"00"_qs;
    shift.startAmpm = u"am"_qs;
    shift.endHour = u"5"_qs;
    shift.endMinute = u"00"_qs;
    shift.endAmpm = u"pm"_qs;
    shift.jobJob = u"Cook"_qs;
    return shift;
}

class ReleaseToCoworkerTest : public TradesFixture {
protected:
    // Builds the modal's model over a release record. With directRelease false the store settings
    // are left as they are, not switched off, so a test that asked for true earlier has to reset
    // them itself.
    std::unique_ptr<ShiftTradesHelper> helper(bool directRelease, const older::Shift &shift = olderShift())
    {
        if (directRelease)
            auth->storeSettings
                = ClientSettingsDTO(std::map<QString, QString>{{u"enable_direct_shift_release"_qs, u"true"_qs}});
        return std::make_unique<ShiftTradesHelper>(generateReleaseVM(shift, u"Lunch"_qs, auth->zone),
            ShiftTradesHelper::Dependencies{auth, requests, store, [this] { return analytics; }});
    }
};

TEST_F(ReleaseToCoworkerTest, ShiftsThatCannotBeReleasedGiveAnErrorNotARecord)
{
    // A letter in the middle of the digits: the id must be refused as a whole, not read up to the
    // letter as 50.
    older::Shift badId = olderShift(u"50x1"_qs);
    EXPECT_THROW((void)generateReleaseVM(badId, u"Lunch"_qs, auth->zone), ShiftReleaseRecordError);
    // All three end texts are cleared, so there is no end from which to work out a duration.
    older::Shift noEnd = olderShift();
    noEnd.endHour.clear();
    noEnd.endMinute.clear();
    noEnd.endAmpm.clear();
    EXPECT_THROW((void)generateReleaseVM(noEnd, u"Lunch"_qs, auth->zone), ShiftReleaseRecordError);
    EXPECT_EQ(releaseShiftId(u"12a"_qs), std::nullopt) << "no shift id is read as 0";

    const ShiftReleaseVM record = generateReleaseVM(olderShift(), u"Lunch"_qs, auth->zone);
    EXPECT_EQ(record.shiftId, 5001);
    // 9:00 AM to 5:00 PM is 8 hours, and 8 * 60 = 480 minutes.
    EXPECT_EQ(record.minutesDuration, 480);
    EXPECT_EQ(record.shiftDurationDisplay, u"9:00 AM - 5:00 PM"_qs);
}

struct SubtitleCase {
    const char *name;
    int day, hour, minute; ///< now, at the store, in March 2026
    const char *subtitle;
};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second testing::Test base.
class ReleaseModalSubtitle : public ReleaseToCoworkerTest, public testing::WithParamInterface<SubtitleCase> {};

// The bar names the day part, and says "Today" only for a shift that starts on the store's today.
TEST_P(ReleaseModalSubtitle, SaysTodayOnTheStoresDayOfTheShift)
{
    const SubtitleCase &c = GetParam();
    // The moment is given on the store's clock. 10:00 PM on the 8th there is 1:00 AM on the 9th in
    // New York, and 11:30 PM on the 9th is already 2:30 AM on the 10th, so a subtitle that went by
    // the device's date would fail both cases. The object is named so that it lasts until the
    // check below is done.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(auth->zone, 2026, 3, c.day, c.hour, c.minute)));
    EXPECT_EQ(helper(false)->navigationSubtitle(), QString::fromUtf8(c.subtitle));
}

// The shift starts on 2026-03-09 at 9:00 AM in the store's zone; the device is in New York, three hours ahead.
INSTANTIATE_TEST_SUITE_P(Moments, ReleaseModalSubtitle,
    testing::Values(SubtitleCase{"earlierThatDay", 9, 0, 5, "Lunch - Today"},
        SubtitleCase{"lateThatEvening", 9, 23, 30, "Lunch - Today"},
        SubtitleCase{"theEveningBefore", 8, 22, 0, "Lunch"}, SubtitleCase{"theNextDay", 10, 8, 0, "Lunch"}),
    [](const auto &info) { return std::string(info.param.name); });

// One shift's parts and the line expected from them. In the cases below 0 cents stands for a shift
// without a cost, and "{cost}" in the line marks where the formatted amount goes.
struct JobLineCase {
    const char *name;
    std::optional<QString> schedule, job, location;
    std::int64_t cents;
    const char *line;
};

class ReleaseJobLine : public TradesFixture, public testing::WithParamInterface<JobLineCase> {};

// The modal's job line joins the parts the shift has; a missing one leaves no separator behind.
TEST_P(ReleaseJobLine, JoinsOnlyThePartsTheShiftHas)
{
    const JobLineCase &c = GetParam();
    older::Shift shift = olderShift();
    // Each field is overwritten even when the case has no value, because olderShift already fills
    // in "Cook" as the job.
    shift.scheduleJob = c.schedule;
    shift.jobJob = c.job;
    shift.loc = c.location;
    shift.totalCost = c.cents;
    // The amount as the store's currency writes it, without the formatter's leading separator.
    const QString cost = EstimatedEarningsFormatter::format(c.cents).mid(3);
    // The replacement changes nothing in a line without "{cost}", so the amount computed for 0
    // cents never reaches an expectation.
    EXPECT_EQ(generateReleaseVM(shift, u"Lunch"_qs, auth->zone).jobLocationDisplay,
        QString::fromUtf8(c.line).replace(u"{cost}"_qs, cost));
}

// A part can be missing in two ways, absent or present but empty ("emptySchedule"), and both must
// be skipped with their separator. "costOnly" has no text before the amount, so it must not start
// with a separator either.
INSTANTIATE_TEST_SUITE_P(Parts, ReleaseJobLine,
    testing::Values(JobLineCase{"all", u"Kitchen"_qs, u"Cook"_qs, u"Line 2"_qs, 0, "Kitchen | Cook | Line 2"},
        JobLineCase{"jobOnly", std::nullopt, u"Cook"_qs, std::nullopt, 0, "Cook"},
        JobLineCase{"emptySchedule", u""_qs, u"Cook"_qs, u"Line 2"_qs, 0, "Cook | Line 2"},
        JobLineCase{"jobAndCost", std::nullopt, u"Cook"_qs, std::nullopt, 12345, "Cook | {cost}"},
        JobLineCase{"costOnly", std::nullopt, std::nullopt, std::nullopt, 12345, "{cost}"},
        JobLineCase{"nothing", std::nullopt, std::nullopt, std::nullopt, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReleaseToCoworkerTest, ModalButtonsAreLoggedAsTapped)
{
    using P = AnalyticsProperty;
    using E = RecordingAnalytics::Event;
    // The key tells whether the button sat on an alert or on the page itself; the two are logged
    // under different properties.
    const auto button = [](P key, const char *page, const char *name) {
        return E{AnalyticsEvent::buttonClicked,
            {{key, QString::fromLatin1(page)}, {P::buttonName, QString::fromLatin1(name)}}};
    };
    auto h = helper(true);
    h->setReleaseTo(ReleasePossibleEmployeeDTO{91, u"Lena Park"_qs});
    // Asserted, since a refused reason would make each "Done" event expected below wrong for a
    // cause that is hard to see there.
    ASSERT_TRUE(h->chooseReason(int(ShiftReleaseReasonType::other), u"Moving house"_qs));

    // "Done" is logged when the confirmation is asked for, before the alert is answered, so it
    // appears in the log even though this round ends in a cancel.
    h->requestConfirmation();
    // trigger takes a position, so the button is looked up by its title. indexOf gives -1 for a
    // missing title, which the assertion stops before it is used.
    const qsizetype cancel = h->alerts()->buttonTitles().indexOf(u"Cancel"_qs);
    ASSERT_GE(cancel, 0);
    h->alerts()->trigger(int(cancel));
    EXPECT_TRUE(tradeRequests().isEmpty()) << "cancelling the alert sends nothing";

    // Only the target and the length change for the second round. The reason and its comment are
    // kept across the cancelled alert, and the second "Done" event must carry them again.
    h->setReleaseTo(std::nullopt);
    h->setReleaseType(ReleaseType::partial);
    h->requestConfirmation();
    // The button reads "Confirm" on the alert but is logged as "OK", so the title searched for
    // here and the name expected below differ on purpose.
    const qsizetype ok = h->alerts()->buttonTitles().indexOf(u"Confirm"_qs);
    ASSERT_GE(ok, 0);
    h->alerts()->trigger(int(ok));
    // The confirmed release runs to its end before the page is closed, which keeps the order of
    // the last events fixed.
    settle(*h);
    h->close();

    const E doneToLena{AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Shift Release"_qs}, {P::buttonName, u"Done"_qs}, {P::releaseTo, u"employee"_qs},
            {P::shiftLength, u"entire shift"_qs}, {P::reason, u"Other"_qs}, {P::comments, u"Moving house"_qs}}};
    const E doneToAnyone{AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Shift Release"_qs}, {P::buttonName, u"Done"_qs}, {P::releaseTo, u"anyone"_qs},
            {P::shiftLength, u"partial"_qs}, {P::reason, u"Other"_qs}, {P::comments, u"Moving house"_qs}}};
    // Comparing the whole list checks the order and also that nothing else was logged, for
    // instance by the setters called between the two rounds.
    EXPECT_EQ(analytics->events,
        (std::vector<E>{doneToLena, button(P::alert, "Shift Release Confirmation", "Cancel"), doneToAnyone,
            button(P::alert, "Shift Release Confirmation", "OK"), button(P::pageName, "Shift Release", "Cancel")}));
}

TEST_F(ReleaseToCoworkerTest, RowsAreBuiltOnceAndFollowTheStoreAndTheShiftLength)
{
    auto withPicker = helper(true);
    // Prepared twice on purpose: the second call must not append the rows again.
    withPicker->prepareDataSource();
    withPicker->prepareDataSource();
    EXPECT_EQ(withPicker->itemNames(),
        QStringList({u"caption"_qs, u"header"_qs, u"releaseTo"_qs, u"reason"_qs, u"releaseType"_qs}));

    // 9:00 AM to 10:00 AM, a shift of one hour.
    older::Shift hour = olderShift();
    hour.endHour = u"10"_qs;
    hour.endAmpm = u"am"_qs;
    // The first helper stored the direct release setting in the shared auth, and helper(false)
    // would leave it there.
    auth->storeSettings.reset();
    auto plain = helper(false, hour);
    plain->prepareDataSource();
    // With the setting gone and the shift this short, both the releaseTo and the releaseType row
    // drop out, and the others keep their order.
    EXPECT_EQ(plain->itemNames(), QStringList({u"caption"_qs, u"header"_qs, u"reason"_qs}));
}

// One release from a 9:00 AM to 5:00 PM shift. path ends in the signed number of minutes the
// server gets, where 0 stands for the whole shift, and confirmationPart is only a piece of the
// message to look for.
struct HelperCase {
    const char *name;
    ReleaseType type;
    std::optional<std::int64_t> offset; ///< through a bound: + from the start, - from the end
    std::optional<ReleasePossibleEmployeeDTO> coworker;
    QString path;
    QString confirmationPart;
    bool hasTarget;
};

class ReleaseModalRequests : public ReleaseToCoworkerTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(ReleaseModalRequests, SendTheOffsetAndTheChosenCoworker)
{
    const HelperCase &c = GetParam();
    auto h = helper(true);
    // Every case starts as partial, so that "entire_after_a_bound" really has a bound to leave
    // behind when its own type is set further down.
    h->setReleaseType(ReleaseType::partial);
    if (c.offset) {
        const ShiftReleaseVM &r = h->shiftReleaseVM();
        const bool fromStart = *c.offset > 0;
        // Minutes become seconds and the sign picks the edge. 150 is 9000 seconds after 9:00 AM,
        // so 11:30 AM is chosen as the end of the released part; -120 is 7200 seconds before 5:00
        // PM, so 3:00 PM is chosen as its start.
        h->chooseBound({fromStart ? r.shiftStart.addingSeconds(double(*c.offset) * 60)
                                  : r.shiftEnd.addingSeconds(double(*c.offset) * 60),
                           {}},
            fromStart ? PartialReleaseRangeMode::end : PartialReleaseRangeMode::start);
    }
    h->setReleaseType(c.type);
    h->setReleaseTo(c.coworker);
    // Checked before releaseShift, since this is the text the user agrees to before anything is
    // sent.
    EXPECT_TRUE(h->confirmationMessage().contains(c.confirmationPart)) << h->confirmationMessage().toStdString();

    EXPECT_TRUE(succeeds(*h, [&h] { return h->releaseShift(); }));
    const auto received = tradeRequests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].path, c.path);
    const QJsonObject body = QJsonDocument::fromJson(received[0].body).object();
    // No case picks a reason, so this is the one the model starts with.
    EXPECT_EQ(body.value(u"reason"_qs).toString(), u"Personal");
    // The key itself must be absent when no coworker is chosen; an empty or zero value would fail
    // here.
    EXPECT_EQ(body.contains(u"targetEmployeeId"_qs), c.hasTarget);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadData);
}

// Two cases end in 0 by different ways: "entire_after_a_bound" drops its -120 on returning to the
// whole shift, and "partial_untouched" never had a bound, so it is sent and worded like a whole
// release.
INSTANTIATE_TEST_SUITE_P(NineToFive, ReleaseModalRequests,
    testing::Values(HelperCase{"entire", ReleaseType::entire, {}, {}, u"/kv/rest/shifts/5001/release/0"_qs,
                        u"another employee will need to pick up"_qs, false},
        HelperCase{"entire_after_a_bound", ReleaseType::entire, -120, {}, u"/kv/rest/shifts/5001/release/0"_qs,
            u"another employee"_qs, false},
        HelperCase{"last_two_hours", ReleaseType::partial, -120, {}, u"/kv/rest/shifts/5001/release/-120"_qs,
            u"from 3:00 PM to 5:00 PM will be released"_qs, false},
        HelperCase{"last_ninety_minutes", ReleaseType::partial, -90, {}, u"/kv/rest/shifts/5001/release/-90"_qs,
            u"from 3:30 PM to 5:00 PM"_qs, false},
        HelperCase{"first_150_minutes", ReleaseType::partial, 150, {}, u"/kv/rest/shifts/5001/release/150"_qs,
            u"from 9:00 AM to 11:30 AM"_qs, false},
        HelperCase{"partial_untouched", ReleaseType::partial, {}, {}, u"/kv/rest/shifts/5001/release/0"_qs,
            u"another employee will need to pick up"_qs, false},
        HelperCase{"to_a_coworker", ReleaseType::partial, 150, ReleasePossibleEmployeeDTO{91, u"Lena Park"_qs},
            u"/kv/rest/shifts/5001/release/150"_qs, u"Once released, Lena Park will need to accept"_qs, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A text of nullopt means the form refuses the input and gives no value at all.
struct ReasonFormCase {
    const char *name;
    ShiftReleaseReasonType type;
    QString comment;
    std::optional<QString> text;
};

class ReleaseReasonForm : public testing::TestWithParam<ReasonFormCase> {};

// The older form keeps its own rule: 256 characters, and "Other" without a comment is "Other".
TEST_P(ReleaseReasonForm, GivesTheTextThatIsSent)
{
    const ReasonFormCase &c = GetParam();
    const auto value = ShiftTradeReasonFormValue::value(c.type, c.comment);
    // Both must agree on having a value before either is read, as the last case expects none.
    ASSERT_EQ(value.has_value(), c.text.has_value());
    if (value) {
        EXPECT_EQ(value->reason, *c.text);
    }
}

// 256 characters pass unchanged and 257 are refused, not cut to fit.
INSTANTIATE_TEST_SUITE_P(Reasons, ReleaseReasonForm,
    testing::Values(ReasonFormCase{"personal", ShiftReleaseReasonType::personal, {}, u"Personal"_qs},
        ReasonFormCase{"other_empty", ShiftReleaseReasonType::other, {}, u"Other"_qs},
        ReasonFormCase{"other_comment", ShiftReleaseReasonType::other, u"Exam"_qs, u"Exam"_qs},
        ReasonFormCase{"other_256", ShiftReleaseReasonType::other, QString(256, u'z'), QString(256, u'z')},
        ReasonFormCase{"other_257", ShiftReleaseReasonType::other, QString(257, u'z'), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct SearchCase {
    const char *name;
    QString search;
    QStringList names;
    bool anyone;
};

class CoworkerPickerSearch : public ReleaseToCoworkerTest, public testing::WithParamInterface<SearchCase> {};

// Shift 5001 may go to Omar Haddad and Lena Park.
TEST_P(CoworkerPickerSearch, NarrowsByNameAndKeepsAnyoneOnlyForItsOwnText)
{
    const SearchCase &c = GetParam();
    // The arguments are the shift, the id of the employee already chosen, if there is one, and the
    // service that fetches the list.
    ReleaseSelectEmployeeViewModel picker(
        5001, std::nullopt, std::make_shared<ShiftTradeService>(harness.network, harness.session));
    picker.load();
    // The list has to be in before the search, or there would be no names to narrow.
    settle(picker);
    picker.setSearchString(c.search);
    EXPECT_EQ(picker.employeeNames(), c.names);
    EXPECT_EQ(picker.showAnyone(), c.anyone);
}

// Spaces around the text are ignored, and a text of blanks alone counts as no search. Names match
// in either case, while "Anyone" is matched by exact case: "Any" and "one" keep it and "any" does
// not. That is also why "a" finds both coworkers but not "Anyone", whose only a is a capital.
INSTANTIATE_TEST_SUITE_P(Searches, CoworkerPickerSearch,
    testing::Values(SearchCase{"empty", {}, {u"Omar Haddad"_qs, u"Lena Park"_qs}, true},
        SearchCase{"blank_and_newline", u"  \n"_qs, {u"Omar Haddad"_qs, u"Lena Park"_qs}, true},
        SearchCase{"inside_a_name", u"dda"_qs, {u"Omar Haddad"_qs}, false},
        SearchCase{"case_and_padding", u" PARK "_qs, {u"Lena Park"_qs}, false},
        SearchCase{"both", u"a"_qs, {u"Omar Haddad"_qs, u"Lena Park"_qs}, false},
        SearchCase{"anyone_as_typed", u"Any"_qs, {}, true}, SearchCase{"anyone_tail", u"one"_qs, {}, true},
        SearchCase{"anyone_lower_case", u"any"_qs, {}, false}, SearchCase{"nobody", u"zz"_qs, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReleaseToCoworkerTest, PickerKeepsAChoiceHiddenBySearchAndReportsNothingForAnyone)
{
    ReleaseSelectEmployeeViewModel picker(
        5001, 91, std::make_shared<ShiftTradeService>(harness.network, harness.session));
    picker.load();
    settle(picker);
    // 91 is Lena Park, who comes second in the loaded list, so the id given at the start has been
    // turned into row 1.
    EXPECT_EQ(picker.selectedRow(), 1);
    // Lena's row is now filtered out, yet the choice must stay hers until another row is picked.
    picker.setSearchString(u"omar"_qs);
    ASSERT_TRUE(picker.selectedEmployee());
    EXPECT_EQ(picker.selectedEmployee()->fullName, u"Lena Park");
    picker.selectRow(0);
    EXPECT_EQ(picker.selectedEmployeeId(), 83);
    // "Anyone" is expressed as no selected employee, so the caller gets an empty choice to pass
    // on.
    picker.selectAnyone();
    EXPECT_FALSE(picker.selectedEmployee());

    // A shift id the server refuses: the alert shows, the list stays and "Anyone" is still offered.
    ReleaseSelectEmployeeViewModel broken(
        -1, std::nullopt, std::make_shared<ShiftTradeService>(harness.network, harness.session));
    // The failing route is added only after the first picker has loaded, so the checks above still
    // work on the normal list.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/trade/release/possible-employees"_qs,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_qs, u"Down"_qs); },
        testserver::TestServer::Access::Protected);
    broken.load();
    settle(broken);
    EXPECT_TRUE(alertMessage(broken).startsWith(u"Error: "));
    EXPECT_TRUE(broken.employeeNames().isEmpty());
    EXPECT_TRUE(broken.showAnyone());
    // The failure must end the busy state too, or the screen would keep waiting after its alert.
    EXPECT_FALSE(broken.isBusy());
}

} // namespace
} // namespace kv::test
