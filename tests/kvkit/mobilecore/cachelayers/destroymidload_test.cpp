// A cache layer or a view model destroyed while one of its loads waits for the server. The coroutine form
// ends with CancellationError and writes nothing; a layer's completion form answers once, with the value,
// as it holds the layer's state until it has, while a view model's calls nobody, as nobody is left to
// show the result. Under AddressSanitizer a load that touched its gone owner after a wait fails here as
// a heap-use-after-free.

#include "cachelayertest.h"

#include "dto/account/idmconfigdto.h"
#include "dto/offers/autotradedto.h"
#include "dto/offers/offermodeldto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "roster/rostermodel.h"
#include "testserver/fixtures.h"
#include "testserver/routes/rosterstore.h"

#include <QThread>

#include <atomic>

#include <chrono>
#include <ostream>

namespace kv::test {

/** How the caller's awaited load ended (a task cannot carry a bare exception_ptr). Outside the anonymous
 * namespace: a coroutine's frame holds it. */
struct MidLoadFailure {
    std::exception_ptr error;
};

namespace {

using namespace std::chrono_literals;
using testserver::Method;
using testserver::Request;
using testserver::Response;
using Access = testserver::TestServer::Access;

/** What a completion form reported. */
struct Answered {
    int calls = 0;
    bool withValue = false;
    std::exception_ptr error;
    QThread *thread = nullptr;

