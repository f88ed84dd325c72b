// The screen request: busy and error around one request at a time, the failure shown once, the owner
// guarded, cancellation calling nobody; settle's fallback and settled's kept failure.
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** How the test's request ends once released. */
enum class ScreenRequestEnd { value, failure, cancellation };

/** A request the test releases: it waits for the gate, then gives 7, fails or is cancelled. */
struct ScreenRequestGate {
    // Shared ownership, since a waiting coroutine holds its own pointer to the event and may still
    // need it after this struct has gone.
    std::shared_ptr<AsyncEvent> event = std::make_shared<AsyncEvent>();
    ScreenRequestEnd end = ScreenRequestEnd::value;
    // Counts calls to make(), not finished requests, so 0 proves that the request was not even
    // created.
    int made = 0;

    // Not a coroutine itself: the count goes up in the plain call, before the returned task is
    // awaited. The current end is copied at that moment, so a test has to set it before it sends.
    QCoro::Task<int> make()
    {
        ++made;
        return gatedRequest(event, end);
    }

    // Static, with its parameters taken by value, so the coroutine frame keeps copies of its own
    // and refers to no gate or model while it is suspended.
    static QCoro::Task<int> gatedRequest(std::shared_ptr<AsyncEvent> event, ScreenRequestEnd end)
    {
        co_await *event;
        if (end == ScreenRequestEnd::failure)
            throw KVBasicError::genericError(u"The shift is no longer available."_s, std::nullopt, 409);
        if (end == ScreenRequestEnd::cancellation)
            throw CancellationError();
        co_return 7;
    }
};

/** A screen model as the house writes one: its request is a member, its alerts its own. */
class ScreenRequestOwner : public QObject {
public:
    ScreenRequestOwner() : m_request(this, &alerts) {}
    AlertPresenter alerts;
    // Declared after alerts because it is handed their address: members are built in this order
    // and destroyed in reverse, so the presenter is there for the whole life of the request.
    ScreenRequest m_request;
    int value = 0;
    int failures = 0;

    // Gives back what run() answers: true when the request was started, false when it was refused.
    // The gate is captured by reference, so it has to be alive when run() calls the factory.
    bool send(ScreenRequestGate &gate)
    {
        // The two handlers leave separate traces, so a test can tell the endings apart: a value
        // sets value to 7, a failure raises failures to 1, and a cancellation leaves both at 0.
        return m_request.run([&gate] { return gate.make(); }, [this](int v) { value = v; },
            [this](const std::exception_ptr &) { ++failures; });
    }
};

// Runs the event loop until the request is idle, which lets resumed coroutines and queued events
// proceed. It gives false if the request is still busy after 10 seconds, so callers assert on the
// result before they read the outcome.
bool screenRequestIdle(const ScreenRequest &request)
{
    return QTest::qWaitFor([&] { return !request.isBusy(); }, 10000);
}

TEST(ScreenRequest, IsBusyWhileTheRequestRunsThenHandsOverTheValue)
{
    ScreenRequestOwner model;
    ScreenRequestGate gate;
    QSignalSpy busy(&model.m_request, &ScreenRequest::busyChanged);

    ASSERT_TRUE(model.send(gate));
    EXPECT_TRUE(model.m_request.isBusy());
    // Read without a turn of the event loop in between, so busy has to be raised inside run()
    // itself. A second tap in the same turn then already finds it set.
    EXPECT_EQ(busy.count(), 1);
    gate.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(model.value, 7);
    EXPECT_FALSE(model.m_request.hasError());
    EXPECT_FALSE(model.alerts.isVisible());
}

TEST(ScreenRequest, RefusesASecondRunWhileOneRunsAndMakesNothingForIt)
{
    ScreenRequestOwner model;
    ScreenRequestGate first;
    ScreenRequestGate second;
    ASSERT_TRUE(model.send(first));
    // The refusal shows in the return value alone; the running request goes on undisturbed and
    // still ends normally below.
    EXPECT_FALSE(model.send(second));
    EXPECT_EQ(second.made, 0); // nothing was sent for the refused tap
    first.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    // Once the first has ended, the next goes.
    EXPECT_TRUE(model.send(second));
    second.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    EXPECT_EQ(second.made, 1);
}

