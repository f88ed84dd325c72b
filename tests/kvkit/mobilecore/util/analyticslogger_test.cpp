/*
 * Checks which analytics events leave the app, under which user and with which properties. A fake
 * session supplies the profile, and the logger under test passes events to a client that writes
 * JSON lines to a temporary file, which the tests read back. A recording client replaces the file
 * where the exact sequence of calls matters. The remaining tests cover the client's reset and the
 * conversion between enum values and their texts.
 */
#include "dto/account/clientinfodto.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/analyticssession.h"
#include "mobilecore/util/jsonlinesanalyticsclient.h"
#include "mobilecore/util/productanalyticsclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace kv {
namespace {

// Stands for a signed-in or signed-out user: profile is null until signIn is called, and the
// logger sees that null as having nobody to report for.
class FakeSession final : public AnalyticsSession {
public:
    [[nodiscard]] std::shared_ptr<const ClientInfoDTO> clientInfo() const override { return profile; }

    void signIn(std::int64_t userId, std::int64_t clientId)
    {
        // A new object is built for each call, so a profile handed out earlier keeps its old
        // values when the user changes.
        auto info = std::make_shared<ClientInfoDTO>();
        info->clientID = clientId;
        info->companyName = QStringLiteral("Northwind Grocers");
        info->companyExtRef = 880;
        info->groupId = 31;
        info->groupName = QStringLiteral("East");
        info->clientName = QStringLiteral("Store 12");
        info->timeZone = QStringLiteral("America/New_York");
        auto employee = std::make_shared<EmployeeInfoDTO>();
        employee->userID = userId;
        info->employeeInfo = employee;
        profile = info;
    }

    std::shared_ptr<const ClientInfoDTO> profile;
};

// dir is declared first because the client's path is made from it, and logger last because it is
// built from session and client. The reverse order of destruction removes the directory after the
// others are gone.
class AnalyticsLoggerTest : public testing::Test {
protected:
    // The file lies in a subdirectory that nothing here creates, so the client has to make it when
    // it writes.
    AnalyticsLoggerTest()
        : session(std::make_shared<FakeSession>())
        , client(std::make_shared<JsonLinesAnalyticsClient>(
              QDir(dir.path()).filePath(QStringLiteral("a/analytics.jsonl"))))
        , logger(session, client)
    {
    }

