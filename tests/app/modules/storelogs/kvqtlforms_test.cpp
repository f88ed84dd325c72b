// The entry forms' rules: the module cascade (first subject and issue, priority back to "Low"), the
// Save gate (a module, and a message written after the last choice that left a row empty), and the
// 4000-character limit of the message.

#include "storelogs/kvqtldailylogform.h"
#include "storelogs/kvqtlstaffjournalform.h"

#include "support/scopeddevicezone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kv {
namespace {

using test::ScopedDeviceZone;

// The tests build each form from a small in-memory setup, call its choose methods with row
// numbers, and read back the entry the form holds. Writing the message and choosing a row both
// feed canSave, so the order of those calls is part of what is tested. entryToSend then gives the
// entry with the author filled in, and forEdit starts from an existing entry and yields a form
// only when that entry fits the setup. The setups keep row numbers, ids and ordinals apart, so a
// value taken from the wrong one fails a check.
Instant instantAt(const QDateTime &moment)
{
    // Milliseconds since the epoch do not depend on the zone a QDateTime carries, so moments
    // written in UTC stay the same while a test changes the device zone.
    return Instant::fromMilliseconds(double(moment.toMSecsSinceEpoch()));
}

// Two modules that differ where the cascade matters: row 0 has two subjects and an issue, row 1
// has an issue but no subject. Changing the lists changes the meaning of the row numbers in the
// tests below.
older::DailyLogSetupDTO formsTestSetup()
{
    older::DailyLogSetupDTO setup;
    older::DailyLogModuleDTO operations;
    operations.setupId = 11;
    operations.name = QStringLiteral("Operations");
    // A second subject lets a test move off the default row, so a later reset can be told from a
    // value that was there all along.
    operations.subjects = {{101, QStringLiteral("Cleaning")}, {102, QStringLiteral("Deliveries")}};
    operations.issues = {{201, QStringLiteral("Spill")}};
    older::DailyLogModuleDTO safety;
    safety.setupId = 12;
    safety.name = QStringLiteral("Safety");
    safety.issues = {{202, QStringLiteral("Injury")}};
    // The order here is the row order chooseModule takes: 0 is id 11, 1 is id 12.
    setup.modules = {operations, safety};
    return setup;
}

TEST(KVQTLDailyLogForm, AModuleBringsItsFirstSubjectAndIssueAndResetsThePriority)
{
    KVQTLDailyLogForm form(formsTestSetup(), Instant::fromSecondsSince1970(1000));
    EXPECT_FALSE(form.moduleChosen());
    EXPECT_EQ(form.moduleNames(), (QStringList{QStringLiteral("Operations"), QStringLiteral("Safety")}));
    form.chooseModule(0);
    // Subject and priority leave their defaults first; otherwise the module change below would
    // have nothing to reset.
    form.chooseSubject(1);
    form.choosePriority(3);
    EXPECT_EQ(form.entry().subject, QStringLiteral("Deliveries"));
    EXPECT_EQ(form.entry().priorityType, 3U);

    form.chooseModule(1);
    EXPECT_EQ(form.entry().module, QStringLiteral("Safety"));
    EXPECT_EQ(form.entry().moduleId, 12);
    // The subject must become empty, not keep "Deliveries" from the module before.
    EXPECT_FALSE(form.entry().subject) << "the new module has no subjects";
    EXPECT_EQ(form.entry().issue, QStringLiteral("Injury"));
    EXPECT_EQ(form.entry().priorityType, 0U);
    EXPECT_EQ(form.entry().priority, QStringLiteral("Low"));
    // The log date comes from the constructor's Instant, and neither choosing a module nor the
    // reset touches it.
    EXPECT_EQ(form.entry().logDate, Instant::fromSecondsSince1970(1000));
}

// One run of the gate: the module is chosen, the message written, then a module possibly chosen
// again. The fields follow that order except canSave, which is the state expected at the end.
struct FormsSaveCase {
    const char *name;
    int module; ///< -1: none chosen
    QString message;
    bool canSave;
    /** The module is chosen again after the message was written. */
    int moduleAfter = -1;
};

class KVQTLDailyLogFormSave : public testing::TestWithParam<FormsSaveCase> {};

TEST_P(KVQTLDailyLogFormSave, Gate)
{
    KVQTLDailyLogForm form(formsTestSetup(), Instant::fromSecondsSince1970(1000));
    // A negative row stands for leaving the step out, so the form sees no call at all instead of a
    // call with -1.
    if (GetParam().module >= 0)
        form.chooseModule(GetParam().module);
    // The text goes in untrimmed: three spaces count as a message and open the gate, while a null
    // string does not.
    form.setMessage(GetParam().message);
    if (GetParam().moduleAfter >= 0)
        form.chooseModule(GetParam().moduleAfter);
    // Example: row 0, "Floor wet", then row 1 gives false although a module and a message are both
    // present. Row 1, the message, then row 0 gives true, because the last choice filled both
    // subject and issue.
    EXPECT_EQ(form.canSave(), GetParam().canSave);
}

// The message is the gate: a module without subjects holds Save off until the message is written again, and
// the entry then goes without a subject.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLDailyLogFormSave,
    testing::Values(FormsSaveCase{"complete", 0, QStringLiteral("Floor wet"), true},
        FormsSaveCase{"noMessage", 0, QString(), false}, FormsSaveCase{"onlySpaces", 0, QStringLiteral("   "), true},
        FormsSaveCase{"noModule", -1, QStringLiteral("Floor wet"), false},
        FormsSaveCase{"messageAfterModuleWithoutSubjects", 1, QStringLiteral("Floor wet"), true},
        FormsSaveCase{"moduleWithoutSubjectsAfterMessage", 0, QStringLiteral("Floor wet"), false, 1},
        FormsSaveCase{"moduleWithSubjectsAfterMessage", 1, QStringLiteral("Floor wet"), true, 0}),
    [](const testing::TestParamInfo<FormsSaveCase> &info) { return std::string(info.param.name); });

