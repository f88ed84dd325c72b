/*
 * Checks how a push payload or a widget link becomes a module to open, and which row or tab inside
 * it. A payload map goes through DeepLinkingManager, which asks the session what is enabled and
 * yields a DeepLinkingTransitionCoordinator holding module, kind and optional ids. That target is
 * then tested alone, through AppShellEnvironment, and through the two functions that turn it into
 * a message for a module already open. LinkSession plays the store being asked, and
 * RecordingShellSession keeps the messages that come out at the far end.
 */
#include "shell/appmanager/kvappmanager.h"
#include "shell/deeplinking/deeplinkingmanager.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/deeplinking/modulefrontdeeplinks.h"
#include "shell/environment/appshellenvironment.h"
#include "shell/environment/appshellsession.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// A session whose module list and client permissions the test sets.
struct LinkSession {
    // When false, module questions are answered with "unknown" and the modules set is not
    // consulted. The rosterAlerts answer does not depend on it.
    bool cached = true;
    std::set<AppModule> modules;
    bool rosterAlerts = false;

    // The router ends up holding a reference to this object, so the LinkSession must outlive it.
    // Changing a field later changes the router's next answer.
    DeepLinkingManager router() { return DeepLinkingManager(std::make_shared<Reads>(*this)); }

    // The router reads this session at each call.
    class Reads final : public DeepLinkingEnvironment {
    public:
        explicit Reads(const LinkSession &session) : s(session) {}
        std::optional<bool> isModuleEnabled(AppModule module) override
        {
            // An empty optional differs from false: it says that no module list is known, not that
            // the module is switched off.
            if (!s.cached)
                return std::nullopt;
            return s.modules.contains(module);
        }
        bool hasRosterAlertPermission() override { return s.rosterAlerts; }

    private:
        const LinkSession &s;
    };
};

// A signed-out shell session that records the module links handed to it.
class RecordingShellSession final : public AppShellSession {
public:
    std::shared_ptr<KVAppManager> appManager() override { return nullptr; }
    std::optional<QString> clientName() override { return std::nullopt; }
    int additionalClientCount() override { return 0; }
    QString clientIdString() override { return {}; }
    QString userName() override { return {}; }
    qint64 clientId() override { return 0; }
    std::optional<QString> authToken() override { return std::nullopt; }
    bool isSSOUser() override { return false; }
    // The co_return makes this a coroutine that finishes without switching anything.
    QCoro::Task<void> switchStore(StoreId) override { co_return; }
    void purgeAllModuleData() override {}
    bool isReachable() override { return true; }
    void whenReachable(QObject *, std::function<void()>) override {}
    void showShiftRatings(bool) override {}
    // Keeps the links in the order of delivery, which the delivery test compares along with their
    // number.
    void deliverModuleDeepLink(const ModuleFrontDeepLink &link) override { delivered.append(link); }
    bool isDeepLinkWaitingForMenu() override { return false; }
    void showLaunchPopUps(bool, bool, std::function<void(std::unique_ptr<PopUpViewController>)>) override {}
    bool isConsentRequired() override { return false; }
    void setConsentRequired(bool) override {}

    QList<ModuleFrontDeepLink> delivered;
};

struct KindRoute {
    QString kind;
    AppModule module;
};

// Every kind, routed for a store that enables 11, 42 and 44 and holds client permission 800.
const std::vector<KindRoute> fullStoreRoutes = {
    {u"TaskList_Overdue"_s, AppModule::taskList},
    {u"TaskList_Out_Of_Tolerance"_s, AppModule::taskList},
    {u"Follow_Up_Assigned"_s, AppModule::taskList},
    {u"Follow_Up_Overdue"_s, AppModule::taskList},
    {u"StaffJournal_Created"_s, AppModule::storeLogs},
    {u"StaffJournal_Replied"_s, AppModule::storeLogs},
    {u"DailyLog_Created"_s, AppModule::storeLogs},
    {u"DailyLog_Replied"_s, AppModule::storeLogs},
    {u"ToDo_Assigned"_s, AppModule::toDo},
    {u"ToDo_Overdue"_s, AppModule::toDo},
    {u"ToDo_Reminder"_s, AppModule::toDo},
    {u"TimeOff_Approved"_s, AppModule::timeOffAndRequests},
    {u"TimeOff_Denied"_s, AppModule::timeOffAndRequests},
    {u"Open_PTO_Request"_s, AppModule::timeOffAndRequests},
    {u"TimeOff_Created"_s, AppModule::approvalsV1},
    {u"New_Message"_s, AppModule::messaging},
    {u"Late_Clock_Out"_s, AppModule::roster},
    {u"Late_Clock_In"_s, AppModule::roster},
    {u"Overtime"_s, AppModule::roster},
    {u"Schedule_Modified"_s, AppModule::myScheduleNewUI},
    {u"Schedule_Posted"_s, AppModule::myScheduleNewUI},
    {u"Schedule_Deleted"_s, AppModule::myScheduleNewUI},
    {u"ShiftRating"_s, AppModule::notDefined},
    {u"LaborVarianceThreshold"_s, AppModule::intraDayTools},
    {u"SalesVarianceThreshold"_s, AppModule::intraDayTools},
    {u"AvailableReleaseShiftMessage"_s, AppModule::myScheduleNewUI},
    {u"AvailableDirectReleaseShift"_s, AppModule::myScheduleNewUI},
    {u"AvailableAutomatedShiftMessage"_s, AppModule::myScheduleNewUI},
    {u"AvailableBulkOffersShiftMessage"_s, AppModule::myScheduleNewUI},
    {u"ModuleNOTDefined"_s, AppModule::notDefined},
};