TEST(ScreenRequest, KeepsAFailureAndShowsItOnceUntilTheAlertCloses)
{
    ScreenRequestOwner model;
    ScreenRequestGate gate;
    gate.end = ScreenRequestEnd::failure;
    QSignalSpy errors(&model.m_request, &ScreenRequest::errorChanged);
    // Counts changes of the shown alert. Together with a waitingCount() of 0 it proves that one
    // failure gives one alert, neither shown again nor queued a second time.
    QSignalSpy shown(&model.alerts, &AlertPresenter::currentChanged);

    ASSERT_TRUE(model.send(gate));
    gate.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    EXPECT_EQ(model.value, 0);
    EXPECT_EQ(model.failures, 1);
    EXPECT_TRUE(model.m_request.hasError());
    EXPECT_EQ(model.m_request.errorText(), u"The shift is no longer available."_s);
    ASSERT_TRUE(model.alerts.isVisible());
    EXPECT_EQ(model.alerts.title(), u"Error"_s);
    EXPECT_EQ(model.alerts.message(), u"The shift is no longer available."_s);
    EXPECT_EQ(model.alerts.waitingCount(), 0);
    EXPECT_EQ(shown.count(), 1);

    // Presses the alert's first button. Closing the alert is what clears the error, so until then
    // the screen can still read the failure from the request.
    model.alerts.trigger(0);
    EXPECT_FALSE(model.m_request.hasError());
    EXPECT_EQ(errors.count(), 2); // set, then cleared by the alert
    EXPECT_FALSE(model.alerts.isVisible());
}

TEST(ScreenRequest, GivesAFailureToTheOwnersOwnRoutineInsteadOfTheKitsAlert)
{
    struct OwnAlerts : QObject {
        // The other way to build a request: a routine in place of a presenter. It writes to shown,
        // which is therefore declared before the request and outlives it.
        OwnAlerts()
            : request(this, [this](const std::exception_ptr &error) { shown.append(localizedDescription(error)); })
        {
        }
        QStringList shown;
        ScreenRequest request;
    } owner;
    ScreenRequestGate gate;
    gate.end = ScreenRequestEnd::failure;
    // FAIL() returns from the function it stands in, so it compiles here because the lambda
    // returns void. It marks the test as failed but does not stop the test body.
    ASSERT_TRUE(owner.request.run([&gate] { return gate.make(); }, [](int) { FAIL() << "no value on failure"; }));
    gate.event->set();
    ASSERT_TRUE(screenRequestIdle(owner.request));
    EXPECT_EQ(owner.shown, QStringList{u"The shift is no longer available."_s});
    // The next run starts afresh.
    ScreenRequestGate next;
    // Both handlers may be left out. The error is checked before the gate opens, so a leftover
    // from the first run would be seen here and not be hidden by the new request's ending.
    ASSERT_TRUE(owner.request.run([&next] { return next.make(); }));
    EXPECT_FALSE(owner.request.hasError());
    next.event->set();
    ASSERT_TRUE(screenRequestIdle(owner.request));
}