TEST(KVQTLDailyLogForm, TheMessageStopsAt4000Characters)
{
    // The arguments work as the length held, the characters replaced and the characters put in:
    // 3990 - 0 + 10 = 4000 still fits, while 11 makes 4001.
    EXPECT_TRUE(KVQTLDailyLogForm::acceptsEdit(3990, 0, 10));
    EXPECT_FALSE(KVQTLDailyLogForm::acceptsEdit(3990, 0, 11));
    // A full message can still be edited as long as the replacement is no longer than what it
    // replaces: 4000 - 5 + 5 = 4000.
    EXPECT_TRUE(KVQTLDailyLogForm::acceptsEdit(4000, 5, 5));
    EXPECT_FALSE(KVQTLDailyLogForm::acceptsEdit(0, 0, 4001)) << "a paste beyond the limit is refused whole";

    KVQTLDailyLogForm form(formsTestSetup(), Instant::fromSecondsSince1970(1000));
    form.chooseModule(0);
    EXPECT_TRUE(form.setMessage(QString(4000, QLatin1Char('a'))));
    // A refused message returns false and leaves the held one in place, so the form can still be
    // saved afterwards.
    EXPECT_FALSE(form.setMessage(QString(4001, QLatin1Char('b'))));
    EXPECT_EQ(form.entry().message->size(), 4000);
    EXPECT_TRUE(form.canSave());
    // The author is not part of the form's state; it is given when the entry is sent.
    const auto sent = form.entryToSend(QStringLiteral("Maria Alvarez"));
    EXPECT_EQ(sent.author, QStringLiteral("Maria Alvarez"));
    EXPECT_EQ(sent.showOnRoster, false);
}

// An entry to edit, with each key optional, so a case can offer an id alone, a name alone, or an
// id that contradicts the name.
struct FormsDailyEditCase {
    const char *name;
    std::optional<std::int64_t> moduleId;
    std::optional<QString> module;
    std::optional<std::int64_t> subjectId;
    std::optional<QString> subject;
    std::optional<QString> issue;
    bool matches;
};

class KVQTLDailyLogFormEdit : public testing::TestWithParam<FormsDailyEditCase> {};