TEST(DeepLinkingManager, EveryKindFromAPushAndFromAWidgetLinkOpensItsModuleAndRow)
{
    LinkSession store;
    store.modules = {AppModule::myScheduleV1, AppModule::myScheduleNewUI, AppModule::approvalsV1};
    store.rosterAlerts = true;
    const DeepLinkingManager router = store.router();

    // Guards the indexing below, which walks both lists with one index. A kind declared without a
    // row in the table stops the test here.
    ASSERT_EQ(fullStoreRoutes.size(), allDeepLinkingModules().size());
    for (std::size_t i = 0; i < fullStoreRoutes.size(); ++i) {
        const KindRoute &route = fullStoreRoutes.at(i);
        SCOPED_TRACE(route.kind.toStdString());
        const DeepLinkingModule kind = allDeepLinkingModules().at(i);
        // Together with the next check this proves the round trip: kind to text and the same text
        // back to the same kind.
        EXPECT_EQ(deepLinkingModuleRawValue(kind), route.kind) << "the table follows the declaration order";
        EXPECT_EQ(deepLinkingModuleFromRawValue(route.kind), kind);

        // A push names the object as a number and the detail as a text, as the server sends them.
        const QVariantMap push{{u"action_type"_s, route.kind}, {u"long_action_id"_s, 9000000001.0},
            {u"secondary_action_id"_s, u"7"_s}, {u"action_id"_s, 5}};
        EXPECT_EQ(router.moduleIdFrom(push), route.module);
        const auto target = router.transitionCoordinator(push);
        // A kind without a module gives no target at all, not a target that carries notDefined.
        // ShiftRating is such a kind even in this fully enabled store.
        if (route.module == AppModule::notDefined) {
            EXPECT_FALSE(target);
        } else {
            ASSERT_TRUE(target);
            // The number 9000000001.0 becomes a whole 64-bit id, and it is too large for 32 bits,
            // so a narrower conversion would show. The text "7" becomes the number 7.0. The
            // action_id of 5 appears nowhere in the expected target.
            EXPECT_EQ(*target, DeepLinkingTransitionCoordinator(route.module, kind, 9000000001, 7.0));
        }

        // The widget's link carries only the kind.
        const QUrl link(u"kelvaro://deepLinking?action_type="_s + route.kind);
        const auto payload = DeepLinkingManager::parseWidgetOpenURL(link);
        ASSERT_TRUE(payload);
        EXPECT_EQ(*payload, (QVariantMap{{u"action_type"_s, route.kind}}));
        EXPECT_EQ(router.moduleIdFrom(payload), route.module);
        const auto linkTarget = router.transitionCoordinator(payload);
        EXPECT_EQ(linkTarget.has_value(), route.module != AppModule::notDefined);
        if (linkTarget) {
            // Ids missing from the link must stay empty. A zero in their place would look like a
            // real object to the code that opens the row.
            EXPECT_FALSE(linkTarget->objectId);
            EXPECT_FALSE(linkTarget->detailObjectId);
        }
    }
}

