/*
 * Checks the service that answers a watch's requests, from the week layout it works out alone to
 * replies built from server data. A request is a map whose watchMessageType picks the answer; the
 * fixture passes it to handleWatchMessage and waits, and an empty result means that the watch gets
 * no reply. Behind the service stand a signed-in harness with a test server and an environment
 * whose login and permission flags a test can switch between two requests. The week tests fix the
 * device's clock and read dates in the device's zone, so they do not depend on the day or place of
 * the run.
 */
#include "watch/kvwatchservice.h"
#include "watch/watchsession.h"

#include "app/datacache/datacacheharness.h"

#include "foundation/deviceenvironment.h"
#include "foundation/kvdatetime.h"
#include "models/messagelist.h"
#include "testserver/fixtures.h"
#include "support/xmlreadthreads.h"

#include <QCborArray>
#include <QCborValue>
#include <QDateTime>
#include <QTimeZone>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using test::await;

/**
 * Wednesday 3 July 2024 plus `days`, 12:00 on the device's clock, in whichever zone the run gives it: the watch
 * lays out its weeks in the device's calendar. The seeded schedule holds that week.
 */
double watchNoon(int days = 0)
{
    // The days are added to the date and not as 86400 seconds each, so the time stays 12:00 even
    // when the clocks change in between.
    return double(
        QDateTime(QDate(2024, 7, 3).addDays(days), QTime(12, 0), QTimeZone::systemTimeZone()).toSecsSinceEpoch());
}

/** The device clock standing at a moment for as long as the object lives. */
class WatchClock {
public:
    explicit WatchClock(double secondsSince1970) : m_environment(environmentAt(secondsSince1970)) {}

private:
    static DeviceEnvironment environmentAt(double seconds)
    {
        // Starts from a copy of the current environment, so only the clock differs and the zone
        // stays the one the run gave. The lambda holds the seconds by value because it is called
        // after this function has returned.
        DeviceEnvironment e = *DeviceEnvironment::current();
        e.clock = [seconds] { return Instant::fromSecondsSince1970(seconds); };
        return e;
    }
    ScopedDeviceEnvironment m_environment;
};

// A moment has a date only in some zone, so it is brought to the device's zone first; read in UTC
// it could show the day before or after.
QDate watchDay(const QVariant &value)
{
    return value.toDateTime().toTimeZone(QTimeZone::systemTimeZone()).date();
}

// `weekStart` is 1 for Sunday and 2 for Monday. `firstWeekDays` counts both today and the last
// day, so Wednesday 3 to Saturday 6 July is 4.
struct WeekCase {
    const char *name;
    int daysAfterWednesday;
    int weekStart;
    QDate firstWeekEnd;
    int firstWeekDays;
};

class WatchWeeks : public testing::TestWithParam<WeekCase> {};

