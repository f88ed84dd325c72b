// The launch pop-ups: the address and title rules, the decision table and step order over the loopback
// server (terms, preloads, survey once a day and session, punch edits), a walk through the steps, Decline
// ending the sequence, the ways out of pages that cannot load, and pictures of the steps.
#include "uicore/launchpopups/datacachepopupenvironment.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/popups/popuploader.h"

#include "app/datacache/datacacheharness.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/xmlreadthreads.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QDir>
#include <QMutex>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

namespace ts = testserver;
using Step = PopUpViewController::Step;

// ---- address and title rules

struct TitleCase {
    const char *name;
    QString title;
    QString shown;
};

class PreloadTitles : public testing::TestWithParam<TitleCase> {};

// The limit is 40 UTF-16 units of the title itself. A longer title is cut there, or just before if
// the cut would split a character, and the three dots come on top of the limit.
TEST_P(PreloadTitles, CutAtACharacterBoundary)
{
    EXPECT_EQ(popups::preloadTitle(GetParam().title), GetParam().shown);
}

const QString forty = QString(40, u'a');
const QString thirtyNine = QString(39, u'a');
const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

// The smile after 39 letters would fill units 40 and 41, so it is dropped whole; after 38 letters
// it ends exactly at 40 and stays. An "e" at unit 40 with its accent at 41 goes too, because
// keeping it would change the letter. A title of 41 plain letters keeps 40 and, with its dots,
// ends up 43 units long.
INSTANTIATE_TEST_SUITE_P(Table, PreloadTitles,
    testing::Values(TitleCase{"forty_whole", forty, forty}, TitleCase{"fortyone_cut", forty + u"b"_s, forty + u"..."_s},
        TitleCase{"pair_across_the_limit_kept_out", thirtyNine + smile + u"tail"_s, thirtyNine + u"..."_s},
        TitleCase{
            "pair_before_the_limit_kept", QString(38, u'a') + smile + u"tail"_s, QString(38, u'a') + smile + u"..."_s},
        TitleCase{"mark_stays_with_its_letter", thirtyNine + u"e\u0301tail"_s, thirtyNine + u"..."_s}),
    [](const auto &info) { return std::string(info.param.name); });

// An unset expected address means that the path must be refused, that is, give no address at all.
struct PageCase {
    const char *name;
    QString service;
    QString path;
    std::optional<QString> expected;
};

class PreloadPages : public testing::TestWithParam<PageCase> {};

TEST_P(PreloadPages, OnlyAPathOnTheServersOwnHost)
{
    const PageCase &c = GetParam();
    // The value holds a space, a plus and a slash on purpose. They have to arrive as %20, %2B and
    // %2F; a bare plus, for one, is commonly read as a space in a query.
    const std::optional<QUrl> url = popups::preloadPageURL(QUrl(c.service), c.path, u"Bearer a+b/c"_s);
    // Both sides must agree on whether there is an address before the expected one is read below,
    // since reading an unset optional is undefined.
    ASSERT_EQ(url.has_value(), c.expected.has_value()) << (url ? url->toString().toStdString() : "none");
    if (url) {
        // The default text form of a QUrl decodes some escapes, such as %20, so only the fully
        // encoded form shows what is really sent.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.expected);
    }
}