TEST(DeepLinkingManager, SessionDecidesScheduleApprovalsAndRosterRoutes)
{
    struct Case {
        const char *name;
        bool cached;
        std::set<AppModule> modules;
        bool rosterAlerts;
        AppModule schedule;
        AppModule approvals;
        AppModule roster;
    };
    // With both schedules enabled the new one wins, and with neither the route falls back to
    // mySchedule. Approvals go to approvalsV1 only when that module is listed. In the last row
    // myScheduleNewUI is in the set, but cached is false, so the router cannot learn of it and
    // takes the same fallbacks as for an empty list.
    const std::vector<Case> cases = {
        {"new and v1 schedule", true, {AppModule::myScheduleV1, AppModule::myScheduleNewUI}, true,
            AppModule::myScheduleNewUI, AppModule::approvals, AppModule::roster},
        {"v1 schedule only", true, {AppModule::myScheduleV1, AppModule::approvalsV1}, false, AppModule::myScheduleV1,
            AppModule::approvalsV1, AppModule::notDefined},
        {"no schedule module", true, {}, false, AppModule::mySchedule, AppModule::approvals, AppModule::notDefined},
        {"no cached session", false, {AppModule::myScheduleNewUI}, false, AppModule::mySchedule, AppModule::approvals,
            AppModule::notDefined},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Aggregate initialisation fills the members in declaration order, so reordering the
        // fields of LinkSession changes what these three values mean.
        LinkSession store{c.cached, c.modules, c.rosterAlerts};
        const DeepLinkingManager router = store.router();
        // One kind stands for each decision that depends on the session: this one for the
        // schedule, TimeOff_Created for approvals, and Overtime for the roster, which needs the
        // alert permission and not a listed module.
        EXPECT_EQ(
            router.moduleIdFrom(QVariantMap{{u"action_type"_s, u"AvailableBulkOffersShiftMessage"_s}}), c.schedule);
        EXPECT_EQ(router.moduleIdFrom(QVariantMap{{u"action_type"_s, u"TimeOff_Created"_s}}), c.approvals);
        const QVariantMap overtime{{u"action_type"_s, u"Overtime"_s}, {u"long_action_id"_s, 3}};
        EXPECT_EQ(router.moduleIdFrom(overtime), c.roster);
        // The module and the target must agree: without the permission the id 3 in the payload is
        // not enough to produce a target.
        EXPECT_EQ(router.transitionCoordinator(overtime).has_value(), c.roster != AppModule::notDefined);
    }
}

TEST(DeepLinkingManager, MalformedPayloadsRouteNowhereAndMalformedIdsAreLeftOut)
{
    LinkSession store;
    store.modules = {AppModule::myScheduleV1, AppModule::myScheduleNewUI};
    const DeepLinkingManager router = store.router();

    // Payloads that open nothing.
    const std::vector<std::optional<QVariantMap>> nowhere = {
        std::nullopt,
        QVariantMap{},
        QVariantMap{{u"long_action_id"_s, 4}},
        QVariantMap{{u"action_type"_s, QVariant::fromValue(nullptr)}},
        QVariantMap{{u"action_type"_s, 17}},
        QVariantMap{{u"action_type"_s, QVariantList{u"New_Message"_s}}},
        QVariantMap{{u"action_type"_s, u"new_message"_s}},
        QVariantMap{{u"action_type"_s, u"New_Message "_s}},
        QVariantMap{{u"action_type"_s, u""_s}},
    };
    // The action type has to be a text and match exactly. A number or a list holding a valid name
    // is refused, and so are "new_message" in the wrong case and "New_Message " with a trailing
    // blank, since nothing is trimmed or folded.
    for (const auto &payload : nowhere) {
        EXPECT_EQ(router.moduleIdFrom(payload), AppModule::notDefined);
        EXPECT_FALSE(router.transitionCoordinator(payload));
    }
    // An unknown name maps to a kind of its own, so callers get a value to compare and no error to
    // handle.
    EXPECT_EQ(deepLinkingModuleFromRawValue(u"Something_New"_s), DeepLinkingModule::moduleNotDefined);

    struct Ids {
        const char *name;
        QVariant object;
        QVariant detail;
        std::optional<std::int64_t> objectId;
        std::optional<double> detailId;
    };
    // A text id must be a number from its first to its last character, so " 12" and "12a" both
    // fail. The object id is a whole 64-bit number: the lowest value is accepted, while
    // 9223372036854775808 is one above the highest and is dropped, as is 12.5. The detail is a
    // finite double: "-2e1" gives -20.0, but "nan" and "inf" are left out. A bool does not count
    // as a number.
    const std::vector<Ids> ids = {
        {"texts", u"123"_s, u"7.5"_s, 123, 7.5},
        {"numbers", 55, 7, 55, 7.0},
        {"signed texts", u"-9223372036854775808"_s, u"-2e1"_s, std::numeric_limits<std::int64_t>::min(), -20.0},
        {"junk after digits", u"12a"_s, u"7x"_s, std::nullopt, std::nullopt},
        {"leading blank", u" 12"_s, u" 7"_s, std::nullopt, std::nullopt},
        {"empty texts", u""_s, u""_s, std::nullopt, std::nullopt},
        {"64-bit overflow", u"9223372036854775808"_s, u"nan"_s, std::nullopt, std::nullopt},
        {"fractional object id", 12.5, u"inf"_s, std::nullopt, std::nullopt},
        {"other kinds", QVariantList{1}, true, std::nullopt, std::nullopt},
        {"absent", QVariant(), QVariant(), std::nullopt, std::nullopt},
    };
    for (const Ids &c : ids) {
        SCOPED_TRACE(c.name);
        // This kind opens storeLogs although the store above does not list that module, so only
        // the ids can vary the result.
        QVariantMap payload{{u"action_type"_s, u"DailyLog_Replied"_s}};
        // An invalid QVariant in the table stands for a missing key, so the key is left out of the
        // map and not inserted with a null value.
        if (c.object.isValid())
            payload.insert(u"long_action_id"_s, c.object);
        if (c.detail.isValid())
            payload.insert(u"secondary_action_id"_s, c.detail);
        const auto target = router.transitionCoordinator(payload);
        ASSERT_TRUE(target) << "a malformed id leaves the id out, not the link";
        EXPECT_EQ(target->moduleID, AppModule::storeLogs);
        // Compares optionals, so an expected empty id is met only by an empty id, not by zero.
        EXPECT_EQ(target->objectId, c.objectId);
        EXPECT_EQ(target->detailObjectId, c.detailId);
    }
}

