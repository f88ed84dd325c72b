// The dashboard's data: counters read whatever the server writes, the cards a store shows and their
// order, each card's badge and texts, and the one-second staleness.
#include "reports/dashboardcards.h"
#include "reports/dashboardenvironment.h"
#include "reports/dashboardviewmodel.h"

#include "shell/strings/appstringtable.h"

#include <QCoreApplication>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace kv::dashboard {
namespace {

// Turns a set of modules into the yes-or-no predicate dashboardCards asks, so a test picks a
// store's modules without building an environment.
std::function<bool(AppModule)> dashboardEnabled(std::set<AppModule> modules)
{
    // The lambda owns its set, so the predicate stays valid after the caller's set is gone, as
    // with the temporary one in the to-do and events case.
    return [modules = std::move(modules)](AppModule module) { return modules.contains(module); };
}

/** The card texts read the app's English string table. */
class DashboardTexts : public testing::Test {
protected:
    // Member objects are built before this body runs, so the translator is complete when Qt gets
    // its address. Qt refuses to install one unless a QCoreApplication exists.
    DashboardTexts() { QCoreApplication::installTranslator(&strings); }
    // Runs before the table is destroyed, so the application is never left holding a dangling
    // translator for the next test.
    ~DashboardTexts() override { QCoreApplication::removeTranslator(&strings); }

    AppStringTable strings;
};

TEST(DashboardInfoReading, MissingNullNegativeAndOddValuesReadZero)
{
    // One key for each kind of value: a plain number, null, a negative, a number sent as text, a
    // decimal with no fraction and a boolean.
    const QJsonObject object = QJsonDocument::fromJson(
        R"({"TodoToday": 3, "TodoOverdue": null, "FollowUpToday": -2, "MessagesUnread": "4",
            "CalendarEvents": 2.0, "DailyLogUnread": true, "StaffJournalReplyUnread": 5})")
                                   .object();
    const DashboardInfo info = DashboardInfo::fromJson(object);
    EXPECT_EQ(info.todoToday, 3U);
    EXPECT_EQ(info.todoOverdue, 0U);
    EXPECT_EQ(info.followUpToday, 0U) << "a negative count reads 0";
    // A number inside a string is still parsed, so "4" counts as 4.
    EXPECT_EQ(info.messagesUnread, 4U);
    EXPECT_EQ(info.calendarEvents, 2U);
    // A boolean is not a count: true reads 0, not 1.
    EXPECT_EQ(info.dailyLogUnread, 0U);
    EXPECT_EQ(info.staffJournalReplyUnread, 5U);
    EXPECT_EQ(info.tasklistComplete, 0U) << "a missing key reads 0";
}

TEST(DashboardCardList, ByEnabledModulesInOrder)
{
    using T = DashboardCardType;
    const std::set<AppModule> all{
        AppModule::taskList, AppModule::toDo, AppModule::storeLogs, AppModule::messaging, AppModule::eventsCalendar};
    EXPECT_TRUE(dashboardCards(std::nullopt, dashboardEnabled(all)).empty()) << "nothing before the first load";
    // A loaded info with every counter at 0 still shows its cards, since counts do not decide
    // visibility. Five modules give six cards because the task list module brings both task lists
    // and follow-ups.
    EXPECT_EQ(dashboardCards(DashboardInfo{}, dashboardEnabled(all)),
        (std::vector<T>{T::taskLists, T::toDos, T::followUps, T::logs, T::messages, T::events}));
    EXPECT_EQ(dashboardCards(DashboardInfo{}, dashboardEnabled({AppModule::toDo, AppModule::eventsCalendar})),
        (std::vector<T>{T::toDos, T::events}))
        << "without task lists neither their card nor the follow-ups'";
    // Follow-ups have no module of their own. That is why they vanish with the task lists above,
    // and why tapping their card opens the task list module.
    EXPECT_EQ(dashboardCardModule(T::followUps), AppModule::taskList);
    // A number that names no card must map to notDefined, because openCard takes a plain int and
    // can be handed one.
    EXPECT_EQ(dashboardCardModule(DashboardCardType(5)), AppModule::notDefined);
}