TEST(ScreenRequest, CallsNobodyWhenTheOwnerWentMidRequest)
{
    // Declared outside the model, so the gate can still be opened once the model has been
    // destroyed.
    ScreenRequestGate gate;
    gate.end = ScreenRequestEnd::failure;
    auto model = std::make_unique<ScreenRequestOwner>();
    ASSERT_TRUE(model->send(gate));
    // The model has to go before the gate opens. In the other order the request could end with its
    // owner alive, and the test would prove nothing.
    model.reset();
    gate.event->set();
    // The request resumes with its owner gone: no handler, no alert, nothing touched (the sanitizers
    // catch a use of the dead model).
    ScreenRequestGate valueGate;
    // The same again with a request that gives a value: its value handler writes to a member of
    // the model, so calling it now would touch freed memory.
    model = std::make_unique<ScreenRequestOwner>();
    ASSERT_TRUE(model->send(valueGate));
    model.reset();
    valueGate.event->set();
    // Both requests have resumed once a coroutine queued after them has.
    auto later = std::make_shared<AsyncEvent>();
    bool resumed = false;
    // The lambda captures nothing and takes its state as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary closure, which is gone by the time the
    // coroutine resumes.
    auto after = [](std::shared_ptr<AsyncEvent> event, bool *out) -> QCoro::Task<void> {
        co_await *event;
        *out = true;
    }(later, &resumed);
    later->set();
    EXPECT_TRUE(QTest::qWaitFor([&] { return resumed; }, 10000));
}

TEST(ScreenRequest, EndsACancelledRequestQuietly)
{
    ScreenRequestOwner model;
    ScreenRequestGate gate;
    gate.end = ScreenRequestEnd::cancellation;
    QSignalSpy errors(&model.m_request, &ScreenRequest::errorChanged);
    ASSERT_TRUE(model.send(gate));
    gate.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    EXPECT_EQ(model.value, 0);
    EXPECT_EQ(model.failures, 0);
    // Counts signals instead of reading hasError() at the end, so an error that was set and
    // quickly cleared again would be caught too.
    EXPECT_EQ(errors.count(), 0);
    EXPECT_FALSE(model.alerts.isVisible());
}

TEST(ScreenRequest, LetsTheValueHandlerStartTheNextRequest)
{
    ScreenRequestOwner model;
    ScreenRequestGate first;
    ScreenRequestGate second;
    bool chained = false;
    // The value handler calls run() on the same request. That can succeed only if busy has been
    // lowered before the handler is called, otherwise the nested run would be refused as a second
    // tap is.
    ASSERT_TRUE(model.m_request.run([&first] { return first.make(); },
        [&](int) { chained = model.m_request.run([&second] { return second.make(); }); }));
    first.event->set();
    // Waits for the second request to be made, not for idle: the first may end and the second
    // begin in one turn, and the second then stays busy until its gate opens below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.made == 1; }, 10000));
    EXPECT_TRUE(chained);
    EXPECT_TRUE(model.m_request.isBusy());
    second.event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
}

TEST(ScreenRequest, NamesItsSubjectWhileItRunsAndNoLongerWhenTheHandlersRun)
{
    for (const ScreenRequestEnd end :
        {ScreenRequestEnd::value, ScreenRequestEnd::failure, ScreenRequestEnd::cancellation}) {
        // Names the failing round in the output: 0 is the value, 1 the failure, 2 the
        // cancellation.
        SCOPED_TRACE(int(end));
        ScreenRequestOwner model;
        ScreenRequestGate first;
        first.end = end;
        ScreenRequestGate second;
        // What a screen redrawn on each change reads.
        QList<QVariant> seen;
        // Reads the subject from inside the signal, so the new value has to be stored before the
        // change is announced. Announcing first would record the old one.
        QObject::connect(
            &model.m_request, &ScreenRequest::subjectChanged, [&] { seen.append(model.m_request.subject()); });
        // A starting value that is not null, so a handler that was not called cannot pass for one
        // that saw an empty subject.
        QVariant inHandler = u"unset"_s;
        const auto settled = [&] { inHandler = model.m_request.subject(); };
        ASSERT_TRUE(model.m_request.runOn(
            qint64(41), [&first] { return first.make(); }, [&](int) { settled(); },
            [&](const std::exception_ptr &) { settled(); }));
        EXPECT_EQ(model.m_request.subject(), QVariant(qint64(41)));
        // A refused run names nothing: the running request keeps its subject.
        EXPECT_FALSE(model.m_request.runOn(qint64(42), [&second] { return second.make(); }));
        EXPECT_EQ(model.m_request.subject(), QVariant(qint64(41)));
        first.event->set();
        ASSERT_TRUE(screenRequestIdle(model.m_request));
        EXPECT_TRUE(model.m_request.subject().isNull());
        // Exactly two changes: 41 when the run starts and null when it ends. The refused run for
        // 42 in between added none.
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[0], QVariant(qint64(41)));
        EXPECT_TRUE(seen[1].isNull());
        // A cancellation calls neither handler, so inHandler would still hold its starting text in
        // that round.
        if (end != ScreenRequestEnd::cancellation)
            EXPECT_TRUE(inHandler.isNull()) << "a handler sees the request over";
        // A plain run names nothing.
        ASSERT_TRUE(model.m_request.run([&second] { return second.make(); }));
        EXPECT_TRUE(model.m_request.subject().isNull());
        // The subject was null before the plain run and stays null, so no change is announced.
        EXPECT_EQ(seen.size(), 2);
        second.event->set();
        ASSERT_TRUE(screenRequestIdle(model.m_request));
    }
}