TEST(DeepLinkingManager, WidgetLinksNeedTheSchemeHostAndAFirstActionType)
{
    // The action type must be the first query item: "foo=1&action_type=..." is refused, while
    // further items after it do no harm. QUrl stores host names in lower case, so the parser
    // cannot rely on finding the capital L of "deepLinking" in the parsed host.
    const std::vector<std::pair<QString, bool>> links = {
        {u"kelvaro://deepLinking?action_type=Schedule_Modified"_s, true},
        {u"kelvaro://deepLinking?action_type=Schedule_Modified&long_action_id=4"_s, true},
        {u"kelvaro://deepLinking?foo=1&action_type=Schedule_Modified"_s, false},
        {u"kelvaro://deepLinking"_s, false},
        {u"kelvaro://other?action_type=Schedule_Modified"_s, false},
        {u"https://deepLinking?action_type=Schedule_Modified"_s, false},
        {u"not a url at all"_s, false},
    };
    for (const auto &[text, routes] : links) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DeepLinkingManager::parseWidgetOpenURL(QUrl(text)).has_value(), routes);
    }
}

TEST(DeepLinkingTransitionCoordinator, TabsAndToDoRows)
{
    const DeepLinkingTransitionCoordinator journal(
        AppModule::storeLogs, DeepLinkingModule::staffJournalReplied, 1, 2.0);
    EXPECT_EQ(journal.storeLogsLinkingTab(), KVQTLListType::staffJournal);
    EXPECT_EQ(journal.copy(), journal);
    // Checked on its own, so that the result does not hang on which fields the equality operator
    // compares.
    EXPECT_EQ(journal.copy().detailObjectId, 2.0);
    EXPECT_EQ(DeepLinkingTransitionCoordinator(AppModule::storeLogs, DeepLinkingModule::dailyLogCreated, 1)
                  .storeLogsLinkingTab(),
        KVQTLListType::dailyLog);
    EXPECT_EQ(DeepLinkingTransitionCoordinator(AppModule::taskList, DeepLinkingModule::followUpOverdue, 1)
                  .taskListLinkingTab(),
        TLModuleTab::followUps);
    EXPECT_EQ(DeepLinkingTransitionCoordinator(AppModule::taskList, DeepLinkingModule::taskListOverdue, 1)
                  .taskListLinkingTab(),
        TLModuleTab::taskLists);

    const std::vector<std::vector<std::int64_t>> sections = {{3, 4}, {8, 9, 4}};
    const DeepLinkingTransitionCoordinator toDo(AppModule::toDo, DeepLinkingModule::toDoAssigned, 9);
    // The path is row first, then section: 9 is at index 1 of the second list, giving {1, 1}. The
    // second argument limits how many sections are searched.
    EXPECT_EQ(toDo.indexPath(sections, 2), (DeepLinkIndexPath{1, 1}));
    EXPECT_EQ(toDo.indexPath(sections, 9), (DeepLinkIndexPath{1, 1})) << "sections past the end are not read";
    // Only the first section, {3, 4}, is searched, so 9 is not found although a later section
    // holds it.
    EXPECT_EQ(toDo.indexPath(sections, 1), std::nullopt);
    // The id 4 occurs in both sections, and the first match wins: row 1 of section 0, hence {1,
    // 0}, and not row 2 of section 1.
    EXPECT_EQ(
        DeepLinkingTransitionCoordinator(AppModule::toDo, DeepLinkingModule::toDoAssigned, 4).indexPath(sections, 2),
        (DeepLinkIndexPath{1, 0}));
    EXPECT_EQ(DeepLinkingTransitionCoordinator(AppModule::taskList, DeepLinkingModule::toDoAssigned, 9)
                  .indexPath(sections, 2),
        std::nullopt);
    EXPECT_EQ(DeepLinkingTransitionCoordinator(AppModule::toDo, DeepLinkingModule::toDoAssigned, std::nullopt)
                  .indexPath(sections, 2),
        std::nullopt);
}