// A query that ends in "token=" gets the value right there. Otherwise authToken is added, after
// "?" when the path has no query and after "&" when it has one. A slash at the end of the service
// address is not doubled, and a base path stays in front. Refused are full addresses, paths
// starting with two slashes or with none, paths with "..", and the empty path.
INSTANTIATE_TEST_SUITE_P(Table, PreloadPages,
    testing::Values(PageCase{"plain_path", u"https://kv.example"_s, u"/kv/jsp/p.jsp"_s,
                        u"https://kv.example/kv/jsp/p.jsp?authToken=Bearer%20a%2Bb%2Fc"_s},
        PageCase{"query_waiting_for_the_value", u"https://kv.example/"_s, u"/kv/p.jsp?form=4&token="_s,
            u"https://kv.example/kv/p.jsp?form=4&token=Bearer%20a%2Bb%2Fc"_s},
        PageCase{"other_query_kept", u"https://kv.example"_s, u"/kv/p.jsp?form=4"_s,
            u"https://kv.example/kv/p.jsp?form=4&authToken=Bearer%20a%2Bb%2Fc"_s},
        PageCase{"service_base_path", u"https://kv.example/base"_s, u"/kv/p.jsp"_s,
            u"https://kv.example/base/kv/p.jsp?authToken=Bearer%20a%2Bb%2Fc"_s},
        PageCase{"other_host_refused", u"https://kv.example"_s, u"https://evil.example/p"_s, std::nullopt},
        PageCase{"scheme_relative_refused", u"https://kv.example"_s, u"//evil.example/p"_s, std::nullopt},
        PageCase{"relative_refused", u"https://kv.example"_s, u"p.jsp"_s, std::nullopt},
        PageCase{"dot_dot_refused", u"https://kv.example"_s, u"/kv/../admin"_s, std::nullopt},
        PageCase{"empty_refused", u"https://kv.example"_s, QString(), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PopUpAddresses, TermsSurveyAndCloseSignals)
{
    EXPECT_EQ(popups::termsAndConditionsURL(QUrl(u"https://kv.example"_s)).toString(),
        u"https://kv.example/kv/jsp/preload/disc_001/userAgreement.html"_s);
    // The "&" in the value has to become %26; left as it is, it would end authToken and start
    // another parameter.
    EXPECT_EQ(popups::surveyURL(QUrl(u"https://kv.example/"_s), u"Bearer x&y"_s).toString(QUrl::FullyEncoded),
        u"https://kv.example/kv/login.kv?PRELOADS_ONLY=true&authToken=Bearer%20x%26y"_s);
    // The signal is looked for in the path once the ";" part and the query are set aside. So a
    // session id after CLOSE_WINDOW does no harm, while CLOSE_WINDOW standing after the ";" is no
    // signal.
    EXPECT_TRUE(popups::isSurveyCloseSignal(QUrl(u"https://kv.example/kv/CLOSE_WINDOW;jsessionid=4?x=1"_s)));
    EXPECT_TRUE(popups::isSurveyCloseSignal(QUrl(u"https://kv.example/kv/CLOSE_WINDOW"_s)));
    EXPECT_FALSE(popups::isSurveyCloseSignal(QUrl(u"https://kv.example/kv/survey;CLOSE_WINDOW"_s)));
    EXPECT_TRUE(popups::isPreloadCloseSignal(QUrl(u"https://kv.example/kv/form/CLOSE_WINDOW?done=1"_s)));
    // For a preload page too only the path counts: a form that merely names CLOSE_WINDOW in its
    // query goes on loading.
    EXPECT_FALSE(popups::isPreloadCloseSignal(QUrl(u"https://kv.example/kv/form?next=CLOSE_WINDOW"_s)));
}

TEST(PopUpAddresses, AcceptanceAnswers)
{
    // The yes may come as a list with one value, as a bare value with spaces around it, or as a
    // field of an object.
    EXPECT_TRUE(DataCachePopUpEnvironment::parseAccepted("[true]"));
    EXPECT_TRUE(DataCachePopUpEnvironment::parseAccepted(" true "));
    EXPECT_TRUE(DataCachePopUpEnvironment::parseAccepted(R"({"accepted": true})"));
    EXPECT_FALSE(DataCachePopUpEnvironment::parseAccepted("[false]"));
    // An empty or unreadable answer counts as not accepted, the same as a plain no.
    EXPECT_FALSE(DataCachePopUpEnvironment::parseAccepted(""));
    EXPECT_FALSE(DataCachePopUpEnvironment::parseAccepted("<html>"));
}

// ---- over the loopback server

const QString hasAcceptPath = u"/kv/rest/new/userprofile/preload/hasaccept"_s;
const QString acceptPath = u"/kv/rest/new/userprofile/preload/accept"_s;
const QString preloadsPath = u"/kv/rest/preload/employee/v2"_s;
const QString punchEditsPath = u"/kv/rest/new/userpunch/punchedits"_s;

/** A signed-in session, the data cache and the pop-up environment over them, the survey marker kept here. */
class PopUpHarness : public test::DataCacheHarness {
    /** The app as the harness has it: what the pop-ups stored, showed and opened is kept in the harness. */
    class RecordingApp final : public PopUpAppEnvironment {
    public:
        // Only a reference is kept, so an environment built over this app must not be used after
        // its harness is gone. Tests that make further environments declare them after the
        // harness, and so they are destroyed first.
        explicit RecordingApp(PopUpHarness &harness) : m_harness(harness) {}

        // The field is read at each call, so a test can take the network away halfway through by
        // setting it to false.
        bool isReachable() override { return m_harness.reachable; }
        std::optional<QString> authorizationValue() override
        {
            // An empty token is passed on as no value, so that being signed out is not mistaken
            // for having an empty authorization.
            const QString token = m_harness.accessToken();
            return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
        }
        std::optional<QString> storedSurveyMarker() override { return m_harness.storedMarker; }
        // The marker is made from the token of the moment of storing. Without a token nothing is
        // stored, and an earlier marker stays as it was.
        void storeSurveyMarker(const QString &day) override
        {
            const QString token = m_harness.accessToken();
            if (!token.isEmpty())
                m_harness.storedMarker = marker(day, token);
        }
        // Both the stored marker and the one to compare it with come from the same function, so
        // they are equal just when the day and the authorization value are the same.
        QString surveyMarker(const QString &day, const QString &value) override { return marker(day, value); }
        QDate today() override { return m_harness.today; }
        void showAlert(const QString &title, const QString &message) override
        {
            m_harness.alerts.emplace_back(title, message);
        }
        void openExternally(const QUrl &url) override { m_harness.opened.push_back(url); }
        void track(const QString &event, const QVariantMap &parameters) override
        {
            m_harness.events.emplace_back(event, parameters);
        }
        // No punch-edit screen is built here. The step still takes its place in the sequence, and
        // a test ends it by calling punchEditsFinished itself.
        std::optional<PopUpStepScreen> punchEditsScreen(bool, std::function<void()>) override { return std::nullopt; }

    private:
        PopUpHarness &m_harness;
    };

public:
    // The base harness and the fields with initial values are ready before this body runs, so the
    // recording app can be given a reference to this object. The loader and the controllers share
    // one environment; what the loader fetches is therefore what the steps show.
    PopUpHarness()
    {
        DataCachePopUpEnvironment::Dependencies deps;
        deps.authorization = facade;
        deps.cache = cache.get();
        deps.services = context;
        deps.center = &center;
        environment = std::make_shared<DataCachePopUpEnvironment>(std::make_shared<RecordingApp>(*this), deps);
        loader = std::make_shared<PopUpLoader>(environment);
        // Logout requests are only counted, not carried out, so the session of the harness is
        // still there after a Decline.
        center.observe(
            u"KVAuthenticationLogoutRequestNotification"_s, &center, [this](const Notification &) { ++logouts; });
    }

    /** The environment over other services (another server, say), recording into this harness. */
    std::shared_ptr<DataCachePopUpEnvironment> environmentOver(
        KVWebServiceContext services, KVDataCache *cacheOver = nullptr)
    {
        DataCachePopUpEnvironment::Dependencies deps;
        deps.authorization = facade;
        // Without a cache of its own the new environment reads and changes the harness's cache,
        // even when its services point to another server.
        deps.cache = cacheOver ? cacheOver : cache.get();
        deps.services = std::move(services);
        deps.center = &center;
        return std::make_shared<DataCachePopUpEnvironment>(std::make_shared<RecordingApp>(*this), deps);
    }

    // The marker is the day followed by the 64 hex digits of the SHA-256 of the authorization
    // value. A new day or a new login therefore gives a different marker, and the value itself is
    // not written into it.
    static QString marker(const QString &day, const QString &value)
    {
        return QString(
            day + QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256).toHex()));
    }

    // Calling this again for the same path replaces the earlier answer, which is how tests change
    // the server's mind between two loads. The function runs for each request, so it must own or
    // copy whatever it uses.
    void answer(const QString &path, std::function<ts::Response()> response)
    {
        server.addRoute(
            ts::Method::Get, path, [response = std::move(response)](const ts::Request &) { return response(); },
            ts::TestServer::Access::Protected);
    }
    // The answer is a list with one value, "[true]" or "[false]", one of the forms that
    // parseAccepted reads.
    void termsAccepted(bool accepted)
    {
        answer(hasAcceptPath, [accepted] { return ts::Response::json(QJsonArray{accepted}); });
    }
    // This is a successful answer that holds no messages, which is not the same as a failed
    // request: the decision table has a case for each.
    void noPreloads()
    {
        answer(preloadsPath,
            [] { return ts::Response::xml("<?xml version=\"1.0\"?><envelope><success>true</success></envelope>"); });
    }
    // Some means a list of one entry; none is a 204 without a body, which empties the cached list.
    // An error answer would keep the old list instead.
    void punchEdits(bool some)
    {
        answer(punchEditsPath, [some] {
            return some ? ts::Response::rawJson(R"([{"current": {"id": 1, "createTime": "2025-03-07T10:05"},
                                                     "pending": {"id": 11}}])")
                        : ts::Response::empty(204);
        });
    }

    // This runs the real checks against the loopback server and waits for them. An unset result
    // means that there is nothing to show or that a sequence is already on screen.
    std::optional<PopUpViewController::Flags> decide()
    {
        return test::await(PopUpViewController::decide(loader, environment));
    }
    // The flags need not come from decide, so a test can set up just the steps it wants. Building
    // has effects of its own: the first step starts at once, and if that is the survey, its marker
    // is stored.
    std::unique_ptr<PopUpViewController> build(PopUpViewController::Flags flags)
    {
        auto c = std::make_unique<PopUpViewController>(environment, flags, false);
        c->setCompletionBlock([this] { ++completions; });
        return c;
    }

    // It belongs to the harness and not to a controller, so it lasts from one sequence to the
    // next, as the once-a-day rule needs. Unset means that no survey has started yet.
    std::optional<QString> storedMarker;
    // A fixed day keeps the survey rule independent of the clock; a test moves to the next day by
    // changing this field.
    QDate today{2025, 3, 7};
    // These are the alerts raised through the pop-ups' own app environment. The ones in
    // shownAlerts are recorded separately, so a test that expects silence checks both.
    std::vector<std::pair<QString, QString>> alerts;
    std::vector<QUrl> opened;
    std::vector<std::pair<QString, QVariantMap>> events;
    int logouts = 0;
    // Tests compare this with 1 to show that the end of a sequence is reported once, also when
    // further calls follow it.
    int completions = 0;
    std::shared_ptr<DataCachePopUpEnvironment> environment;
    std::shared_ptr<PopUpLoader> loader;
};

