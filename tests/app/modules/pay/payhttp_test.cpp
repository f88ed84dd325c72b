// The estimated pay over real HTTP: the request of one store week of whole days, the screen model's load
// and its summary, and an answer with an unknown pay type that fails as a whole with a clear error.
#include "app/services/olderroadharness.h"
#include "paytestsupport.h"

#include "pay/mypaydays.h"
#include "pay/mypayhelper.h"
#include "pay/mypayservice.h"
#include "pay/mypayviewmodel.h"

#include "authorization/authorization.h"
#include "dto/account/clientinfodto.h"
#include "mobilecore/network/domainerror.h"
#include "dto/calendar/storeformatters.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "testserver/responder.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class PayOverHttp : public testing::Test {
protected:
    // The order matters: the pay routes must exist before a request is made, and signing in comes
    // before the Authorization and the service that rely on the session.
    PayOverHttp()
    {
        testserver::registerEstimatedPayRoutes(h.server);
        h.signIn();
        auth = std::make_shared<Authorization>(h.facade);
        service = std::make_shared<MyPayService>(auth, std::make_shared<ShiftsCacheLayer>(h.network, h.session));
    }

    // A store time of the signed-in user's store.
    [[nodiscard]] Instant storeTime(const char *text) const
    {
        // The zone comes from the signed-in user's store, so this works only after the constructor
        // has signed in.
        return *iso8601DateTimeWithoutZ(auth->clientTimeZoneName()).date(QString::fromLatin1(text));
    }

    // Runs the service's coroutine to its end and hands back the entries. A failure also returns
    // an empty list, so a caller that must tell it from an empty answer has to pass the failure
    // pointer.
    [[nodiscard]] std::vector<EstimatedPayDTO> fetch(Instant start, Instant end, std::exception_ptr *failure = nullptr)
    {
        std::optional<std::vector<EstimatedPayDTO>> out;
        bool ended = false;
        // The lambda captures nothing and takes what it needs as parameters. Parameters are kept
        // in the coroutine's frame, while captures would be gone with the temporary lambda once
        // the call first suspends and returns.
        auto run
            = [](std::shared_ptr<MyPayService> s, Instant a, Instant b, std::optional<std::vector<EstimatedPayDTO>> *o,
                  std::exception_ptr *f, bool *e) -> QCoro::Task<void> {
            // Both ways out reach the ended flag, so a failed request finishes the wait at once
            // instead of running into the timeout.
            try {
                auto load = s->fetchEstimatedPays(a, b);
                std::vector<EstimatedPayDTO> entries = co_await std::move(load);
                o->emplace(std::move(entries));
            } catch (...) {
                if (f)
                    *f = std::current_exception();
            }
            *e = true;
        }(service, start, end, &out, failure, &ended);
        // The wait keeps the Qt event loop running, which the network replies need; a plain
        // blocking wait would never see the answer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
        return out.value_or(std::vector<EstimatedPayDTO>{});
    }

    // Declared first, so it is built before and destroyed after the authorization and the service,
    // which were made from its facade, network and session.
    test::OlderRoadHarness h;
    std::shared_ptr<Authorization> auth;
    std::shared_ptr<MyPayService> service;
};

TEST_F(PayOverHttp, OneWeekIsOneRequestOfWholeStoreDays)
{
    const MyPayDaysBuilder builder(storeTime("2024-03-06T15:30:00"), auth);
    ASSERT_TRUE(builder.startDate() && builder.endDate());
    // The builder's dates carry 15:30 as their time of day; the request is expected to widen them
    // to whole days.
    const std::vector<EstimatedPayDTO> entries = fetch(*builder.startDate(), *builder.endDate());
    const auto sent = h.requestsAt(u"/kv/rest/shifts/estimated-pay"_s);
    ASSERT_EQ(sent.size(), 1);
    // This store's week starts on Sunday: 3 March up to and including Saturday 9 March.
    EXPECT_EQ(sent[0].queryValue(u"start"_s), u"2024-03-03T00:00:00"_s);
    // The end sent is exclusive: the last day is Saturday 9 March, so midnight of the 10th closes
    // the range.
    EXPECT_EQ(sent[0].queryValue(u"end"_s), u"2024-03-10T00:00:00"_s);
    // Five working days, with the week's overtime, tips and adjustment.
    ASSERT_EQ(entries.size(), 8U);
    EXPECT_EQ(entries[0].date(), u"2024-03-04"_s);
    EXPECT_EQ(entries[0].payType(), EstimatedPayType::regular);
    EXPECT_TRUE(entries[0].isActual());
    const std::vector<MyPayDayRow> days = builder.days(entries);
    ASSERT_EQ(days.size(), 7U);
    EXPECT_FALSE(days[0].isActive());
    // The rows start on Sunday, so index 2 is Tuesday 5 March; indexes 0 and 6 are the weekend
    // days without work.
    EXPECT_EQ(days[2].paymentTitles(), (QStringList{u"Regular"_s, u"Adjustments"_s}));
    EXPECT_FALSE(days[6].isActive());
}