// An edit matches the entry's module, subject and issue by id, else by name; any of the three missing from
// the setup leaves nothing to edit. A matched entry keeps its dates and can be saved at once.
TEST_P(KVQTLDailyLogFormEdit, MatchesTheSetup)
{
    const FormsDailyEditCase &c = GetParam();
    older::DailyLogEntryDTO entry;
    entry.logId = 1706;
    entry.logDate = Instant::fromSecondsSince1970(5000);
    entry.createDate = Instant::fromSecondsSince1970(4000);
    entry.moduleId = c.moduleId;
    entry.module = c.module;
    entry.subjectId = c.subjectId;
    entry.subject = c.subject;
    // The issue is given by name and its id is left unset, so the 201 expected below must have
    // been looked up in the setup.
    entry.issue = c.issue;
    entry.message = QStringLiteral("Wet mat");
    const auto form = KVQTLDailyLogForm::forEdit(formsTestSetup(), entry);
    ASSERT_EQ(form.has_value(), c.matches);
    // Cases expected not to match end here; the checks below dereference the optional, which must
    // hold a form.
    if (!form)
        return;
    EXPECT_TRUE(form->isEditMode());
    // The message brought along by the entry satisfies the gate without being written again.
    EXPECT_TRUE(form->canSave());
    EXPECT_EQ(form->entry().module, QStringLiteral("Operations"));
    // Every matching case ends on the same rows, whichever key found them. The stale ids 99 and
    // 999 are therefore replaced by 11 and 102, not passed through.
    EXPECT_EQ(form->entry().moduleId, 11);
    EXPECT_EQ(form->entry().subjectId, 102);
    EXPECT_EQ(form->entry().issueId, 201);
    const auto sent = form->entryToSend(QStringLiteral("Maria Alvarez"));
    // The two dates differ, so a swap of creation and log date would show.
    EXPECT_EQ(sent.createDate, Instant::fromSecondsSince1970(4000));
    EXPECT_EQ(sent.logDate, Instant::fromSecondsSince1970(5000));
    EXPECT_EQ(sent.logId, 1706);
}

// In the last two cases the subject id 102 exists in the setup, yet they fail: 13 and "Bakery"
// find no module, and module 12 does not own that subject. A subject is looked up inside the
// matched module, not across the whole setup.
INSTANTIATE_TEST_SUITE_P(Cases, KVQTLDailyLogFormEdit,
    testing::Values(FormsDailyEditCase{"ByIds", 11, std::nullopt, 102, std::nullopt, QStringLiteral("Spill"), true},
        FormsDailyEditCase{"ByNames", std::nullopt, QStringLiteral("Operations"), std::nullopt,
            QStringLiteral("Deliveries"), QStringLiteral("Spill"), true},
        FormsDailyEditCase{"AStaleIdFallsBackToTheName", 99, QStringLiteral("Operations"), 999,
            QStringLiteral("Deliveries"), QStringLiteral("Spill"), true},
        FormsDailyEditCase{"NoIssue", 11, std::nullopt, 102, std::nullopt, std::nullopt, false},
        FormsDailyEditCase{
            "UnknownModule", 13, QStringLiteral("Bakery"), 102, std::nullopt, QStringLiteral("Spill"), false},
        FormsDailyEditCase{
            "SubjectOfAnotherModule", 12, std::nullopt, 102, std::nullopt, QStringLiteral("Injury"), false}),
    [](const testing::TestParamInfo<FormsDailyEditCase> &info) { return std::string(info.param.name); });

// Type ids (3, 4) differ from their ordinals (1, 2), because new and edited entries send different
// ones. The second type has no topics, which gives the empty row the gate reacts to.
older::StaffJournalSetupDTO formsTestStaffSetup()
{
    older::StaffJournalSetupDTO setup;
    older::TaskListEmployeeDTO eric;
    eric.employeeID = 502;
    eric.firstName = QStringLiteral("Eric");
    eric.lastName = QStringLiteral("Chen");
    eric.active = 1;
    setup.setKvqtlEmployees({eric});
    older::StaffJournalTypeDTO sick;
    sick.typeId = 3;
    sick.ordinal = 1;
    sick.name = QStringLiteral("Sick Day");
    sick.topics = {{31, QStringLiteral("Sick Day"), false}};
    sick.actions = {{41, QStringLiteral("Sent Home"), false}};
    older::StaffJournalTypeDTO kudos;
    kudos.typeId = 4;
    kudos.ordinal = 2;
    kudos.name = QStringLiteral("Kudos");
    kudos.actions = {{42, QStringLiteral("Called"), false}};
    setup.types = {sick, kudos};
    return setup;
}