/** A request of two waits, written as the house writes one: no guard of its own. */
class ScreenRequestTwoSteps : public QObject {
public:
    explicit ScreenRequestTwoSteps(int *steps) : m_request(this, &alerts), m_steps(steps) {}
    AlertPresenter alerts;
    ScreenRequest m_request;

    // The gates are shared pointers, copied into the factory and on into the coroutine, because
    // the model may be destroyed while a step is still waiting.
    bool start(std::shared_ptr<ScreenRequestGate> first, std::shared_ptr<ScreenRequestGate> second)
    {
        return m_request.run([this, first, second] { return twoSteps(first, second); });
    }

private:
    // Uses members after each wait without checking that the object still exists. That holds only
    // because the waits go through attempt(), which does not let the coroutine go on once the
    // owner has gone; awaiting a request directly would lose this.
    QCoro::Task<void> twoSteps(std::shared_ptr<ScreenRequestGate> first, std::shared_ptr<ScreenRequestGate> second)
    {
        auto one = m_request.attempt(first->make());
        // Empty when the wait failed. attempt() has shown the failure by then, so the caller has
        // nothing to report and just stops.
        const std::optional<int> a = co_await std::move(one);
        // Counted before the result is looked at, so 1 means that the first wait came back,
        // whether with a value or not.
        ++*m_steps;
        if (!a)
            co_return;
        auto two = m_request.attempt(second->make());
        // The total tells how far the run got: 1 if it stopped after the first wait, 11 if the
        // second gave a value, 101 if the second came back empty.
        const std::optional<int> b = co_await std::move(two);
        *m_steps += b ? 10 : 100;
    }

    // Points to a counter outside the object, so the test can still read it after the model has
    // been destroyed.
    int *m_steps;
};

TEST(ScreenRequestSteps, StopAtAFailedWaitAfterShowingItOnce)
{
    int steps = 0;
    ScreenRequestTwoSteps model(&steps);
    auto first = std::make_shared<ScreenRequestGate>();
    auto second = std::make_shared<ScreenRequestGate>();
    first->end = ScreenRequestEnd::failure;
    ASSERT_TRUE(model.start(first, second));
    first->event->set();
    ASSERT_TRUE(screenRequestIdle(model.m_request));
    EXPECT_EQ(steps, 1);
    // The second request is created only after the first has given a value, so a failed first step
    // sends nothing more.
    EXPECT_EQ(second->made, 0);
    EXPECT_TRUE(model.m_request.hasError());
    EXPECT_TRUE(model.alerts.isVisible());
    EXPECT_EQ(model.alerts.waitingCount(), 0);
}