TEST_F(PayOverHttp, UnknownPayTypeFailsTheWholeAnswer)
{
    // This route takes the place of the one the fixture registered for the same path.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/estimated-pay"_s,
        [](const testserver::Request &) {
            // The first entry is valid on purpose: it must not come through on its own when the
            // second one cannot be decoded.
            return testserver::Response::rawJson(
                R"([{"amount":1200,"date":"2024-03-04","payType":"REGULAR","actual":true},)"
                R"({"amount":100,"date":"2024-03-04","payType":"BONUS","actual":true}])");
        },
        testserver::TestServer::Access::Protected);
    std::exception_ptr failure;
    EXPECT_TRUE(fetch(storeTime("2024-03-04T09:00:00"), storeTime("2024-03-10T09:00:00"), &failure).empty());
    ASSERT_TRUE(failure);
    // An exception_ptr cannot be inspected directly, so it is thrown again to check both its type
    // and its text.
    try {
        std::rethrow_exception(failure);
    } catch (const json::DecodingError &error) {
        EXPECT_TRUE(error.debugDescription().contains(u"Failed to decode unsupported Pay Type: BONUS"_s))
            << error.debugDescription().toStdString();
    } catch (...) {
        ADD_FAILURE() << "not a decoding error";
    }
}

TEST_F(PayOverHttp, ScreenModelLoadsTheWeekAndKeepsItOnAFailure)
{
    auto builder = std::make_shared<MyPayDaysBuilder>(storeTime("2024-03-06T15:30:00"), auth);
    int closed = 0;
    MyPayViewModel model(builder, service, [&] { ++closed; });
    // The period comes from the builder and is there before any load, while the summary appears
    // only after one.
    EXPECT_EQ(model.period(), u"Mar 3 - Mar 9"_s);
    EXPECT_FALSE(model.isSummary());
    model.fetchData();
    // fetchData() returns before the answer is in, so the test waits for the seven rows to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.days().size() == 7; }, 20000));
    EXPECT_FALSE(model.request()->isBusy());
    // All of that week lies before today: worked, with every type in the earnings.
    EXPECT_TRUE(model.isSummary());
    EXPECT_EQ(model.earningsSummaryStr(), u"$636.00"_s);
    EXPECT_EQ(model.notRealizedSummaryStr(), u"$0.00"_s);

    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/estimated-pay"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Try again later"_s); },
        testserver::TestServer::Access::Protected);
    // The second load meets the 500 answer. The error shows on the request, while the rows and
    // totals of the first load stay on screen.
    model.fetchData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.request()->hasError(); }, 20000));
    EXPECT_EQ(model.days().size(), 7);
    EXPECT_EQ(model.earningsSummaryStr(), u"$636.00"_s);
    model.close();
    EXPECT_EQ(closed, 1);
}

TEST_F(PayOverHttp, ScheduleWeekLoadsAndALostSessionIsAFailure)
{
    bool signedIn = true;
    const auto info = h.session->clientInfo();
    ASSERT_TRUE(info);
    // The closure reads signedIn by reference each time the helper asks for the store, so the test
    // can end the session for this one helper without signing out of the harness.
    MyPayHelper helper(
        [&]() { return signedIn ? info : std::nullopt; }, std::make_shared<ShiftsCacheLayer>(h.network, h.session));
    // Works like fetch() above: a null result means the load went through, otherwise it carries
    // the error.
    const auto load = [&]() -> std::exception_ptr {
        std::exception_ptr failure;
        bool ended = false;
        auto run = [](MyPayHelper *p, Instant a, Instant b, std::exception_ptr *f, bool *e) -> QCoro::Task<void> {
            try {
                auto week = p->loadMyPay(a, b);
                co_await std::move(week);
            } catch (...) {
                *f = std::current_exception();
            }
            *e = true;
        }(&helper, storeTime("2024-03-04T00:00:00"), storeTime("2024-03-10T00:00:00"), &failure, &ended);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
        return failure;
    };
    EXPECT_FALSE(load());
    ASSERT_EQ(helper.days().size(), 7U);
    // Index 3 counts from the Monday passed as start, which makes it Thursday 7 March.
    EXPECT_EQ(helper.days()[3].estimatedEarningsDisplay(), u"$142.50"_s);
    const auto sent = h.requestsAt(u"/kv/rest/shifts/estimated-pay"_s);
    ASSERT_EQ(sent.size(), 1);
    // The last day asked for is 10 March at midnight, and the request ends a day later so that the
    // whole of the 10th is included.
    EXPECT_EQ(sent[0].queryValue(u"end"_s), u"2024-03-11T00:00:00"_s);

    // Signed out while the answer travels: an error, and the week shown before stays.
    signedIn = false;
    const std::exception_ptr failure = load();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), DomainError);
    // These are the seven days of the first load; the failed one neither cleared nor replaced
    // them.
    EXPECT_EQ(helper.days().size(), 7U);
}

} // namespace
} // namespace kv