    void record(bool value, std::exception_ptr e)
    {
        ++calls;
        withValue = value;
        error = e;
        thread = QThread::currentThread();
    }
};

/** A load started on a layer of its own: the layer, and for the coroutine form the caller's awaited load. */
struct Started {
    std::shared_ptr<void> layer;
    std::optional<QCoro::Task<MidLoadFailure>> load;
};

using Start = std::function<Started(
    const NetworkEnvironment &, const std::shared_ptr<AuthCacheLayer> &, const std::shared_ptr<Answered> &)>;

/** What the caller hears of a load whose owner is destroyed while it waits. */
enum class Heard {
    cancelled, ///< the awaited load ends with CancellationError
    answer, ///< the completion, once, with the value, on the main thread: the kept state wrote its file
    nothing, ///< no completion ever
};

struct MidLoadCase {
    const char *name;
    Heard heard;
    QString path; ///< the request the load sends; its answer is held back
    QString filePrefix; ///< the files the load writes
    StorageType storage;
    Start start;
    std::optional<QString> fixture = std::nullopt; ///< the answer, for a load that keeps it in memory only
    Access access = Access::Protected;
    std::function<void(testserver::TestServer &)> routes = {}; ///< the routes an owner needs beyond the layers'
};

void PrintTo(const MidLoadCase &c, std::ostream *os)
{
    *os << c.name;
}

template <class T> QCoro::Task<MidLoadFailure> failureOf(QCoro::Task<T> task)
{
    try {
        auto awaited = std::move(task);
        co_await std::move(awaited);
    } catch (...) {
        co_return MidLoadFailure{std::current_exception()};
    }
    co_return MidLoadFailure{};
}

// The coroutine form of a load of `Layer`.
template <class Layer, class Load>
MidLoadCase awaited(const char *name, QString path, QString filePrefix, StorageType storage, Load load,
    std::optional<QString> fixture = std::nullopt)
{
    Start start = [load](const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session,
                      const std::shared_ptr<Answered> &) {
        auto layer = std::make_shared<Layer>(network, session);
        Started started{layer, std::nullopt};
        started.load.emplace(failureOf(load(*layer)));
        return started;
    };
    return {
        name, Heard::cancelled, std::move(path), std::move(filePrefix), storage, std::move(start), std::move(fixture)};
}

// The completion form: `load` starts it on the layer with a completion reporting to `answered`.
template <class Layer, class Load>
MidLoadCase completed(const char *name, QString path, QString filePrefix, StorageType storage, Load load)
{
    Start start = [load](const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session,
                      const std::shared_ptr<Answered> &answered) {
        auto layer = std::make_shared<Layer>(network, session);
        load(*layer, answered);
        return Started{layer, std::nullopt};
    };
    return {name, Heard::answer, std::move(path), std::move(filePrefix), storage, std::move(start)};
}

// The roster model's four-phase load, with the shift notes of the model's own shifts layer held back:
// the model goes, and its layers with it.
MidLoadCase rosterLoad(const char *name, Heard heard)
{
    Start start = [heard](const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session,
                      const std::shared_ptr<Answered> &answered) {
        auto model = std::make_shared<RosterModel>(session, nullptr, network);
        const Instant day = Instant::fromSecondsSince1970(1773072000); // Monday 2026-03-09, 16:00 UTC
        Started started{model, std::nullopt};
        if (heard == Heard::cancelled)
            started.load.emplace(failureOf(model->loadRosterData(RefreshPolicy::reload, day)));
        else
            model->loadRosterData(RefreshPolicy::reload, day, std::nullopt,
                [answered](std::exception_ptr error) { answered->record(false, error); });
        return started;
    };
    return {name, heard, u"/kv/rest/shifts/shift-notes"_qs, u"ShiftsCacheLayer-shiftNotes-"_qs, StorageType::cache,
        std::move(start), u"roster/shift-notes.json"_qs, Access::Protected, testserver::registerRosterStoreRoutes};
}

const auto reload = RefreshPolicy::reload;
const QString shiftsDay = QStringLiteral("2026-12-15");

const MidLoadCase cases[] = {
    awaited<ClientCacheLayer>("client_schedule_config", u"/kv/rest/client/schedule-config"_qs,
        u"ClientCacheLayer-ScheduleConfig"_qs, StorageType::cache,
        [](ClientCacheLayer &l) { return l.loadScheduleConfig(reload); }),
    awaited<ClientCacheLayer>("client_profile_bootstrap", u"/kv/rest/client/info"_qs, u"ClientCacheLayer-ClientInfo"_qs,
        StorageType::cache, [](ClientCacheLayer &l) { return l.bootstrapAuthInfo(); }),
    completed<ClientCacheLayer>("client_profile_completion", u"/kv/rest/client/info"_qs,
        u"ClientCacheLayer-ClientInfo"_qs, StorageType::cache,
        [](ClientCacheLayer &l, std::shared_ptr<Answered> answered) {
            l.loadClientInfo(reload, [answered](std::optional<ClientInfoDTO> info, std::exception_ptr error) {
                answered->record(info.has_value(), error);
            });
        }),
    awaited<EmployeeCacheLayer>("employee_hidden_peers", u"/kv/rest/employee/hidden-peers"_qs,
        u"EmployeeCacheLayer-HiddenPeers"_qs, StorageType::cache,
        [](EmployeeCacheLayer &l) { return l.loadHiddenPeers(reload); }),
    awaited<EmployeeCacheLayer>("employee_stores_bootstrap", u"/kv/rest/employee/stores"_qs,
        u"EmployeeCacheLayer-Stores"_qs, StorageType::cache,
        [](EmployeeCacheLayer &l) { return l.bootstrapEmpInfo(); }),
    awaited<TimeOffCacheLayer>("time_off_balances", u"/kv/rest/timeoff/balance/77"_qs,
        u"TimeOffCacheLayer-ptoBalances-77"_qs, StorageType::cache,
        [](TimeOffCacheLayer &l) { return l.ptoBalance(reload, 77); }),
    awaited<PreferencesCacheLayer>("preferences", u"/kv/rest/preferences"_qs,
        u"PreferencesCacheLayer-pushEmailPreferences"_qs, StorageType::cache,
        [](PreferencesCacheLayer &l) { return l.getPushEmailPreferences(reload); }),
    awaited<ContactsCacheLayer>("contacts", u"/kv/rest/qtl/contact"_qs, u"ContactsCacheLayer-contacts"_qs,
        StorageType::cache, [](ContactsCacheLayer &l) { return l.getContacts(reload); }),
    awaited<LibraryCacheLayer>("library", u"/kv/rest/qtl/library"_qs, u"LibraryCacheLayer-documents"_qs,
        StorageType::cache, [](LibraryCacheLayer &l) { return l.getDocuments(reload); }),
    awaited<EWACacheLayer>("pay_card_banner", u"/kv/rest/ewa/banner-info"_qs,
        u"EWACacheLayer-ZantoOrganizationConfig"_qs, StorageType::cache,
        [](EWACacheLayer &l) { return l.loadEwaBannerInfo(reload); }),
    awaited<SecurityQuestionAnswerCacheLayer>("security_questions", u"/kv/rest/new/userprofile/securityQuestions"_qs,
        u"SecurityQuestionAnswerCacheLayer-question"_qs, StorageType::cache,
        [](SecurityQuestionAnswerCacheLayer &l) { return l.getQuestions(reload); }),
    awaited<SecurityQuestionAnswerCacheLayer>(
        "security_answers_in_memory", u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_qs,
        u"SecurityQuestionAnswerCacheLayer-"_qs, StorageType::cache,
        [](SecurityQuestionAnswerCacheLayer &l) { return l.getAnswers(reload); }, u"security/answers.json"_qs),
    awaited<WellnessSurveyCacheLayer>("wellness", u"/kv/rest/wellness-survey/no-consent-given"_qs,
        u"WellnessSurveyCacheLayer-NoConsentGiven"_qs, StorageType::cache,
        [](WellnessSurveyCacheLayer &l) { return l.loadWellnessAssessment(reload); }),
    awaited<MyScheduleCacheLayer>("my_schedule_config", u"/kv/rest/client/schedule-config"_qs,
        u"MyScheduleCacheLayer-config"_qs, StorageType::cache,
        [](MyScheduleCacheLayer &l) { return l.getConfig(reload); }),
    awaited<OffersCacheLayer>("offers", u"/kv/rest/offers"_qs, u"OffersCacheLayer-Offers-"_qs, StorageType::permanent,
        [](OffersCacheLayer &l) { return l.getOffers(77, reload); }),
    awaited<AutoTradesCacheLayer>("auto_trades", u"/kv/rest/auto-trade"_qs, u"AutoTradesCacheLayer-autoTrades"_qs,
        StorageType::cache, [](AutoTradesCacheLayer &l) { return l.getAutoTrades(reload); }),
    awaited<ShiftsCacheLayer>("shifts_week_hours", u"/kv/rest/shifts/week-hours-report"_qs,
        u"ShiftsCacheLayer-WeekHoursReport-"_qs, StorageType::cache,
        [](ShiftsCacheLayer &l) { return l.loadWeekHoursReport(reload, shiftsDay); }),
    completed<ShiftsCacheLayer>("shifts_week_hours_completion", u"/kv/rest/shifts/week-hours-report"_qs,
        u"ShiftsCacheLayer-WeekHoursReport-"_qs, StorageType::cache,
        [](ShiftsCacheLayer &l, std::shared_ptr<Answered> answered) {
            l.loadWeekHoursReport(reload, shiftsDay,
                [answered](bool, std::exception_ptr error, std::optional<ShiftsCacheLayer::WeekHours> hours) {
                    answered->record(hours.has_value(), error);
                });
        }),
    completed<ShiftsCacheLayer>("shifts_notes_completion", u"/kv/rest/shifts/shift-notes"_qs,
        u"ShiftsCacheLayer-shiftNotes-"_qs, StorageType::cache,
        [](ShiftsCacheLayer &l, std::shared_ptr<Answered> answered) {
            l.loadShiftNotes(reload, shiftsDay,
                [answered](bool, std::exception_ptr error, std::optional<ShiftsCacheLayer::Notes> notes) {
                    answered->record(notes.has_value(), error);
                });
        }),
    // The session's own adopter: the single-sign-on companies, in a cache the session owns.
    MidLoadCase{"auth_service_saml_companies", Heard::cancelled, u"/kv/rest/new/saml/companies"_qs,
        u"DestroyedMidLoad-SamlCompanies"_qs, StorageType::permanent,
        [](const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &,
            const std::shared_ptr<Answered> &) {
            auto service = std::make_shared<AuthCacheService>(network);
            auto cache = std::make_shared<LocalCache<std::vector<IdmConfigDTO>>>(
                StorageType::permanent, u"DestroyedMidLoad-SamlCompanies"_qs, 300);
            Started started{service, std::nullopt};
            started.load.emplace(failureOf(service->loadSamlCompanies(std::move(cache))));
            return started;
        },
        std::nullopt, Access::Open},
    rosterLoad("roster_model_load", Heard::cancelled),
    rosterLoad("roster_model_load_completion", Heard::nothing),
};

class DestroyedMidLoad : public CacheLayerTest, public testing::WithParamInterface<MidLoadCase> {
protected:
    /** The answer the load gets from the server as it is, learned from one ordinary load's file. */
    QByteArray realAnswer()
    {
        const MidLoadCase &c = GetParam();
        if (c.fixture)
            return testserver::fixture(*c.fixture).value_or(QByteArray());
        const auto probe = std::make_shared<Answered>();
        Started ordinary = c.start(harness.network, harness.session, probe);
        if (ordinary.load)
            EXPECT_FALSE(QCoro::waitFor(std::move(*ordinary.load)).error) << "the ordinary load must succeed";
        else
            EXPECT_TRUE(spinUntil([&] { return probe->calls > 0; }, 5s));
        ordinary.layer.reset(); // waits for its file write
        const QStringList files = filesOf(c.filePrefix, c.storage);
        EXPECT_EQ(files.size(), 1) << "the ordinary load writes one file";
        if (files.isEmpty())
            return {};
        QFile file(folder(c.storage).filePath(files.front()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void removeFiles()
    {
        const MidLoadCase &c = GetParam();
        for (const QString &name : filesOf(c.filePrefix, c.storage))
            QFile::remove(folder(c.storage).filePath(name));
    }
};

TEST_P(DestroyedMidLoad, IsSafeAndAnswersAsDocumented)
{
    const MidLoadCase &c = GetParam();
    if (c.routes)
        c.routes(harness.server);
    removeFiles();
    const QByteArray answer = realAnswer();
    ASSERT_FALSE(answer.isEmpty());
    removeFiles();
    const auto answered = std::make_shared<Answered>();
    const auto sent = std::make_shared<std::atomic_bool>(false);
    harness.server.addAsyncRoute(Method::Get, c.path,
        testserver::delayed(300ms,
            [answer, sent](const Request &) {
                *sent = true;
                return Response::rawJson(answer);
            }),
        c.access);

    const qsizetype before = requestsTo(c.path);
    Started started = c.start(harness.network, harness.session, answered);
    ASSERT_TRUE(spinUntil([&] { return requestsTo(c.path) > before; }, 5s)) << "the request went out";
    started.layer.reset(); // while the load waits for the held-back answer

    switch (c.heard) {
    case Heard::answer:
        ASSERT_TRUE(spinUntil([&] { return answered->calls > 0; }, 5s));
        spinFor(100ms);
        EXPECT_EQ(answered->calls, 1);
        EXPECT_TRUE(answered->withValue);
        EXPECT_FALSE(answered->error);
        EXPECT_EQ(answered->thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(filesOf(c.filePrefix, c.storage).size(), 1) << "the kept state wrote its file";
        break;
    case Heard::cancelled: {
        const std::exception_ptr error = QCoro::waitFor(std::move(*started.load)).error;
        EXPECT_TRUE(errorAs<CancellationError>(error).has_value()) << "the caller hears that the owner is gone";
        spinFor(100ms);
        EXPECT_EQ(filesOf(c.filePrefix, c.storage), QStringList{}) << "a gone owner writes no file";
        break;
    }
    case Heard::nothing:
        ASSERT_TRUE(spinUntil([&] { return sent->load(); }, 5s)) << "the held-back answer went out";
        spinFor(300ms);
        EXPECT_EQ(answered->calls, 0) << "nobody is left to hear the result";
        EXPECT_EQ(filesOf(c.filePrefix, c.storage), QStringList{}) << "a gone owner writes no file";
        break;
    }
    EXPECT_EQ(requestsTo(c.path), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayer, DestroyedMidLoad, testing::ValuesIn(cases), [](const auto &i) { return std::string(i.param.name); });

} // namespace
} // namespace kv::test