TEST_P(WatchWeeks, TheRestOfTheWorkWeekThenTwentyOneWholeWeeks)
{
    const WeekCase &c = GetParam();
    const double now = watchNoon(c.daysAfterWednesday);
    // Has to stand before the weeks are built: no date is passed in, so the service takes today
    // from the device's clock.
    const WatchClock clock(now);
    const QVariantList weeks = KVWatchService::buildScheduleWeeks(c.weekStart);
    ASSERT_EQ(weeks.size(), KVWatchService::numberOfWeeksInRange);
    const QVariantMap first = weeks.front().toMap();
    // The first week begins today and not on the store's first weekday, which is why it can be as
    // short as one day.
    EXPECT_EQ(watchDay(first.value(u"FIRST_DATE"_s)), QDateTime::fromSecsSinceEpoch(qint64(now)).date());
    EXPECT_EQ(watchDay(first.value(u"LAST_DATE"_s)), c.firstWeekEnd);
    EXPECT_EQ(first.value(u"NUMBER_OF_DAYS"_s).toInt(), c.firstWeekDays);
    // The layout alone holds no days; they are filled in when a schedule is asked for.
    EXPECT_TRUE(first.value(u"DAYS_IN_WEEK"_s).toList().isEmpty());
    // Every later week starts the day after the one before ends and spans seven days.
    for (qsizetype i = 1; i < weeks.size(); ++i) {
        const QVariantMap week = weeks.at(i).toMap();
        const QDate start = watchDay(week.value(u"FIRST_DATE"_s));
        // Comparing each start with the end before it finds gaps and overlaps, which the length of
        // a week alone would not show.
        EXPECT_EQ(start, watchDay(weeks.at(i - 1).toMap().value(u"LAST_DATE"_s)).addDays(1)) << i;
        EXPECT_EQ(watchDay(week.value(u"LAST_DATE"_s)), start.addDays(6)) << i;
        EXPECT_EQ(week.value(u"NUMBER_OF_DAYS"_s).toInt(), 7) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, WatchWeeks,
    testing::Values(
        // Wednesday 3 July 2024, store week from Sunday: Wednesday to Saturday.
        WeekCase{"midweek", 0, 1, QDate(2024, 7, 6), 4},
        // Saturday 6 July is the last day of a Sunday week; Sunday 7 July its first.
        WeekCase{"last_day", 3, 1, QDate(2024, 7, 6), 1}, WeekCase{"first_day", 4, 1, QDate(2024, 7, 13), 7},
        // A Monday week on a Sunday started six days ago and ends today.
        WeekCase{"monday_week_on_sunday", 4, 2, QDate(2024, 7, 7), 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WatchShiftKey, DayMonthYearAndTheDayPartIndex)
{
    // 5 March 2026 at noon in the device zone, whichever it is.
    const QDateTime noon(QDate(2026, 3, 5), QTime(12, 0), QTimeZone::systemTimeZone());
    // Day and month have no leading zeros: 5 March gives 5.3 and not 05.03.
    EXPECT_EQ(
        KVWatchService::employeeShiftKeyForDate(Instant::fromSecondsSince1970(double(noon.toSecsSinceEpoch())), 2),
        u"5.3.2026.2"_s);
}

TEST(WatchSessionOnThisPlatform, NoWatchIsEverPairedAndNothingIsSent)
{
    NoWatchSession session;
    session.activate();
    EXPECT_FALSE(session.isPaired());
    QString error;
    // The failure shows both in the result and in the error text, and activating the session
    // beforehand does not change it.
    EXPECT_FALSE(session.updateApplicationContext({{u"watchMessageType"_s, u"loginStatus"_s}}, &error));
    EXPECT_EQ(error, QString::fromLatin1(NoWatchSession::notPairedError));
}

// The service is the last member, so it is destroyed first, while the harness and the flags that
// its environment reads through a plain reference still exist.
class WatchServiceTest : public testing::Test {
protected:
    WatchServiceTest()
    {
        // The sign-in comes first, so the service is built on a context that already has a
        // session.
        h.signIn();
        service = std::make_unique<KVWatchService>(std::make_shared<FixtureEnvironment>(*this), h.context);
    }

    // The harness's signed-in session at store "Elm Street", whose week starts on Sunday.
    class FixtureEnvironment final : public WatchEnvironment {
    public:
        explicit FixtureEnvironment(WatchServiceTest &test) : t(test) {}
        KVDataCache *cache() override { return t.h.cache.get(); }
        // Both have to hold. The flag lets a test play the logged-out state while the harness
        // still has its token.
        bool isLoggedIn() override { return t.loggedIn && !t.h.accessToken().isEmpty(); }
        QString serviceURL() override { return t.h.server.baseUrl().toString(); }
        bool hasMessagePermission() override { return t.messagePermission; }
        QString clientName() override { return u"Elm Street"_s; }
        int weekStart() override { return 1; }

    private:
        WatchServiceTest &t;
    };

    [[nodiscard]] std::optional<QVariantMap> ask(const QVariantMap &request) const
    {
        // Waits for the answer, so a test can check it on the next line; nullopt means that the
        // request ended without one.
        return await(service->handleWatchMessage(request));
    }

    test::DataCacheHarness h;
    bool messagePermission = true;
    bool loggedIn = true;
    std::unique_ptr<KVWatchService> service;
};

TEST_F(WatchServiceTest, FixedAnswersAndTheLoginState)
{
    const QVariantMap unknown{{u"error"_s, u"Unspecified watchMessageType"_s}};
    // A request without the type and one with an unknown type get the same error. An empty type is
    // no error: the request comes back unchanged, with its other entries.
    EXPECT_EQ(ask({{u"other"_s, 1}}), unknown);
    EXPECT_EQ(ask({{u"watchMessageType"_s, u"weather"_s}}), unknown);
    const QVariantMap echo{{u"watchMessageType"_s, QString()}, {u"extra"_s, 7}};
    EXPECT_EQ(ask(echo), echo);
    EXPECT_EQ(ask({{u"watchMessageType"_s, u"openPhoneApp"_s}}),
        (QVariantMap{{u"message"_s, u"Phone app heard message and responded"_s}}));

    const QVariantMap auth{{u"watchMessageType"_s, u"auth"_s}};
    std::optional<QVariantMap> reply = ask(auth);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value(u"watchMessageType"_s), u"loginStatus"_s);
    EXPECT_EQ(reply->value(u"loginStatusKey"_s), QVariant(true));
    EXPECT_EQ(reply->value(u"serviceUrl"_s), h.server.baseUrl().toString());
    EXPECT_EQ(reply->value(u"hasMessagePerm"_s), QVariant(true));
    messagePermission = false;
    EXPECT_EQ(ask(auth)->value(u"hasMessagePerm"_s), QVariant(false));

    loggedIn = false;
    // Logged out, the address and the permission are the text None, so hasMessagePerm is a boolean
    // in one state and a string in the other.
    EXPECT_EQ(ask(auth),
        (QVariantMap{{u"watchMessageType"_s, u"loginStatus"_s}, {u"loginStatusKey"_s, false},
            {u"serviceUrl"_s, u"None"_s}, {u"hasMessagePerm"_s, u"None"_s}}));
}

TEST_F(WatchServiceTest, TheInboxAndAMessagesBodyFromTheServer)
{
    const auto inbox = ask({{u"watchMessageType"_s, u"kMessagesID"_s}});
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->value(u"success"_s), QVariant(true));
    // The list travels as one CBOR array of archived messages. Each element is encoded again on
    // its own, because unarchive() takes the bytes of a single message.
    const QCborArray archived = QCborValue::fromCbor(inbox->value(u"messages"_s).toByteArray()).toArray();
    ASSERT_EQ(archived.size(), 2);
    const auto first = older::WatchMessage::unarchive(archived.at(0).toCbor());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messageId, u"9101"_s);
    EXPECT_EQ(first->senderId, u"31"_s);
    EXPECT_EQ(first->contactIds, std::vector<QString>{u"23"_s});
    // The path really contains the text (null) as one of its parts, and the check holds the
    // service to it.
    EXPECT_FALSE(h.requestsAt(u"/kv/rest/message/getmessages/0/0/(null)/10"_s).isEmpty());

    const auto detail = ask({{u"watchMessageType"_s, u"kWatchMessageDetail"_s}, {u"messageId"_s, u"9101"_s}});
    ASSERT_TRUE(detail);
    // Success is the number 1 here, while the inbox answers with true.
    EXPECT_EQ(detail->value(u"success"_s), 1);
    // The expected body is parsed from the fixture and not written out here, so the check follows
    // the fixture's text.
    const auto single = older::MessageListParser::initWithData(*testserver::fixture(u"messages/single-9101.xml"_s));
    ASSERT_FALSE(single.inbox.empty());
    EXPECT_EQ(detail->value(u"message"_s), single.inbox.front().body.value_or(QString()));

    // The server's "no longer exists" parses but holds no message: the watch gets no answer.
    EXPECT_FALSE(ask({{u"watchMessageType"_s, u"kWatchMessageDetail"_s}, {u"messageId"_s, u"9999"_s}}));
    // A rejected session is asked once more with a renewed token.
    h.expireAccessToken();
    const auto renewed = ask({{u"watchMessageType"_s, u"kWatchMessageDetail"_s}, {u"messageId"_s, u"9101"_s}});
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->value(u"success"_s), 1);
}

