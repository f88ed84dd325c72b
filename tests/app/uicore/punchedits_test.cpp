// The punch-edit acknowledgement list over the loopback server: the cards' texts, the message, answers
// that fail and succeed, the end of the step, and pictures of the list.
#include "uicore/punchedits/puncheditsenvironment.h"
#include "uicore/punchedits/puncheditshelper.h"
#include "uicore/punchedits/puncheditsviewcontroller.h"

#include "app/datacache/datacacheharness.h"
#include "kvkit/uicomponents/quickscene.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

namespace ts = testserver;

/** The store's currency, and the events the list tracked. */
class RecordingPunchEditsEnvironment final : public PunchEditsEnvironment {
public:
    // Amounts carry this currency while their separators follow deps.localeId, so the tests can
    // tell the two sources apart.
    QString currencyCode() override { return u"USD"_s; }
    void track(const QString &name, const QVariantMap &parameters) override { events.emplace_back(name, parameters); }

    // In the order tracked, refused answers included.
    std::vector<std::pair<QString, QVariantMap>> events;
};

// A plain local in each test, so the parameterised screen test can use it beside its own fixture.
// Declare it before the controllers it makes: they hold a raw pointer to its cache, and their
// completion block captures it.
class PunchEditList : public test::DataCacheHarness {
public:
    PunchEditList()
    {
        signIn();
        deps.cache = cache.get();
        deps.localeId = u"de_DE"_s;
    }

    // Loads the edits into the cache before the controller's view loads. Each call fetches again
    // and makes a separate controller, while environment, cache and completions are shared. The
    // load is checked with EXPECT because ASSERT needs a function returning void.
    std::unique_ptr<PunchEditsViewController> loaded()
    {
        EXPECT_EQ(test::await(cache->loadPunchEdits()).response, KVDataCacheLoadResponse::loaded);
        auto c = std::make_unique<PunchEditsViewController>(environment, deps);
        c->setCompletionBlock([this] { ++completions; });
        c->loadViewIfNeeded();
        return c;
    }

    // Finds a card by its pending edit's id, so the tests need not rely on the order of the cards.
    // It gives -1 without a match; callers use the result as an index, so the id must be in the
    // list.
    static int rowOf(PunchEditsViewController &c, std::int64_t id)
    {
        const auto &cards = c.cards()->cards();
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i].pendingId == id)
                return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<RecordingPunchEditsEnvironment> environment = std::make_shared<RecordingPunchEditsEnvironment>();
    PunchEditsViewController::Dependencies deps;
    int completions = 0;
};

TEST(PunchEditCards, RecordedBesideAdjusted)
{
    PunchEditList h;
    auto c = h.loaded();
    ASSERT_EQ(c->cards()->cards().size(), 2u) << "an entry without a pending edit has no card";
    EXPECT_EQ(c->messageCount(), u"2"_s);
    EXPECT_EQ(c->messageBefore(), u"A manager changed "_s);
    EXPECT_EQ(c->messageAfter(), u" of your punches. Please review them."_s);

    // The id is too large for a signed 32-bit integer, so narrowing it on the way would lose the
    // card. The reference points into the controller's own list and holds only until that list
    // changes.
    const PunchEditCard &changed = c->cards()->cards()[static_cast<std::size_t>(PunchEditList::rowOf(*c, 3000000001))];
    // The day and the times in the device's own forms (here German): "eee, MMM d" and its hours and minutes.
    EXPECT_EQ(changed.dateText, u"Fr., 7. März"_s);
    EXPECT_FALSE(changed.acknowledgeOnly);
    EXPECT_EQ(changed.adjusted[0], u"08:05"_s);
    EXPECT_EQ(changed.recorded[0], u"08:00"_s);
    EXPECT_EQ(changed.adjusted[2], u"Cashier"_s);
    // Position 3 keeps a decimal point even under de_DE, unlike the amount at position 4, which
    // takes the locale's comma.
    EXPECT_EQ(changed.adjusted[3], u"8.42"_s);
    EXPECT_EQ(changed.recorded[3], u"8.50"_s);
    EXPECT_TRUE(changed.adjusted[4].contains(u"126,30"_s)) << "the device's region, the store's currency";
    EXPECT_TRUE(changed.adjusted[4].contains(u"$"_s)) << changed.adjusted[4].toStdString();
    EXPECT_EQ(changed.adjusted[5], u"Deleted"_s);
    EXPECT_TRUE(changed.recorded[5].isEmpty());

    const PunchEditCard &added = c->cards()->cards()[static_cast<std::size_t>(PunchEditList::rowOf(*c, 42))];
    EXPECT_EQ(added.dateText, u"Mi., 31. Dez."_s) << "the pending edit's day without a current one";
    EXPECT_EQ(added.recorded, QStringList(6, QString())) << "no recorded punch";
    EXPECT_EQ(added.adjusted[1], u"None"_s);
}