TEST(AppShellEnvironmentDeepLinks, TheSideMenuGetsTheRoutersModuleAndTarget)
{
    // Declared before env, because the router given to env reads this store by reference and
    // locals are destroyed in reverse order.
    LinkSession store;
    store.modules = {AppModule::myScheduleV1};
    AppShellEnvironment env(std::make_shared<RecordingShellSession>());
    const QVariantMap push{{u"action_type"_s, u"Schedule_Posted"_s}, {u"long_action_id"_s, u"123"_s}};
    // Asked before a router is set: the number returned stands for no module, and the target is an
    // invalid QVariant, so callers need no check for a missing router.
    EXPECT_EQ(env.moduleIdForDeepLink(push), 99999) << "without a router nothing routes";
    EXPECT_FALSE(env.transitionCoordinator(push).isValid());

    env.setDeepLinkingManager(std::make_shared<const DeepLinkingManager>(store.router()));
    EXPECT_EQ(env.moduleIdForDeepLink(push), 11);
    const QVariant target = env.transitionCoordinator(push);
    // QVariant::value() returns a default-constructed object when the type does not fit, so the
    // conversion is checked before the value is compared.
    ASSERT_TRUE(target.canConvert<DeepLinkingTransitionCoordinator>());
    EXPECT_EQ(target.value<DeepLinkingTransitionCoordinator>(),
        DeepLinkingTransitionCoordinator(AppModule::myScheduleV1, DeepLinkingModule::schedulePosted, 123));
    EXPECT_FALSE(env.transitionCoordinator({{u"action_type"_s, u"ShiftRating"_s}}).isValid());
}

// What a link asks of the module already open in the front.
struct FrontLinkCase {
    const char *name;
    DeepLinkingTransitionCoordinator link;
    // What the schedule function must return for the link; the next field holds the same for
    // approvals. An empty {} in the table is a default-constructed message, the one for a link
    // that asks nothing of that module.
    ModuleFrontDeepLink schedule;
    ModuleFrontDeepLink approvals;
};

// The defaults describe a message with no change number, object or week, so a table row spells out
// only what its link should add.
ModuleFrontDeepLink frontLink(ModuleFrontDeepLink::Effect effect, double shiftChanged = 0,
    std::optional<std::int64_t> objectId = std::nullopt, std::optional<double> startWeek = std::nullopt)
{
    return ModuleFrontDeepLink{effect, shiftChanged, objectId, startWeek};
}

class ModuleFrontLinks : public testing::TestWithParam<FrontLinkCase> {};

TEST_P(ModuleFrontLinks, ReachTheOpenModule)
{
    // Both functions get the same link, so a row also proves that the module not addressed stays
    // quiet.
    EXPECT_EQ(routeDeepLinkForMySchedule(GetParam().link), GetParam().schedule);
    EXPECT_EQ(routeDeepLinkForApprovals(GetParam().link), GetParam().approvals);
}

using Effect = ModuleFrontDeepLink::Effect;
using Link = DeepLinkingTransitionCoordinator;