// A message may run to megabytes: its answer is read on a worker, never on the thread that draws.
TEST_F(WatchServiceTest, ALargeMessageIsReadOffTheThreadThatDraws)
{
    // 524288 characters, enough to make the message a large one.
    const QString body(qsizetype{512} * 1024, u'x');
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envelope><success>true</success><message>"
                           "<messageId>9101</messageId><subject>Long</subject><body>"
        + body.toUtf8() + "</body><recipId>7101</recipId></message></envelope>";
    // Replaces the single-message answer for this test; the same XML is returned whatever id is
    // asked for.
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/message/getsingle/{id}/"_s,
        [xml](const testserver::Request &) { return testserver::Response::xml(xml); });
    std::vector<QThread *> readOn;
    std::optional<QVariantMap> detail;
    {
        // Kept in a block of its own so that only this request's reads are noted; the threads are
        // copied out before the recorder goes.
        const kv::test::XmlReadThreads noted;
        detail = ask({{u"watchMessageType"_s, u"kWatchMessageDetail"_s}, {u"messageId"_s, u"9101"_s}});
        readOn = noted.threads();
    }
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->value(u"message"_s).toString(), body);
    // Checking the number first matters, since with an empty list the loop below would pass
    // without having compared a thread.
    EXPECT_EQ(readOn.size(), 2U) << "whether the session was refused, then the message";
    for (QThread *thread : readOn)
        EXPECT_NE(thread, QCoreApplication::instance()->thread());
}