// cardFor needs only its arguments, so this case runs without server, cache or controller. Status
// 8 makes the card acknowledge-only; change type 7 has no text and leaves position 5 empty.
TEST(PunchEditCards, AcknowledgeOnlyAndUnknownChangeTypes)
{
    older::UserPunchEditsDTO edits;
    older::PunchEditDTO pending;
    pending.status = 8;
    pending.changeType = 7;
    edits.pendingPunchEdit = pending;
    const PunchEditCard card = PunchEditsViewController::cardFor(edits, u"USD"_s, u"en_US"_s);
    EXPECT_TRUE(card.acknowledgeOnly);
    EXPECT_TRUE(card.adjusted[5].isEmpty());
    EXPECT_EQ(card.adjusted[4], u"$0.00"_s);
    EXPECT_EQ(PunchEditsViewController::cardFor(edits, u"JPY"_s, u"en_US"_s).adjusted[4], u"¥0.00"_s)
        << "two decimals whatever the currency's own habit";
}

TEST(PunchEditAnswers, AFailedAnswerKeepsTheCardAndTheLastEndsTheStep)
{
    PunchEditList h;
    auto c = h.loaded();
    // The call takes a row, not an id, and rows shift when a card goes, so each answer looks its
    // row up anew.
    c->updatePunchEdit(PunchEditList::rowOf(*c, 42), PunchEditsViewController::Answer::Deny);
    // Busy as soon as the call returns; otherwise the wait below could end before the request was
    // answered.
    EXPECT_TRUE(c->busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->busy(); }, 20000));
    EXPECT_EQ(c->cards()->cards().size(), 2u) << "the server refused it";
    ASSERT_EQ(h.environment->events.size(), 1u);
    EXPECT_EQ(h.environment->events[0].second.value(u"item_name"_s).toString(), u"Acknowledge Punch"_s);

    c->updatePunchEdit(PunchEditList::rowOf(*c, 3000000001), PunchEditsViewController::Answer::Approve);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->busy(); }, 20000));
    ASSERT_EQ(c->cards()->cards().size(), 1u);
    EXPECT_EQ(c->cards()->cards()[0].pendingId, 42);
    // With a single card the whole sentence sits in messageBefore and the count is empty, while
    // two cards split it into text, number and text.
    EXPECT_EQ(c->messageBefore(), u"A manager changed one of your punches. Please review it."_s);
    EXPECT_TRUE(c->messageCount().isEmpty());
    EXPECT_EQ(h.completions, 0);

    // One acknowledge-only edit the server knows: answering it ends the step.
    h.server.addRoute(
        ts::Method::Get, u"/kv/rest/new/userpunch/punchedits"_s,
        [](const ts::Request &) {
            return ts::Response::rawJson(
                R"([{"pending": {"id": 3000000001, "status": 8, "inBusinessDate": "2025-03-07"}}])");
        },
        ts::TestServer::Access::Protected);
    // Loading again is what brings the new route's single edit into the cache. The completion
    // counter is shared with the first controller and still 0.
    auto single = h.loaded();
    ASSERT_EQ(single->cards()->cards().size(), 1u);
    EXPECT_TRUE(single->cards()->cards()[0].acknowledgeOnly);
    single->updatePunchEdit(0, PunchEditsViewController::Answer::Acknowledge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.completions == 1; }, 20000));
    EXPECT_TRUE(single->cards()->cards().empty());
}