TEST_F(DashboardTexts, DueCardsBadgeAndSentences)
{
    struct Case {
        DashboardCardType type;
        DashboardInfo info;
        QString badge;
        bool red;
        QString detail;
        // Differs from red: attention is set as soon as something is due, red only when something
        // is overdue.
        bool attention;
    };
    DashboardInfo todosBoth;
    // The badge adds both counters, 3 + 2 = 5, while the sentence keeps them apart with the
    // overdue part first.
    todosBoth.todoToday = 3;
    todosBoth.todoOverdue = 2;
    DashboardInfo todosToday;
    todosToday.todoToday = 3;
    DashboardInfo followUpsOverdue;
    // With nothing due today the sentence is the overdue part alone, without a comma or a "0 to
    // complete".
    followUpsOverdue.followUpOverdue = 1;
    const Case cases[] = {
        {DashboardCardType::toDos, todosBoth, u"5"_s, true, u"2 overdue!, 3 to complete"_s, true},
        {DashboardCardType::toDos, todosToday, u"3"_s, false, u"3 to complete"_s, true},
        {DashboardCardType::followUps, DashboardInfo{}, QString(), false, u"No Follow Ups due today"_s, false},
        {DashboardCardType::followUps, followUpsOverdue, u"1"_s, true, u"1 overdue!"_s, true},
    };
    for (const Case &c : cases) {
        const DashboardCardTexts texts = dashboardCardTexts(c.type, c.info);
        // Qt treats null and empty strings as equal, so QString() in a case means no badge text,
        // however it was made.
        EXPECT_EQ(texts.badge, c.badge);
        EXPECT_EQ(texts.badgeRed, c.red);
        EXPECT_EQ(texts.detail, c.detail);
        EXPECT_EQ(texts.attention, c.attention);
    }
}

TEST_F(DashboardTexts, CountCards)
{
    DashboardInfo info;
    info.staffJournalReplyUnread = 4;
    DashboardCardTexts logs = dashboardCardTexts(DashboardCardType::logs, info);
    EXPECT_EQ(logs.badge, QString()) << "staff-journal replies are not counted";
    EXPECT_EQ(logs.detail, u"No unread entries"_s);
    EXPECT_FALSE(logs.badgeRed);
    // The 4 replies set above stay in place, so the next badge is 1 + 2 + 3 = 6 and would read 10
    // if they were counted.
    info.dailyLogUnread = 1;
    info.staffJournalUnread = 2;
    info.dailyLogReplyUnread = 3;
    logs = dashboardCardTexts(DashboardCardType::logs, info);
    EXPECT_EQ(logs.badge, u"6"_s);
    EXPECT_EQ(logs.detail, u"6 unread entries"_s);
    info.messagesUnread = 4;
    EXPECT_EQ(dashboardCardTexts(DashboardCardType::messages, info).detail, u"4 unread messages"_s);
    EXPECT_EQ(dashboardCardTexts(DashboardCardType::events, info).detail, u"No events this week"_s);
}