TEST_F(WatchServiceTest, DeleteMarkAndReplyAnswerByTheServersVerdict)
{
    struct Case {
        QString type;
        QString recipId;
        int success;
        QString message;
    };
    // Each action is tried with a recipient id the server accepts and with 4444, which it refuses.
    // A refusal is still a full reply, with success 0 and its own text, unlike the request for a
    // missing message's body, which gets no answer.
    const std::vector<Case> cases{
        {u"messageDelete"_s, u"7101"_s, 1, u"Message Deleted"_s},
        {u"messageDelete"_s, u"4444"_s, 0, u"Message Not Deleted"_s},
        {u"messageMarkAsRead"_s, u"7102"_s, 1, u"message successfully marked as read."_s},
        {u"messageMarkAsRead"_s, u"4444"_s, 0, u"Message was not marked as read"_s},
    };
    for (const Case &c : cases) {
        const auto reply = ask({{u"watchMessageType"_s, c.type}, {u"recipId"_s, c.recipId}});
        ASSERT_TRUE(reply) << c.type.toStdString();
        EXPECT_EQ(*reply,
            (QVariantMap{{u"watchMessageType"_s, c.type}, {u"success"_s, c.success}, {u"message"_s, c.message}}))
            << c.type.toStdString() << ' ' << c.recipId.toStdString();
    }
    // The reply alone would not show that the right message was marked; the path proves that the
    // id reached the server.
    EXPECT_FALSE(h.requestsAt(u"/kv/rest/message/status/7102/3001"_s).isEmpty());

    older::WatchMessage message;
    message.messageId = u"9101"_s;
    message.subject = u"Re: Late shift cover"_s;
    message.body = u"I can take it."_s;
    message.senderId = u"2"_s;
    message.contactIds = {u"4"_s, u"9"_s};
    const QVariantMap reply{{u"watchMessageType"_s, u"messageReply"_s}, {u"message"_s, message.archivedData()}};
    // Drops the requests of the cases above, so the posts found below belong to this reply.
    h.server.clearRequests();
    const auto sent = ask(reply);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"success"_s), 1);
    // On success the whole request comes back as CBOR bytes. In the failure further down it comes
    // back as a plain map, so a reader has to look at success before it unpacks the message.
    EXPECT_EQ(sent->value(u"message"_s).toByteArray(), QCborValue::fromVariant(reply).toCbor());
    const auto posts = h.requestsAt(u"/kv/rest/message/sendMessage/"_s);
    ASSERT_FALSE(posts.isEmpty());
    const auto form = posts.back().formItems();
    // Gives the first field with that name, or a null string when there is none, so a field left
    // out fails its comparison.
    const auto field = [&form](const QString &name) {
        for (const auto &item : form)
            if (item.first == name)
                return item.second;
        return QString();
    };
    // The recipients are the message's contacts in their own order, followed by its sender: 4 and
    // 9, then 2.
    EXPECT_EQ(field(u"recips"_s), u"4,9,2"_s);
    EXPECT_EQ(field(u"type"_s), u"2000"_s);
    EXPECT_EQ(field(u"replyTo"_s), u"9101"_s);

    // A reply to a message the server no longer has fails with the request itself.
    message.messageId = u"4444"_s;
    const QVariantMap gone{{u"watchMessageType"_s, u"messageReply"_s}, {u"message"_s, message.archivedData()}};
    EXPECT_EQ(
        ask(gone), (QVariantMap{{u"watchMessageType"_s, u"messageReply"_s}, {u"success"_s, 0}, {u"message"_s, gone}}));
    // An archive that cannot be read gets no answer.
    EXPECT_FALSE(ask({{u"watchMessageType"_s, u"messageReply"_s}, {u"message"_s, QByteArray("not an archive")}}));
}