// The user matters as much as the flags: the survey depends on the login and has no flag here. It
// is due for "ann.ng" and not for "omar.idle".
struct DecisionCase {
    const char *name;
    const char *user;
    bool termsAccepted;
    bool preloads; // the fixture's two, else none
    bool preloadsFail;
    bool punchEdits;
    std::vector<Step> steps;
};

class PopUpDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(PopUpDecision, BuildsThePendingStepsInTheFixedOrder)
{
    const DecisionCase &c = GetParam();
    PopUpHarness h;
    h.signIn(
        QString::fromLatin1(c.user), QString::fromLatin1(c.user) == u"ann.ng"_s ? u"Harbour-42"_s : u"Quay-1981"_s);
    h.termsAccepted(c.termsAccepted);
    // A failure goes before the preloads flag. When neither branch runs, the two messages of the
    // server's fixture stay in place.
    if (c.preloadsFail)
        h.answer(preloadsPath, [] { return ts::Response::error(500, u"E500"_s, u"down"_s); });
    else if (!c.preloads)
        h.noPreloads();
    h.punchEdits(c.punchEdits);
    const auto flags = h.decide();
    // Nothing pending has to come back as no flags at all, not as flags that are all false, so
    // that the caller does not open an empty container.
    if (c.steps.empty()) {
        EXPECT_FALSE(flags);
        return;
    }
    ASSERT_TRUE(flags);
    const auto controller = h.build(*flags);
    // The steps are fixed when the controller is built, and it already stands on the first of them
    // before anything is shown.
    EXPECT_EQ(controller->steps(), c.steps);
    EXPECT_EQ(controller->currentStep(), c.steps.front());
}