TEST(ScreenRequestSteps, RunBothWaitsUnderOneBusyAndEndWithoutTheOwnerWhenItGoes)
{
    int steps = 0;
    auto model = std::make_unique<ScreenRequestTwoSteps>(&steps);
    auto first = std::make_shared<ScreenRequestGate>();
    auto second = std::make_shared<ScreenRequestGate>();
    QSignalSpy busy(&model->m_request, &ScreenRequest::busyChanged);
    ASSERT_TRUE(model->start(first, second));
    first->event->set();
    // Busy stays up across both steps, so waiting for idle would not end here; the creation of the
    // second request marks the point between them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->made == 1; }, 10000));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(model->m_request.isBusy());
    EXPECT_EQ(busy.count(), 1); // still the first run's busy
    model.reset();
    second->event->set();
    // The second wait resumes into a gone owner: its coroutine ends there and counts nothing.
    auto later = std::make_shared<AsyncEvent>();
    bool resumed = false;
    auto after = [](std::shared_ptr<AsyncEvent> event, bool *out) -> QCoro::Task<void> {
        co_await *event;
        *out = true;
    }(later, &resumed);
    later->set();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed; }, 10000));
    // Still 1: a coroutine that went on after the model was destroyed would have made it 11.
    EXPECT_EQ(steps, 1);
}

QCoro::Task<int> screenSettledValue(std::shared_ptr<AsyncEvent> event, ScreenRequestEnd end, int *out)
{
    // A failure becomes -1 here, while a cancellation is thrown out of the co_await below. The
    // write to out is then skipped.
    auto load = settle(ScreenRequestGate::gatedRequest(std::move(event), end), -1);
    const int value = co_await std::move(load);
    *out = value;
    co_return value;
}

TEST(Settle, GivesTheValueOrTheFallbackAndPassesCancellationOn)
{
    // The 0 expected for a cancellation is the starting value of out: the exception leaves
    // screenSettledValue before anything is written.
    for (const auto &[end, expected] : {std::pair{ScreenRequestEnd::value, 7}, std::pair{ScreenRequestEnd::failure, -1},
             std::pair{ScreenRequestEnd::cancellation, 0}}) {
        auto event = std::make_shared<AsyncEvent>();
        int out = 0;
        bool threw = false;
        bool done = false;
        // Catches the cancellation so that done is set in that case as well. An exception of
        // another type would leave done false, and the wait below would time out and fail.
        auto running = [](QCoro::Task<int> task, bool *threwOut, bool *doneOut) -> QCoro::Task<void> {
            try {
                auto pending = std::move(task);
                const int got = co_await std::move(pending);
                (void)got;
            } catch (const CancellationError &) {
                *threwOut = true;
            }
            *doneOut = true;
        }(screenSettledValue(event, end, &out), &threw, &done);
        event->set();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_EQ(out, expected);
        EXPECT_EQ(threw, end == ScreenRequestEnd::cancellation);
    }
}

// Every answer ends without throwing; take() gives the value or throws what the task ended with.
TEST(Settled, KeepsTheValueOrTheFailureAndTakeThrowsIt)
{
    for (const ScreenRequestEnd end :
        {ScreenRequestEnd::value, ScreenRequestEnd::failure, ScreenRequestEnd::cancellation}) {
        auto event = std::make_shared<AsyncEvent>();
        // Empty until the task has ended, so it serves as the finished flag as well as the result.
        std::optional<Settled<int>> outcome;
        // Has no try block, unlike the wrapper in the test above: settled() keeps even a
        // cancellation as part of its answer, so the co_await does not throw it.
        auto running = [](QCoro::Task<Settled<int>> task, std::optional<Settled<int>> *out) -> QCoro::Task<void> {
            auto pending = std::move(task);
            auto got = co_await std::move(pending);
            out->emplace(std::move(got));
        }(settled(ScreenRequestGate::gatedRequest(event, end)), &outcome);
        event->set();
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        switch (end) {
        case ScreenRequestEnd::value:
            EXPECT_FALSE(outcome->error);
            EXPECT_EQ(outcome->take(), 7);
            break;
        case ScreenRequestEnd::failure:
            EXPECT_FALSE(outcome->value);
            EXPECT_THROW((void)outcome->take(), KVBasicError);
            break;
        case ScreenRequestEnd::cancellation:
            EXPECT_THROW((void)outcome->take(), CancellationError) << "a cancellation is kept as any failure";
            break;
        }
    }
}

} // namespace
} // namespace kv
