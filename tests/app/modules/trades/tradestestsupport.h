#pragma once

// What the trade tests share: Ann (employee 77 of store 4021) signed in against the loopback server's
// trade routes, her session's answers pinned in a FixedSession, the real schedule bus with a record of
// what it was sent, and the requests the server received.

#include "app/modules/myschedule/myscheduletestsupport.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "trades/shifttraderequests.h"
#include "trades/tradeflowmodel.h"

#include "shell/strings/appstringtable.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/util/analyticslogger.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kv::test {

/** A FixedSession that may also carry store settings. */
class TradesSession : public FixedSession {
public:
    std::optional<ClientSettingsDTO> storeSettings;
    /** Whether the store shows shift costs. */
    bool showsCosts = false;
    std::optional<ClientSettingsDTO> settings() override { return storeSettings; }
    bool showShiftCostInfo() override { return showsCosts; }
};

/** The analytics events a test's screens logged, in order. */
class RecordingAnalytics : public AnalyticsLoggerProtocol {
public:
    struct Event {
        AnalyticsEvent event;
        AnalyticsEventProperties properties;
        bool operator==(const Event &) const = default;
    };
    void log(AnalyticsEvent event) override { events.push_back({event, {}}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        events.push_back({event, properties});
    }
    std::vector<Event> events;
};

class TradesFixture : public testing::Test {
protected:
    explicit TradesFixture(
        const QString &user = QStringLiteral("ann.ng"), const QString &password = QStringLiteral("Harbour-42"))
    {
        testserver::registerTradeRoutes(harness.server);
        testserver::registerShiftTradeWriteRoutes(harness.server);
        testserver::registerScheduleRoutes(harness.server);
        harness.setOnline(true);
        if (!harness.login(user, password).success)
            throw std::runtime_error("the test user did not sign in");
        auth->zone = QStringLiteral("America/Los_Angeles");
        QCoreApplication::installTranslator(&strings);
        QObject::connect(store.get(), &MyScheduleStore::actionSent,
            [this](const MyScheduleAction &action) { sent.push_back(action); });
    }

    /**
     * The trade requests that reached the server after the sign-in, with their method; the overlap
     * check's read of the user's day is none.
     */
    [[nodiscard]] QList<testserver::Request> tradeRequests() const
    {
        QList<testserver::Request> out;
        for (const auto &request : harness.server.requests())
            if (request.path.startsWith(QStringLiteral("/kv/rest/shifts"))
                && !request.path.startsWith(QStringLiteral("/kv/rest/shifts/posted")))
                out.append(request);
        return out;
    }

    [[nodiscard]] static QString bodyReason(const testserver::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("reason")).toString();
    }

    /** Waits until the model's request has ended. */
    static void settle(const TradeFlowModel &model)
    {
        ASSERT_TRUE(spinUntil([&model] { return !model.isBusy(); }));
    }

    /**
     * Starts a model's request with `start` (true: sent) and waits until it has ended: true when the
     * server took it (the model said succeeded()), false when nothing was sent or it failed.
     */
    template <class Start> static bool succeeds(TradeFlowModel &model, Start start)
    {
        QSignalSpy succeeded(&model, &TradeFlowModel::succeeded);
        if (!start())
            return false;
        settle(model);
        return !succeeded.isEmpty();
    }

    /**
     * The overlap check the app gives the trade flows: the signed-in user's shifts of the day, as the
     * server's schedule has them.
     */
    [[nodiscard]] std::shared_ptr<ShiftOverlapsService> overlapsService() const
    {
        auto details = std::make_shared<MyScheduleDetailsService>(auth,
            MyScheduleDetailsService::Layers{
                std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
                std::make_shared<ClientCacheLayer>(harness.network, harness.session),
                std::make_shared<EmployeeCacheLayer>(harness.network, harness.session),
                std::make_shared<OffersCacheLayer>(harness.network, harness.session),
                std::make_shared<ShiftsCacheLayer>(harness.network, harness.session),
            },
            harness.network, harness.session);
        return std::make_shared<ShiftOverlapsService>(auth, std::move(details));
    }

    /** Waits until the model's overlap banner has its answer. */
    static void settleOverlap(const TradeFlowModel &model)
    {
        ASSERT_TRUE(spinUntil([&model] { return !model.overlapCheck().isBusy(); }));
    }

    /** The alert the model shows, or an empty text when none shows. */
    [[nodiscard]] static QString alertMessage(TradeFlowModel &model)
    {
        return model.alerts()->current() ? model.alerts()->current()->title + u": " + model.alerts()->current()->message
                                         : QString();
    }

    ~TradesFixture() override { QCoreApplication::removeTranslator(&strings); }

    AppStringTable strings;
    SessionHarness harness;
    std::shared_ptr<TradesSession> auth = std::make_shared<TradesSession>();
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>();
    std::shared_ptr<ShiftTradeRequests> requests
        = std::make_shared<ShiftTradeRequests>(harness.network, harness.session);
    std::vector<MyScheduleAction> sent;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

/** Ann's 9:00 to 17:00 shift of the server's schedule. */
inline ShiftDTOPtr annsShift()
{
    auto shift = scheduleShift(5001, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 480);
    shift->ownerID = 77;
    return shift;
}

} // namespace kv::test