// The order is terms, preloads, survey, punch edits, and steps that are not due simply drop out.
// In the last row the terms are not accepted and punch edits are waiting, yet the failed preload
// request leaves nothing to show.
INSTANTIATE_TEST_SUITE_P(Table, PopUpDecision,
    testing::Values(DecisionCase{"nothing_pending", "omar.idle", true, false, false, false, {}},
        DecisionCase{"everything", "ann.ng", false, true, false, true,
            {Step::TermsAndConditions, Step::Preloads, Step::Survey, Step::PunchEdits}},
        DecisionCase{"punch_edits_only", "omar.idle", true, false, false, true, {Step::PunchEdits}},
        DecisionCase{
            "terms_then_preloads", "omar.idle", false, true, false, false, {Step::TermsAndConditions, Step::Preloads}},
        DecisionCase{"survey_by_the_login_count", "ann.ng", true, false, false, false, {Step::Survey}},
        DecisionCase{"failed_preloads_hide_the_server_checks", "omar.idle", false, true, true, true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The punch-edit answer is the count of the list the data cache holds: a failed reload keeps the last
// list (and so the answer); a "no content" answer empties it.
TEST(PopUpSequence, APunchEditReloadThatFailsAnswersFromTheListKept)
{
    PopUpHarness h;
    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    h.punchEdits(true);
    // The list has one entry now, so the answer is yes. The error that follows leaves that entry
    // in the cache, and only the 204 brings the count to zero and the answer to no.
    EXPECT_TRUE(test::await(h.loader->loadConsentPopUpPreloads()));
    h.answer(punchEditsPath, [] { return ts::Response::error(500, u"E500"_s, u"down"_s); });
    EXPECT_TRUE(test::await(h.loader->loadConsentPopUpPreloads())) << "the list of the last load still counts";
    h.punchEdits(false);
    EXPECT_FALSE(test::await(h.loader->loadConsentPopUpPreloads()));
}

// Without network nothing is asked: the terms answer no, and the preloads of the last load still count.
TEST(PopUpSequence, WithoutNetworkThePreloadsOfTheLastLoadAnswer)
{
    PopUpHarness h;
    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    h.termsAccepted(false);
    h.punchEdits(false);
    // The three values stand for terms, preloads and punch edits, and true means that something is
    // pending. Terms that are not accepted therefore give true.
    EXPECT_EQ(test::await(h.loader->loadAllPopUpPreloads()), (PopUpPreloads{true, true, false}));
    h.reachable = false;
    // The requests of the first load are forgotten here, so the check for an empty list at the end
    // covers only what happened without network.
    h.server.clearRequests();
    // The terms are still not accepted, but their answer turns to false because it cannot be asked
    // for; the preloads stay true because the cache still holds both messages.
    EXPECT_EQ(test::await(h.loader->loadAllPopUpPreloads()), (PopUpPreloads{false, true, false}));
    EXPECT_EQ(h.environment->pendingPreloads().size(), 2u);
    EXPECT_TRUE(h.server.requests().isEmpty()) << "nothing was asked";
}

TEST(PopUpSequence, TheSurveyComesOnceADayAndSession)
{
    PopUpHarness h;
    h.signIn();
    h.termsAccepted(true);
    h.noPreloads();
    h.punchEdits(false);
    auto flags = h.decide();
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->surveys);
    // Building the controller starts the survey and stores the marker for this day and login. That
    // is why the next decision, a few lines down, finds nothing.
    auto survey = h.build(*flags);
    ASSERT_EQ(survey->currentStep(), Step::Survey);
    // Host and path are checked apart from the query, which carries the authorization value of
    // this login.
    EXPECT_EQ(survey->pageUrl().host(), h.server.url(u"/"_s).host());
    EXPECT_EQ(survey->pageUrl().path(), u"/kv/login.kv"_s);
    EXPECT_FALSE(h.decide()) << "the same day in the same session";

    // A survey page closes through its own signal, whatever follows the ";".
    EXPECT_FALSE(survey->decidePolicy(h.server.url(u"/kv/CLOSE_WINDOW;jsessionid=9"_s), false));
    EXPECT_TRUE(survey->isFinished());
    EXPECT_EQ(h.completions, 1);

    h.today = h.today.addDays(1);
    EXPECT_TRUE(h.decide()) << "the next day";
    // The controller is thrown away at once; it is built only because starting the survey stores
    // the marker for the new day.
    h.build(PopUpViewController::Flags{false, false, true, false});
    EXPECT_FALSE(h.decide());
    // The day has not changed. The new login brings another authorization value, so the stored
    // marker no longer matches and the survey is due again.
    h.signIn();
    EXPECT_TRUE(h.decide()) << "a new login";
}

TEST(PopUpSequence, ASecondScreenGetsNothingWhileOneIsShowing)
{
    PopUpHarness h;
    h.signIn(u"omar.idle"_s, u"Quay-1981"_s);
    h.termsAccepted(true);
    h.noPreloads();
    h.punchEdits(true);
    const auto flags = h.decide();
    ASSERT_TRUE(flags);
    auto first = h.build(*flags);
    // Being built is not yet being shown: the pair of appearance calls is what the container makes
    // when it comes on screen, and it sets the state that showing() reports.
    first->beginAppearanceTransition(true);
    first->endAppearanceTransition();
    // This state belongs to the class and not to one controller, so it holds back each later
    // decision in the process. A test that begins an appearance has to end it as well, or the
    // tests after it would be offered nothing.
    EXPECT_TRUE(PopUpViewController::showing());
    EXPECT_FALSE(h.decide());
    EXPECT_FALSE(test::await(PopUpViewController::decideConsent(h.loader, h.environment)));

    first->punchEditsFinished();
    EXPECT_TRUE(first->isFinished()) << "one step: its end ends the sequence";
    // The sequence is finished, but its screen is still up. The disappearance is reported too
    // before a new decision is expected to give an answer.
    first->beginAppearanceTransition(false);
    first->endAppearanceTransition();
    EXPECT_FALSE(PopUpViewController::showing());
    const auto consent = test::await(PopUpViewController::decideConsent(h.loader, h.environment));
    ASSERT_TRUE(consent);
    // The punch edits are still waiting on the server. This shorter check sets only their flag and
    // leaves terms, preloads and survey alone.
    EXPECT_EQ(*consent, (PopUpViewController::Flags{false, false, false, true}));
    EXPECT_EQ(h.build(*consent)->punchEditsKind(), PopUpViewController::PunchEditsKind::WebPage)
        << "the store does not use the older punch record";
}

TEST(PopUpSequence, DeclineEndsTheSequenceAndAsksForTheLogout)
{
    PopUpHarness h;
    h.signIn();
    // All four steps are set by hand, so that Decline on the first has three more to drop. It ends
    // the whole sequence and not just the terms step.
    auto c = h.build(PopUpViewController::Flags{true, true, true, true});
    c->declinePressed();
    EXPECT_TRUE(c->isFinished());
    EXPECT_EQ(c->currentStep(), Step::None);
    EXPECT_EQ(h.completions, 1);
    // The request for the logout may arrive after declinePressed has returned, so it is waited for
    // while events go on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.logouts == 1; }, 10000));
    EXPECT_FALSE(h.storedMarker) << "the survey after it never started";
    // Asking for the next step after the end must do nothing; a second run of the completion block
    // would tell the owner twice that it may close.
    c->showNextPopUp();
    EXPECT_EQ(h.completions, 1);
}

// The page area of a step says what its page is doing, so that a page that draws nothing (no browser, a
// slow server) is never just a blank body; each step starts over.
TEST(PopUpSequence, KnowsHowEachStepsPageStands)
{
    using Page = PopUpViewController::PageState;
    PopUpHarness h;
    h.signIn();
    // With the preloads left out, accepting the terms leads straight to the survey, and the punch
    // edits come last.
    auto c = h.build(PopUpViewController::Flags{true, false, true, true});
    EXPECT_EQ(c->pageState(), Page::Loading) << "the terms page is asked for at once";
    // The page reports are made by hand, in place of the web view, so the states can be gone
    // through without a browser.
    c->pageFinished();
    EXPECT_EQ(c->pageState(), Page::Loaded);
    c->pageStarted(); // a link inside the page
    EXPECT_EQ(c->pageState(), Page::Loading);
    c->pageFailed();
    EXPECT_EQ(c->pageState(), Page::Failed);

    // The acceptance goes to the server first and the step changes after its answer, hence the
    // wait. Closing the survey further down moves on at once.
    c->acceptPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->currentStep() == Step::Survey; }, 20000));
    EXPECT_EQ(c->pageState(), Page::Loading) << "a new step's page starts over";
    c->pageFailed();
    EXPECT_EQ(c->pageState(), Page::Failed);
    EXPECT_TRUE(c->closeVisible());

    c->closePressed();
    ASSERT_EQ(c->currentStep(), Step::PunchEdits);
    EXPECT_EQ(c->pageState(), Page::NoPage) << "the punch edits have no page of this container's";
    EXPECT_TRUE(c->punchEditsPage().isEmpty()) << "the harness builds no punch-edit screen";
}