TEST(KVQTLStaffJournalForm, ATypeBringsItsFirstTopicAndActionAndANewEntryItsId)
{
    KVQTLStaffJournalForm form(formsTestStaffSetup(), Instant::fromSecondsSince1970(1000));
    form.chooseEmployee(0);
    EXPECT_EQ(form.entry().employeeId, 502);
    form.chooseType(0);
    form.choosePriority(2);
    EXPECT_EQ(form.entry().evaluationOrdinal, 3) << "a new entry sends the type's id, not its ordinal";
    // Topic ordinal and topic id both take the topic's id, 31.
    EXPECT_EQ(form.entry().topicOrdinal, 31);
    EXPECT_EQ(form.entry().topicId, 31);
    EXPECT_EQ(form.entry().actionOrdinal, 41);
    form.setMessage(QStringLiteral("Went home at 10"));
    EXPECT_TRUE(form.canSave());

    form.chooseType(1);
    EXPECT_EQ(form.entry().evaluationOrdinal, 4);
    EXPECT_FALSE(form.entry().topic) << "the new type has no topics";
    EXPECT_EQ(form.entry().action, QStringLiteral("Called"));
    EXPECT_EQ(form.entry().priorityType, 0U);
    EXPECT_FALSE(form.canSave()) << "no topic: Save waits for the message to be written again";
    form.setMessage(QStringLiteral("Went home at 10"));
    EXPECT_FALSE(form.canSave()) << "the same message is no change";
    // Only a text that differs from the held one reopens the gate after a choice left a row empty.
    form.setMessage(QStringLiteral("Went home at 10:30"));
    EXPECT_TRUE(form.canSave());
    // The entry goes out with its topic still empty. Unlike the daily log form, this one also
    // takes the moment of saving.
    EXPECT_FALSE(form.entryToSend(QStringLiteral("Maria Alvarez"), Instant::fromSecondsSince1970(2000)).topic);
}

TEST(KVQTLStaffJournalForm, AnEditMatchesTheSetupAndBothSendTheDayOfSavingAtNoon)
{
    older::StaffJournalEntryDTO entry;
    entry.logId = 1802;
    entry.logDate = Instant::fromSecondsSince1970(5000);
    entry.createDate = Instant::fromSecondsSince1970(4000);
    entry.employeeId = 502;
    // Type and topic are matched by name here and the action by its number 41, which is the
    // action's id in the setup.
    entry.evaluationType = QStringLiteral("Sick Day");
    entry.topic = QStringLiteral("Sick Day");
    entry.actionOrdinal = 41;
    entry.message = QStringLiteral("Called in sick");
    auto form = KVQTLStaffJournalForm::forEdit(formsTestStaffSetup(), entry);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->canSave());
    // The matched type gives its ordinal 1, where a new entry of the same type carries the id 3.
    EXPECT_EQ(form->entry().evaluationOrdinal, 1);
    EXPECT_EQ(form->entry().topicOrdinal, 31);
    form->chooseEmployee(0); // the employee of an edited entry stays
    form->chooseType(1);
    EXPECT_EQ(form->entry().evaluationOrdinal, 2) << "an edited entry names its new type by the ordinal";
    // Saved at 08:30 on a device in Tokyo: created that day at noon there, whatever day the entry is for.
    const ScopedDeviceZone tokyo(QStringLiteral("Asia/Tokyo"));
    // 23:30 UTC on March 10 is 08:30 on March 11 in Tokyo, nine hours ahead. Noon there is 03:00
    // UTC on March 11, so taking the day in UTC would give the wrong date.
    const Instant saving = instantAt(QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::UTC));
    const Instant noonInTokyo = instantAt(QDateTime(QDate(2026, 3, 11), QTime(3, 0), Qt::UTC));
    const auto sent = form->entryToSend(QStringLiteral("Maria Alvarez"), saving);
    EXPECT_EQ(sent.createDate, noonInTokyo) << "an edit sends the day of saving too, not its creation";
    EXPECT_EQ(sent.logId, 1802);

    // The zone override is still in scope, so the new entry is stamped by the same Tokyo day as
    // the edited one.
    KVQTLStaffJournalForm fresh(formsTestStaffSetup(), Instant::fromSecondsSince1970(5000));
    EXPECT_EQ(fresh.entryToSend(QStringLiteral("Maria Alvarez"), saving).createDate, noonInTokyo);
    EXPECT_EQ(fresh.entryToSend(QStringLiteral("Maria Alvarez"), saving).logDate, Instant::fromSecondsSince1970(5000));

    // With the name cleared as well, nothing is left to fall back on once 99 finds no action.
    entry.actionOrdinal = 99;
    entry.action.reset();
    EXPECT_FALSE(KVQTLStaffJournalForm::forEdit(formsTestStaffSetup(), entry)) << "an action the setup lacks";
}

} // namespace
} // namespace kv