TEST_F(WatchServiceTest, TheScheduleFromTheSeededWeek)
{
    // The dates in the path are not looked at: the same week is served for any start and end.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::xml(*testserver::fixture(u"schedule/watch-week.xml"_s));
        },
        testserver::TestServer::Access::Protected);
    // The session's clock goes back to the seeded week: its tokens stay valid.
    *h.offset = watchNoon() - Instant::now().secondsSince1970;
    // Two clocks have to agree on the week. The offset above moves the session's clock, and this
    // one fixes the device's, from which today and the first week are taken.
    const WatchClock clock(watchNoon());

    const auto reply = ask({{u"watchMessageType"_s, u"schedule"_s}});
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->value(u"success"_s), 1) << reply->value(u"error"_s).toString().toStdString();
    // These entries are day parts and not the employee's own shifts: the ids 11 and 12 come back
    // below as the dayPartId of Morning and Night. Only their start times are sent.
    EXPECT_EQ(reply->value(u"clientShifts"_s).toList(),
        (QVariantList{QVariantMap{{u"shiftId"_s, 11LL}, {u"startHour"_s, 6u}, {u"startMinute"_s, 0u}},
            QVariantMap{{u"shiftId"_s, 12LL}, {u"startHour"_s, 22u}, {u"startMinute"_s, 30u}}}));

    const QVariantList weeks = reply->value(u"schedule"_s).toList();
    ASSERT_EQ(weeks.size(), KVWatchService::numberOfWeeksInRange);
    const QVariantList days = weeks.front().toMap().value(u"DAYS_IN_WEEK"_s).toList();
    ASSERT_EQ(days.size(), 4); // Wednesday to Saturday
    for (const QVariant &day : days)
        EXPECT_EQ(day.toList().size(), 2); // one entry per day part when nobody has two shifts in one

    // The first week starts today, so index 0 is Wednesday and index 1 Thursday; within a day the
    // entries follow the day parts.
    const QVariantMap own = days.at(1).toList().at(0).toMap(); // Thursday's morning
    EXPECT_EQ(own.value(u"shiftStore"_s), u"Elm Street"_s);
    EXPECT_EQ(own.value(u"dayPartName"_s), u"Morning"_s);
    EXPECT_EQ(own.value(u"dayPartId"_s), u"11"_s);
    EXPECT_EQ(own.value(u"dayPartNum"_s).toInt(), 0);
    // The hours are those of the shift itself. Its day part already begins at 6:00.
    EXPECT_EQ(own.value(u"shiftDurationDisplayString"_s).toString(), u"7:00am-3:00pm"_s);
    EXPECT_FALSE(own.contains(u"releaseString"_s));
    EXPECT_EQ(watchDay(own.value(u"displayShift"_s).toMap().value(u"start"_s)), QDate(2024, 7, 4));

    const QVariantMap empty = days.at(1).toList().at(1).toMap(); // Thursday's night: nothing open
    // The whole map is compared, so a slot without shifts is shown to hold nothing but its day
    // part. A reader has to test for the store or the open shifts before using them.
    EXPECT_EQ(empty, (QVariantMap{{u"dayPartName"_s, u"Night"_s}, {u"dayPartId"_s, u"12"_s}, {u"dayPartNum"_s, 1u}}));

    const QVariantList friday = days.at(2).toList();
    // An employee's own shift may be at another store than the one signed in to.
    EXPECT_EQ(friday.at(0).toMap().value(u"shiftStore"_s), u"Mill Lane"_s);
    const QVariantMap open = friday.at(1).toMap();
    EXPECT_EQ(open.value(u"availableShifts"_s).toInt(), 1);
    EXPECT_EQ(open.value(u"availableShiftsCount"_s), u"1 Shift Available"_s);
    // Set on this open shift but absent from Thursday's own shift, so the key is not part of every
    // entry.
    EXPECT_EQ(open.value(u"releaseString"_s), u"RequestedPickup"_s);
}