TEST(PopUpSequence, WalksTermsAndPreloadsOverTheServer)
{
    PopUpHarness h;
    h.signIn();
    h.termsAccepted(false);
    h.punchEdits(false);
    const auto flags = h.decide();
    ASSERT_TRUE(flags);
    // The flags for terms and preloads come from the decision. The survey, which is due for this
    // user as well, is left out so that the walk ends after the messages.
    auto c = h.build(PopUpViewController::Flags{flags->termsAndConditions, flags->preloads, false, false});
    ASSERT_EQ(c->currentStep(), Step::TermsAndConditions);
    EXPECT_EQ(c->termsUrl(), h.server.url(u"/kv/jsp/preload/disc_001/userAgreement.html"_s));
    // A tapped link leaves the app; the page's own loads stay.
    EXPECT_FALSE(c->decidePolicy(QUrl(u"https://help.example/terms"_s), true));
    // Refusing the load and opening the address outside belong together: the refusal alone would
    // leave the user with a link that does nothing.
    EXPECT_EQ(h.opened, (std::vector<QUrl>{QUrl(u"https://help.example/terms"_s)}));
    EXPECT_TRUE(c->decidePolicy(c->termsUrl(), false));

    // Only requests made from here on are counted, so the one acceptance found below comes from
    // this press.
    h.server.clearRequests();
    c->acceptPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->currentStep() == Step::Preloads; }, 20000));
    EXPECT_EQ(h.countAt(acceptPath), 1);

    // Two messages: the card keeps its own title; the page offers Next until one is left.
    EXPECT_EQ(c->preloadPhase(), PopUpViewController::PreloadPhase::Card);
    EXPECT_TRUE(c->cardTitle().isEmpty());
    EXPECT_TRUE(h.events.empty());
    c->viewMessagePressed();
    // The message page records that it was seen, once for the step however many messages follow.
    const std::vector<std::pair<QString, QVariantMap>> pageSeen{
        {u"view_item"_s, QVariantMap{{u"item_category"_s, u"Preload Screen"_s}}}};
    EXPECT_EQ(h.events, pageSeen);
    EXPECT_EQ(c->messageTitle(), u"Safety briefing"_s);
    EXPECT_EQ(c->pageUrl().host(), h.server.url(u"/"_s).host());
    EXPECT_EQ(c->pageUrl().path(), u"/kv/jsp/preload/mlurvane/safety.jsp"_s);
    // The page has to be reported as loaded before its buttons are checked.
    c->pageStarted();
    c->pageFinished();
    EXPECT_TRUE(c->nextVisible());
    EXPECT_FALSE(c->doneVisible());
    // Next marks the message on screen as viewed on the server before the other one comes up. That
    // is the request for message 12 counted below.
    c->nextPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->messageTitle() == u"Holiday hours"_s; }, 20000));
    EXPECT_EQ(h.countAt(u"/kv/rest/preload/employee/viewed/12"_s), 1);

    // A form that must be sent: no Done, no Next; the page's close signal ends the step.
    c->pageFinished();
    EXPECT_FALSE(c->nextVisible());
    EXPECT_FALSE(c->doneVisible());
    EXPECT_FALSE(c->closeVisible());
    // The page's script sends it; the browser engine reports a script navigation as a tapped link.
    const std::size_t openedBefore = h.opened.size();
    // The same user flag sent the help link out of the app earlier. Here the close signal has to
    // be recognised first; otherwise the form would open a browser instead of ending the step.
    EXPECT_FALSE(c->decidePolicy(h.server.url(u"/kv/jsp/preload/form/CLOSE_WINDOW"_s), /*userInitiated=*/true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->isFinished(); }, 20000));
    EXPECT_EQ(h.opened.size(), openedBefore) << "the close signal is not sent outside the app";
    // Both messages are gone from the cache: the first through Next, the second through the close
    // signal.
    EXPECT_TRUE(h.environment->pendingPreloads().empty());
    EXPECT_EQ(h.completions, 1);
    EXPECT_TRUE(h.alerts.empty());
    EXPECT_TRUE(h.shownAlerts.empty());
    EXPECT_EQ(h.events, pageSeen);

    // A later check that cannot reach the server answers from what the data cache holds: the messages seen
    // are not offered again.
    h.reachable = false;
    const auto offline = h.decide();
    // Either result is fine: no decision at all, or one in which only other steps are pending.
    // What must not come back is the preloads flag.
    EXPECT_FALSE(offline && offline->preloads);
    EXPECT_TRUE(h.environment->pendingPreloads().empty());
}