// A posted or modified schedule carries its id as the change number: 77 arrives in shiftChanged,
// not in objectId, and a missing id becomes 0. A released shift keeps 5120 as the object id, and
// its detail, when present, becomes the start week. The module matters as much as the kind:
// availableDirectReleaseShift has an effect for mySchedule but none for myScheduleV1, and
// availableReleaseShiftMessage is the other way round.
INSTANTIATE_TEST_SUITE_P(Table, ModuleFrontLinks,
    testing::Values(FrontLinkCase{"posted_without_id_is_a_change_of_zero",
                        Link(AppModule::myScheduleV1, DeepLinkingModule::schedulePosted, std::nullopt),
                        frontLink(Effect::scheduleShiftChanged), {}},
        FrontLinkCase{"modified_carries_its_id",
            Link(AppModule::myScheduleNewUI, DeepLinkingModule::scheduleModified, 77),
            frontLink(Effect::scheduleShiftChanged, 77), {}},
        FrontLinkCase{"release_without_detail_has_no_week",
            Link(AppModule::myScheduleNewUI, DeepLinkingModule::availableReleaseShiftMessage, 5120),
            frontLink(Effect::scheduleAvailablePickup, 0, 5120), {}},
        FrontLinkCase{"release_with_week",
            Link(AppModule::myScheduleV1, DeepLinkingModule::availableReleaseShiftMessage, 5120, 1.7e9),
            frontLink(Effect::scheduleAvailablePickup, 0, 5120, 1.7e9), {}},
        FrontLinkCase{"direct_release_is_not_for_the_new_design",
            Link(AppModule::myScheduleV1, DeepLinkingModule::availableDirectReleaseShift, 9), {}, {}},
        FrontLinkCase{"release_message_does_nothing_for_the_oldest_screens",
            Link(AppModule::mySchedule, DeepLinkingModule::availableReleaseShiftMessage, 5120), {}, {}},
        FrontLinkCase{"bulk_offers_tell_the_oldest_screens",
            Link(AppModule::mySchedule, DeepLinkingModule::availableBulkOffersShiftMessage, std::nullopt),
            frontLink(Effect::scheduleChangedNotice), {}},
        FrontLinkCase{"direct_release_needs_an_id",
            Link(AppModule::mySchedule, DeepLinkingModule::availableDirectReleaseShift, std::nullopt), {}, {}},
        FrontLinkCase{"direct_release_with_id",
            Link(AppModule::mySchedule, DeepLinkingModule::availableDirectReleaseShift, 31),
            frontLink(Effect::directReleaseNotice, 0, 31), {}},
        FrontLinkCase{"time_off_for_the_newer_approvals",
            Link(AppModule::approvalsV1, DeepLinkingModule::timeOffCreated, 604), {},
            frontLink(Effect::approvalsTimeOffCreated, 0, 604)},
        FrontLinkCase{"time_off_for_the_older_approvals_is_not_handled_here",
            Link(AppModule::approvals, DeepLinkingModule::timeOffCreated, 604), {}, {}},
        FrontLinkCase{"time_off_without_id",
            Link(AppModule::approvalsV1, DeepLinkingModule::timeOffCreated, std::nullopt), {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ModuleFrontLinkDelivery, TheShellHandsOnlyRoutedLinksToTheApp)
{
    auto session = std::make_shared<RecordingShellSession>();
    // A reference into the session that env shares, so it shows each delivery as it happens.
    const QList<ModuleFrontDeepLink> &delivered = session->delivered;
    AppShellEnvironment env(session);

    env.handleDeepLinksForMySchedule(
        nullptr, QVariant::fromValue(Link(AppModule::myScheduleV1, DeepLinkingModule::scheduleDeleted, 3)));
    // A target for another module yields no effect from the schedule function, and the shell must
    // drop it before it reaches the session.
    env.handleDeepLinksForMySchedule(
        nullptr, QVariant::fromValue(Link(AppModule::roster, DeepLinkingModule::scheduleDeleted, 3)));
    // The argument is an untyped QVariant, so one that holds no link has to be ignored as well.
    env.handleDeepLinksForMySchedule(nullptr, QVariant(u"not a link"_s));
    env.handleDeepLinksForApprovals(
        nullptr, QVariant::fromValue(Link(AppModule::approvalsV1, DeepLinkingModule::timeOffCreated, 8)));
    // Four calls leave two messages, in call order: the deleted schedule with its id 3 as the
    // change number, and the time-off request with 8 as its object id.
    EXPECT_EQ(delivered,
        (QList<ModuleFrontDeepLink>{
            frontLink(Effect::scheduleShiftChanged, 3), frontLink(Effect::approvalsTimeOffCreated, 0, 8)}));
}

} // namespace
} // namespace kv