    /** Every line the client wrote, as JSON objects. */
    [[nodiscard]] QList<QJsonObject> lines() const
    {
        QList<QJsonObject> out;
        QFile file(client->path());
        // A missing file counts as no lines, which lets tests for dropped events use the same
        // helper.
        if (!file.open(QIODevice::ReadOnly))
            return out;
        // The text ends in a newline, so split yields an empty last piece that must not become an
        // empty object.
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                out.append(QJsonDocument::fromJson(line).object());
        return out;
    }
    // Narrows the lines to one kind, such as track or identify, and keeps the order in which they
    // were written.
    [[nodiscard]] QList<QJsonObject> lines(const QString &type) const
    {
        QList<QJsonObject> out;
        for (const auto &l : lines())
            if (l.value(QStringLiteral("type")).toString() == type)
                out.append(l);
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeSession> session;
    std::shared_ptr<JsonLinesAnalyticsClient> client;
    AnalyticsLogger logger;
};

struct EventCase {
    const char *name;
    AnalyticsEvent event;
    const char *sentName; ///< null: dropped
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalyticsEventRules : public AnalyticsLoggerTest, public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventRules, SendsOrDropsTheEvent)
{
    const auto &c = GetParam();
    session->signIn(42, 7);
    logger.log(c.event, {{AnalyticsProperty::pageName, QStringLiteral("Roster")}});
    // A null sentName means the event must leave no trace, not even the identify that comes before
    // a sent event.
    if (!c.sentName) {
        EXPECT_TRUE(lines().isEmpty()) << "neither identify nor track nor flush";
        return;
    }
    const auto tracked = lines(QStringLiteral("track"));
    ASSERT_EQ(tracked.size(), 1);
    EXPECT_EQ(tracked[0].value(QStringLiteral("event")).toString(), QString::fromUtf8(c.sentName));
    EXPECT_EQ(tracked[0].value(QStringLiteral("distinctId")).toString(), QStringLiteral("42"));
}

// The last two events are known to the enum and still dropped; the other five are sent under the
// text given here.
INSTANTIATE_TEST_SUITE_P(AllEvents, AnalyticsEventRules,
    testing::Values(EventCase{"viewZantoBanner", AnalyticsEvent::viewZantoBanner, "View Zanto Banner"},
        EventCase{"closeZantoLearnMore", AnalyticsEvent::closeZantoLearnMore, "Close Zanto Learn More"},
        EventCase{"downloadZantoAppStore", AnalyticsEvent::downloadZantoAppStore, "Download Zanto App Store"},
        EventCase{"selectedOpenHouseShift", AnalyticsEvent::selectedOpenHouseShift, "Selected Open House Shift"},
        EventCase{"swipeGesture", AnalyticsEvent::swipeGesture, "Swipe Gesture"},
        EventCase{"pageViewed", AnalyticsEvent::pageViewed, nullptr},
        EventCase{"buttonClicked", AnalyticsEvent::buttonClicked, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

/** Counts the client's four operations, so that one without a flush is seen too. */
class RecordingClient final : public ProductAnalyticsClient {
public:
    [[nodiscard]] QString distinctId() const override { return m_id; }
    void identify(const QString &distinctId) override
    {
        // Remembered so that distinctId answers with the id last set, as a real client would.
        m_id = distinctId;
        calls.append(QStringLiteral("identify ") + distinctId);
    }
    void track(const QString &event, const AnalyticsProperties &) override
    {
        calls.append(QStringLiteral("track ") + event);
    }
    void flush() override { calls.append(QStringLiteral("flush")); }

    QStringList calls;

private:
    // Differs from the ids the tests sign in with, so the first event sent needs an identify
    // before it.
    QString m_id = QStringLiteral("anonymous");
};

TEST_F(AnalyticsLoggerTest, PageViewsAndButtonClicksNeverReachTheClient)
{
    session->signIn(42, 7);
    const auto recording = std::make_shared<RecordingClient>();
    AnalyticsLogger watched(session, recording);
    // Each event is logged with and without properties, so that both ways of calling log are
    // covered.
    for (const AnalyticsEvent event : {AnalyticsEvent::pageViewed, AnalyticsEvent::buttonClicked}) {
        watched.log(event, {{AnalyticsProperty::pageName, QStringLiteral("Roster")}});
        watched.log(event);
    }
    EXPECT_TRUE(recording->calls.isEmpty()) << recording->calls.join(u", ").toStdString();
    // An event that is sent, as a counter-check: the empty list above then means the events were
    // dropped, not that the client was left unconnected. The order matters too, since the user
    // must be set before the event and the flush must follow it.
    watched.log(AnalyticsEvent::swipeGesture);
    EXPECT_EQ(recording->calls,
        (QStringList{QStringLiteral("identify 42"), QStringLiteral("track Swipe Gesture"), QStringLiteral("flush")}));
}

TEST_F(AnalyticsLoggerTest, EventWithoutPropertiesCarriesExactlyTheStoreIdentity)
{
    session->signIn(42, 7);
    logger.log(AnalyticsEvent::swipeGesture);
    const auto tracked = lines(QStringLiteral("track"));
    ASSERT_EQ(tracked.size(), 1);
    // Compared as a whole object, so an extra key fails as well. The profile also holds a client
    // name and a time zone, and neither may be sent.
    const QJsonObject expected{
        {QStringLiteral("Company ext ref"), 880},
        {QStringLiteral("Company name"), QStringLiteral("Northwind Grocers")},
        {QStringLiteral("Client ID"), 7},
        {QStringLiteral("Group ID"), 31},
        {QStringLiteral("Group name"), QStringLiteral("East")},
    };
    EXPECT_EQ(tracked[0].value(QStringLiteral("properties")).toObject(), expected);
}

TEST_F(AnalyticsLoggerTest, CallerPropertiesAreAddedAndAbsentOnesLeftOut)
{
    session->signIn(42, 7);
    logger.log(AnalyticsEvent::selectedOpenHouseShift,
        {{AnalyticsProperty::shiftTime, QStringLiteral("9:00 AM - 5:00 PM")}, {AnalyticsProperty::job, std::nullopt},
            {AnalyticsProperty::swapShif, QStringLiteral("yes")}});
    // value(0) gives an empty object when nothing was tracked, so the checks below fail cleanly
    // instead of reading out of range.
    const auto properties = lines(QStringLiteral("track")).value(0).value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(properties.value(QStringLiteral("Shift time")).toString(), QStringLiteral("9:00 AM - 5:00 PM"));
    // The key is spelled just like this in what is sent; changing it would make a different
    // property.
    EXPECT_EQ(properties.value(QStringLiteral("Swap Shif")).toString(), QStringLiteral("yes"));
    EXPECT_FALSE(properties.contains(QStringLiteral("Job")));
    // Five identity properties plus the two that have a value; Job was passed without one and adds
    // no key.
    EXPECT_EQ(properties.size(), 7);
}

TEST_F(AnalyticsLoggerTest, IdentifiesOncePerUserAndAgainAfterAChange)
{
    session->signIn(42, 7);
    logger.log(AnalyticsEvent::swipeGesture);
    logger.log(AnalyticsEvent::viewZantoBanner);
    // A different user and store without any call to the logger, which has to notice the change at
    // its next event.
    session->signIn(43, 8);
    logger.log(AnalyticsEvent::swipeGesture);

    const auto identified = lines(QStringLiteral("identify"));
    // Three events but two identifies: the second event belongs to the same user as the first.
    ASSERT_EQ(identified.size(), 2);
    EXPECT_EQ(identified[0].value(QStringLiteral("distinctId")).toString(), QStringLiteral("42"));
    EXPECT_EQ(identified[1].value(QStringLiteral("distinctId")).toString(), QStringLiteral("43"));
    const auto tracked = lines(QStringLiteral("track"));
    ASSERT_EQ(tracked.size(), 3);
    // The store identity must come from the profile at the time of each event; a stored copy would
    // still say 7.
    EXPECT_EQ(tracked[2].value(QStringLiteral("properties")).toObject().value(QStringLiteral("Client ID")).toInt(), 8);
}

TEST_F(AnalyticsLoggerTest, NothingLeavesWithoutASessionOrProfile)
{
    logger.log(AnalyticsEvent::swipeGesture); // signed out
    // Having no session object at all must act like being signed out, and not crash.
    AnalyticsLogger withoutSession(nullptr, client);
    withoutSession.log(AnalyticsEvent::viewZantoBanner);
    // Stronger than finding no lines: the file must not even have been created.
    EXPECT_FALSE(QFile::exists(client->path()));
}

// A logout: the next user of the device finds nothing of the last one's events.
TEST_F(AnalyticsLoggerTest, AResetLeavesNothingOfTheLastUser)
{
    client->identify(QStringLiteral("81"));
    client->track(QStringLiteral("Shift Released"), {{QStringLiteral("shift_id"), std::int64_t{4711}}});
    client->flush();
    ASSERT_TRUE(QFileInfo::exists(client->path()));
    // Left unflushed on purpose, so reset has to discard what is waiting in memory as well as the
    // file.
    client->track(QStringLiteral("Offer Accepted"), {});
    client->reset();
    EXPECT_FALSE(QFileInfo::exists(client->path()));
    EXPECT_NE(client->distinctId(), QStringLiteral("81"));
    // If the waiting event had survived the reset, this flush would write it out again.
    client->flush();
    EXPECT_TRUE(lines().isEmpty()) << "the event not yet flushed went too";

    // The client stays usable after a reset, and new events carry its new id, not that of the last
    // user.
    client->track(QStringLiteral("Login"), {});
    client->flush();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines().constFirst().value(QStringLiteral("distinctId")).toString(), client->distinctId());
}

TEST(AnalyticsRawValues, RoundTripAndUnknownTextsGiveNothing)
{
    std::set<QString> keys;
    // Walks the enum by number, which relies on its values running without gaps from 0 and on
    // shiftLength being the last. A property added after it would not be visited.
    for (int i = 0; i <= int(AnalyticsProperty::shiftLength); ++i) {
        const auto property = AnalyticsProperty(i);
        const QString raw = rawValue(property);
        EXPECT_FALSE(raw.isEmpty());
        EXPECT_EQ(analyticsPropertyFromRaw(raw), property);
        keys.insert(raw);
    }
    // Numbers 0 to 34 give 35 texts. A set drops duplicates, so a smaller count means that two
    // properties share a text.
    EXPECT_EQ(keys.size(), 35u);
    EXPECT_EQ(rawValue(AnalyticsProperty::popup), QStringLiteral("Pop-up"));
    EXPECT_EQ(rawValue(AnalyticsProperty::pickupFrom), QStringLiteral("Pick up from"));
    EXPECT_EQ(rawValue(AnalyticsProperty::shiftLength), QStringLiteral("Shift length"));
    // Lookup is case-sensitive: only the exact text Pop-up names the property, and anything else
    // gives an empty result.
    EXPECT_FALSE(analyticsPropertyFromRaw(QStringLiteral("pop-up")));
    EXPECT_EQ(analyticsEventFromRaw(QStringLiteral("Page View")), AnalyticsEvent::pageViewed);
    EXPECT_FALSE(analyticsEventFromRaw(QStringLiteral("Page view")));
}

} // namespace
} // namespace kv