// The answer to a message marked viewed is read on a worker, as every answer of the older road is: a large
// one never stops the thread that draws.
TEST(PopUpSequence, AViewedMessagesAnswerIsReadOffTheThreadThatDraws)
{
    PopUpHarness h;
    h.signIn();
    // Half a mebibyte of text makes the answer large while its meaning stays in the small success
    // field.
    const QByteArray note = "<note>" + QByteArray(qsizetype{512} * 1024, 'x') + "</note>";
    struct Case {
        const char *name;
        QByteArray body;
        bool marked;
    };
    const Case cases[] = {
        {"taken", "<?xml version=\"1.0\"?><envelope><success>true</success>" + note + "</envelope>", true},
        {"refused", "<?xml version=\"1.0\"?><envelope><success>false</success><error>No</error>" + note + "</envelope>",
            false},
    };
    for (const Case &c : cases) {
        // The alerts of the case before are dropped, since each case checks whether its own answer
        // led to one.
        h.shownAlerts.clear();
        h.answer(u"/kv/rest/preload/employee/viewed/{id}"_s, [body = c.body] { return ts::Response::xml(body); });
        std::vector<QThread *> readOn;
        bool marked = false;
        {
            // The observer lives only in this block, around the one call, and its list is copied
            // out before it goes.
            const kv::test::XmlReadThreads noted;
            marked = test::await(h.environment->markPreloadAsViewed(12));
            readOn = noted.threads();
        }
        EXPECT_EQ(marked, c.marked) << c.name;
        EXPECT_EQ(h.shownAlerts.empty(), c.marked) << c.name << ": a refusal is told";
        // Without a recorded read the loop below would check nothing and pass, so at least one is
        // required first.
        EXPECT_FALSE(readOn.empty()) << c.name;
        // The application object lives in the thread that draws, so its thread is the one that no
        // read may have used.
        for (QThread *thread : readOn)
            EXPECT_NE(thread, QCoreApplication::instance()->thread()) << c.name;
    }
}