TEST_F(DashboardTexts, TaskListCardMetrics)
{
    DashboardInfo info;
    DashboardCardTexts none = dashboardCardTexts(DashboardCardType::taskLists, info);
    EXPECT_FALSE(none.showsMetrics) << "no lists of the day: the metrics stay hidden";

    // The fraction is complete over complete plus incomplete: 3 / (3 + 1) = 0.75.
    info.tasklistComplete = 3;
    info.tasklistIncomplete = 1;
    DashboardCardTexts plain = dashboardCardTexts(DashboardCardType::taskLists, info);
    EXPECT_TRUE(plain.showsMetrics);
    EXPECT_DOUBLE_EQ(plain.completedFraction, 0.75);
    // Incomplete comes first, then complete.
    EXPECT_EQ(plain.metricCounts, (QStringList{u"1"_s, u"3"_s}));
    EXPECT_FALSE(plain.badgeRed);
    EXPECT_TRUE(plain.metricAttention.isEmpty());

    info.tasklistOverdue = 2;
    DashboardCardTexts overdue = dashboardCardTexts(DashboardCardType::taskLists, info);
    EXPECT_TRUE(overdue.badgeRed);
    // The overdue count is appended as a third entry only when it is above 0, so the first two
    // keep their positions.
    EXPECT_EQ(overdue.metricCounts, (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    // QStringList::value gives an empty string for a missing index, so a short list fails this
    // check instead of stopping the run.
    EXPECT_EQ(overdue.metricDescriptions.value(2), u"2 overdue task lists"_s);
    EXPECT_EQ(overdue.metricAttention, u"2 overdue"_s);
    // The parts are the text before, inside and after the highlight; joined they give the full
    // description. The first is empty because the English line starts with the count.
    EXPECT_EQ(overdue.metricAttentionParts, (QStringList{QString(), u"2 overdue"_s, u" task lists"_s}))
        << "only the overdue count is red, the rest of the line is light";
    EXPECT_TRUE(plain.metricAttentionParts.isEmpty());

    info.tasklistOverdue = 1;
    const DashboardCardTexts one = dashboardCardTexts(DashboardCardType::taskLists, info);
    EXPECT_EQ(one.metricDescriptions.value(2), u"1 overdue task list"_s) << "one list is no lists";
    EXPECT_EQ(one.metricAttention, u"1 overdue"_s);
}

TEST(DashboardStaleness, AfterMoreThanOneSecond)
{
    const Instant loaded = Instant::fromSecondsSince1970(1'000'000);
    // Data that was never loaded counts as stale, whatever the time.
    EXPECT_TRUE(dashboardIsStale(std::nullopt, loaded));
    EXPECT_FALSE(dashboardIsStale(loaded, Instant::fromSecondsSince1970(1'000'001))) << "exactly one second: fresh";
    // One millisecond past the limit is enough.
    EXPECT_TRUE(dashboardIsStale(loaded, Instant::fromSecondsSince1970(1'000'001.001)));
}

// A signed-out dashboard that records the modules it opens and the events it sends.
class RecordingDashboardEnvironment final : public DashboardEnvironment {
public:
    bool isEnabled(AppModule) override { return false; }
    void openModule(AppModule module) override { opened.push_back(module); }
    Instant now() override { return Instant::now(); }
    void logViewed() override {}
    void trackScreen(const QString &) override {}
    void trackEvent(const QString &category, const QString &action, const QString &label) override
    {
        // Joining the three fields lets a single string comparison check category, action and
        // label together.
        events.append(category + u'|' + action + u'|' + label);
    }

    std::vector<AppModule> opened;
    QStringList events;
};

TEST(DashboardCardTap, OpensTheCardsModuleWithItsOwnAnalyticsLabel)
{
    auto env = std::make_shared<RecordingDashboardEnvironment>();
    const std::vector<AppModule> &opened = env->opened;
    const QStringList &events = env->events;
    DashboardViewModel::Dependencies deps;
    // The pointer is copied, not moved, so env keeps the recorder alive and the two references
    // above stay valid.
    deps.environment = env;
    DashboardViewModel model(std::move(deps));
    model.openCard(int(DashboardCardType::followUps));
    model.openCard(int(DashboardCardType::taskLists));
    model.openCard(5); // no card has this type
    // Both cards open the same module, so only the events tell the taps apart. The exact lists
    // also show that the call with 5 opened nothing and sent nothing.
    EXPECT_EQ(opened, (std::vector<AppModule>{AppModule::taskList, AppModule::taskList}));
    EXPECT_EQ(events,
        (QStringList{u"Follow Ups|Follow Ups View|Follow Ups selected"_s,
            u"Task Lists|Daily Task List View|Daily Task List Due Today selected"_s}));
}

} // namespace
} // namespace kv::dashboard