// The acknowledge-all helper: only the acknowledge-only edits, every request at once, false when one is refused.
TEST(PunchEditsHelper, AcknowledgesEveryAcknowledgeOnlyEditAtOnce)
{
    PunchEditList h;
    const QString punchEdits = u"/kv/rest/new/userpunch/punchedits"_s;
    const QString answer = u"/kv/rest/new/userpunch/punchedit"_s;
    // Four entries, two to be picked: 102 has another status, and the entry with only a current
    // punch has nothing pending. That leaves 101 and 103, in the list's order.
    h.server.addRoute(
        ts::Method::Get, punchEdits,
        [](const ts::Request &) {
            return ts::Response::rawJson(
                R"([{"pending": {"id": 101, "status": 8}}, {"pending": {"id": 102, "status": 3}},
                {"current": {"id": 5}}, {"pending": {"id": 103, "status": 8}}])");
        },
        ts::TestServer::Access::Protected);
    // Only 102 is refused, and it stands between two accepted ids, so the count of requests later
    // shows whether a refusal stops the ones after it.
    h.server.addRoute(
        ts::Method::Post, answer,
        [](const ts::Request &request) {
            const auto id = QJsonDocument::fromJson(request.body).object().value(u"punchEditId"_s).toInteger();
            return id == 102 ? ts::Response::error(404, u"NOT_FOUND"_s, u"No such punch edit"_s)
                             : ts::Response::empty(200);
        },
        ts::TestServer::Access::Protected);
    ASSERT_EQ(test::await(h.cache->loadPunchEdits()).response, KVDataCacheLoadResponse::loaded);

    std::vector<std::int64_t> ids;
    for (const older::PunchEditDTO &punch : PunchEditsHelper::punchesForMultipleEdits(*h.cache))
        ids.push_back(punch.punchEditId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{101, 103}));

    // Compares the whole path, because the list's own path differs from it just by a final s and
    // its load must not count.
    const auto answersSent = [&] {
        int sent = 0;
        for (const ts::Request &request : h.server.requests())
            sent += request.path == answer ? 1 : 0;
        return sent;
    };
    // Empty until the callback runs, which tells not called yet apart from called with false.
    std::optional<bool> result;
    // An empty list still has to call back, with true, or a caller waiting for the result would
    // hang; no request goes out.
    PunchEditsHelper::performMultiplePunchEdit(h.cache.get(), {}, [&](bool all) { result = all; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(*result) << "nothing to acknowledge";
    EXPECT_EQ(answersSent(), 0);

    // 102 would not come out of punchesForMultipleEdits; it is put in by hand to provoke the
    // refusal.
    std::vector<older::PunchEditDTO> three(3);
    three[0].punchEditId = 101;
    three[1].punchEditId = 102;
    three[2].punchEditId = 103;
    result.reset();
    PunchEditsHelper::performMultiplePunchEdit(h.cache.get(), three, [&](bool all) { result = all; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    EXPECT_FALSE(*result) << "the second was refused";
    EXPECT_EQ(answersSent(), 3);
}

struct PunchDevice {
    const char *name;
    QSize size;
};

class PunchEditScreens : public testing::TestWithParam<PunchDevice> {};

TEST_P(PunchEditScreens, TheList)
{
    PunchEditList h;
    h.deps.localeId = u"en_US"_s;
    auto c = h.loaded();
    // Declared after the controller and so destroyed before it, since the page's bindings reach
    // the controller through the context property.
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"punchEdits"_s, c.get());
    auto window = test::loadWindow(
        engine, "Kelvaro.UICore", GetParam().size, "PunchEditsPage { anchors.fill: parent; controller: punchEdits }");
    ASSERT_TRUE(window);
    auto *approve = test::findItem(window.get(), u"approveButton"_s);
    ASSERT_NE(approve, nullptr);
    QTest::qWait(300);
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(
        QDir(folder).filePath(u"punch-edits-"_s + QString::fromLatin1(GetParam().name) + u".png"_s)));
    // The answer arrives late: meanwhile the spinner covers the list and a second answer cannot be sent.
    h.server.addAsyncRoute(ts::Method::Post, u"/kv/rest/new/userpunch/punchedit"_s,
        ts::delayed(std::chrono::milliseconds(1500), [](const ts::Request &) { return ts::Response::empty(200); }),
        ts::TestServer::Access::Protected);
    const auto answersSent = [&] {
        int sent = 0;
        for (const ts::Request &request : h.server.requests())
            sent += request.path == u"/kv/rest/new/userpunch/punchedit"_s ? 1 : 0;
        return sent;
    };
    // Looks the card up at each call, as item names carry the current row and not the id.
    const auto card = [&](std::int64_t id) {
        return test::findItem(window.get(), u"punchEditCard"_s + QString::number(PunchEditList::rowOf(*c, id)));
    };
    auto *cover = test::findItem(window.get(), u"punchEditsBusyCover"_s);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isVisible());
    // Searches inside one card, because the cards share their button names.
    test::tap(window.get(), card(3000000001)->findChild<QQuickItem *>(u"approveButton"_s));
    // The server has the request but holds its answer for 1500 ms, which leaves time for the
    // checks and the second tap below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answersSent() == 1; }, 20000));
    EXPECT_TRUE(cover->isVisible()) << "the spinner shows while the answer is on its way";
    EXPECT_TRUE(test::findItem(window.get(), u"punchEditsSpinner"_s)->isVisible());
    // Lands on the cover while the first answer is pending; had it reached the button, the count
    // after the wait would be 2.
    test::tap(window.get(), card(42)->findChild<QQuickItem *>(u"denyButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->busy(); }, 20000));
    EXPECT_EQ(answersSent(), 1) << "the list took no touch meanwhile";
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(c->cards()->cards().size(), 1u);
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, PunchEditScreens,
    testing::Values(PunchDevice{"phone", {390, 844}}, PunchDevice{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