// A message that could not be marked viewed because the transfer failed says why, in the transfer's own words.
TEST(PopUpSequence, AFailedTransferOfAViewedMessageTellsWhy)
{
    PopUpHarness h;
    h.signIn();
    KVWebServiceContext unreachable = h.context;
    QTcpServer closed;
    // Listening without naming a port makes the system pick a free one. Once the listener is
    // closed again, a connection to that port fails at transfer level, without any HTTP answer.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    unreachable.serverURL = [port] { return u"http://127.0.0.1:%1"_s.arg(port); };
    KVDataCache::Dependencies cacheDeps;
    cacheDeps.services = unreachable;
    cacheDeps.webClients = h.clients.get();
    cacheDeps.center = &h.center;
    // The cache needs the unreachable address too, so it gets services of its own. The qualified
    // name is needed because PopUpHarness has a member called environment that hides the one of
    // the base class.
    KVDataCache unreachableCache(std::move(cacheDeps), h.DataCacheHarness::environment);
    const auto environment = h.environmentOver(unreachable, &unreachableCache);
    EXPECT_FALSE(test::await(environment->markPreloadAsViewed(12)));
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    // The title is the plain "Error"; the reason stands in the message, which must be neither
    // empty nor the general fallback.
    EXPECT_EQ(h.shownAlerts.front().first, u"Error"_s);
    EXPECT_FALSE(h.shownAlerts.front().second.isEmpty());
    EXPECT_NE(h.shownAlerts.front().second, u"Something went wrong"_s) << "the transfer's own message";
}

TEST(PopUpSequence, PagesThatCannotLoadOfferAWayOut)
{
    PopUpHarness h;
    h.signIn();
    h.termsAccepted(true);
    // The single message is a form whose submit button is hidden, so viewing it is not enough: it
    // has to be sent from its own page.
    h.answer(preloadsPath, [] {
        return ts::Response::xml(R"(<?xml version="1.0"?><envelope><success>true</success>
            <preloads><displayName>Must send</displayName><fullPath>/kv/form.jsp</fullPath><pForm>5</pForm>
            <hideSubmitButton>true</hideSubmitButton></preloads></envelope>)");
    });
    h.punchEdits(false);
    const auto flags = h.decide();
    ASSERT_TRUE(flags);
    auto c = h.build(*flags);
    ASSERT_EQ(c->currentStep(), Step::Preloads);
    EXPECT_EQ(c->cardTitle(), u"Must send"_s) << "one message: the card names it";
    c->viewMessagePressed();
    c->pageFailed();
    EXPECT_FALSE(c->doneVisible()) << "an unsent form is not marked as seen";
    ASSERT_TRUE(c->closeVisible());
    // Closing leaves the step without marking the message, so it stays pending and the count of
    // viewed requests at the end is zero.
    c->closePressed();
    ASSERT_EQ(c->currentStep(), Step::Survey);
    EXPECT_EQ(h.environment->pendingPreloads().size(), 1u) << "it comes back at the next check";
    // The new step starts with a page that is loading, and its Close button comes only when that
    // page fails.
    EXPECT_FALSE(c->closeVisible());
    c->pageFailed();
    ASSERT_TRUE(c->closeVisible());
    c->closePressed();
    EXPECT_TRUE(c->isFinished());
    EXPECT_EQ(h.countAt(u"/kv/rest/preload/employee/viewed/5"_s), 0);
}