TEST_F(WatchServiceTest, AFailedScheduleLoadIsTheErrorReply)
{
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
        testserver::TestServer::Access::Protected);
    // The server's code and text do not reach the watch: the reply carries a fixed error text and
    // no schedule entry.
    EXPECT_EQ(ask({{u"watchMessageType"_s, u"schedule"_s}}),
        (QVariantMap{
            {u"watchMessageType"_s, u"schedule"_s}, {u"success"_s, 0}, {u"error"_s, u"Error retrieving schedule."_s}}));
}

TEST_F(WatchServiceTest, TheCompletionFormAnswersOnceAndNotAtAllWithoutAReply)
{
    int answers = 0;
    QVariantMap answered;
    // The callback writes to locals by reference, so the test has to wait for it before those go
    // out of scope.
    service->handleWatchMessage({{u"watchMessageType"_s, u"openPhoneApp"_s}}, [&](const QVariantMap &reply) {
        ++answers;
        answered = reply;
    });
    EXPECT_EQ(answers, 0); // never inside the call
    // Keeps the event loop turning until the answer comes; the ASSERT stops the test if it never
    // does.
    ASSERT_TRUE(test::spinUntil([&] { return answers > 0; }));
    EXPECT_EQ(answered.value(u"message"_s), u"Phone app heard message and responded"_s);

    bool unreadable = false;
    service->handleWatchMessage({{u"watchMessageType"_s, u"messageReply"_s}, {u"message"_s, QByteArray("x")}},
        [&](const QVariantMap &) { unreadable = true; });
    // A missing answer can't be waited for, so a second request that does answer marks the time.
    // Once its reply has raised the count from 1 to 2, the unreadable request sent before it has
    // had its turn and must have stayed silent.
    service->handleWatchMessage({{u"watchMessageType"_s, u"openPhoneApp"_s}}, [&](const QVariantMap &) { ++answers; });
    ASSERT_TRUE(test::spinUntil([&] { return answers == 2; }));
    EXPECT_FALSE(unreadable);
}

} // namespace
} // namespace kv