// ---- pictures

struct PopUpDevice {
    const char *name;
    QSize size;
    // It selects the tablet layout in the controller and also the frame that the test draws around
    // the container.
    bool isPad;
};

class PopUpScreens : public testing::TestWithParam<PopUpDevice> {
protected:
    PopUpScreens() { engine.addImportPath(u"qrc:/qt/qml"_s); }

    // A failed assertion in here leaves only this function, so the test goes on to its next step
    // even when a picture could not be taken.
    void shoot(QQuickWindow *window, const QString &name)
    {
        QTest::qWait(1300); // the cross-fade settles
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(
            picture.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png"_s)));
    }

    // On a phone the container fills a white window. On a tablet it sits in a clipped box of 540
    // by 620 in the middle of a grey one, and the brace opened for that box is closed after the
    // page.
    QByteArray framed(const QByteArray &page) const
    {
        if (!GetParam().isPad)
            return "color: 'white'\n" + page;
        return "color: '#5a5f66'\nItem { anchors.centerIn: parent; width: 540; height: 620; clip: true\n" + page
            + "\n}";
    }

    QQmlEngine engine;
};

TEST_P(PopUpScreens, TermsPreloadsAndSurvey)
{
    PopUpHarness h;
    h.signIn();
    h.termsAccepted(false);
    h.punchEdits(false);
    const auto flags = h.decide();
    ASSERT_TRUE(flags);
    // The controller is made directly, because the harness's build fixes the last argument to
    // false. No completion block is set, so completions stays at zero here.
    auto c = std::make_unique<PopUpViewController>(h.environment, *flags, GetParam().isPad);
    // The name has to be known before the window is loaded, since the container's controller
    // property refers to it.
    engine.rootContext()->setContextProperty(u"popUps"_s, c.get());
    // Web content is switched off, so no page ever reports anything by itself; the calls to
    // pageFinished and pageFailed below take that part.
    auto window = test::loadWindow(engine, "Kelvaro.UICore", GetParam().size,
        framed("PopUpContainer { anchors.fill: parent; controller: popUps; webContentEnabled: false }"));
    ASSERT_TRUE(window);
    // The container itself reports its appearance once it is on screen, unlike in the sequence
    // tests, where this is done by hand.
    ASSERT_TRUE(QTest::qWaitFor([] { return PopUpViewController::showing(); }, 5000));
    auto *terms = test::findItem(window.get(), u"termsPage"_s);
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->isVisible());
    shoot(window.get(), u"popup-terms"_s);

    test::tap(window.get(), test::findItem(window.get(), u"acceptButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->currentStep() == Step::Preloads; }, 20000));
    shoot(window.get(), u"popup-preload-card"_s);

    // The card is looked up while it is still in view, so that its scale can be followed while the
    // message page takes over.
    auto *card = test::findItem(window.get(), u"preloadCardView"_s);
    ASSERT_NE(card, nullptr);
    test::tap(window.get(), test::findItem(window.get(), u"viewMessageButton"_s));
    ASSERT_EQ(c->preloadPhase(), PopUpViewController::PreloadPhase::Message);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->scale() < 0.2; }, 5000)) << "the card shrinks away";
    c->pageFinished();
    ASSERT_TRUE(c->buttonsEnabled());
    // Loading again disables the buttons until the page is reported as finished a second time,
    // which is why pageFinished follows once more before Next is used.
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_FALSE(c->buttonsEnabled()) << "the refresh key loads the message again";
    c->pageFinished();
    auto *title = test::findItem(window.get(), u"preloadMessagePageTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"Safety briefing"_s);
    auto *next = test::findItem(window.get(), u"preloadNextButton"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->isVisible(); }, 5000)) << "after the cross-fade";
    shoot(window.get(), u"popup-preload-message"_s);

    test::tap(window.get(), next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->messageTitle() == u"Holiday hours"_s; }, 20000));
    // The failed page brings up Close for a message that would otherwise offer neither Next nor
    // Done.
    c->pageFailed();
    auto *close = test::findItem(window.get(), u"preloadMessagePageCloseButton"_s);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return close->isVisible(); }, 5000));
    shoot(window.get(), u"popup-preload-way-out"_s);
    test::tap(window.get(), close);
    ASSERT_EQ(c->currentStep(), Step::Survey);
    c->pageFailed();
    shoot(window.get(), u"popup-survey"_s);
    test::tap(window.get(), test::findItem(window.get(), u"surveyPageCloseButton"_s));
    EXPECT_TRUE(c->isFinished());
    // The host closes the container when the sequence is over.
    test::findItem(window.get(), u"popUpContainer"_s)->setVisible(false);
    // The state is shared by the whole process, so it has to be off before the next device runs;
    // otherwise that run's decision would come back empty.
    EXPECT_TRUE(QTest::qWaitFor([] { return !PopUpViewController::showing(); }, 5000));
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, PopUpScreens,
    testing::Values(PopUpDevice{"phone", {390, 844}, false}, PopUpDevice{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
