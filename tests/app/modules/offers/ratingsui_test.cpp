// The demo employee's worked shift waits for his rating: after sign-in the rating opens, is sent to the
// server over real HTTP and the store's answers for that day follow: bars of the five faces, or, at a
// store that rates with thumbs, the ring of the thumbs up.

#include "app/main/demoappscreentest.h"
#include "testserver/handlers.h"
#include "testserver/routes/authdirectory.h"

#include "mobilecore/util/notificationcenter.h"
#include "offers/ratings/shiftratingslook.h"
#include "offers/ratings/shiftratingsviewmodel.h"
#include "uicore/charts/kvpiechart.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/shellnotifications.h"

#include <QJsonDocument>
#include <QFont>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using testserver::Method;
using testserver::Response;
using RatingAccess = testserver::TestServer::Access;

class RatingScreenTest : public DemoAppScreenTest {
protected:
    void SetUp() override
    {
        // Each kind of case keeps its own folders: a rating shown once is not offered again there.
        startApp(appFolder(), false, [](AppOptions &options) { options.startUpPrompts = true; });
        // No offers wait this time, so the rating is the one sheet after sign-in.
        for (const QString &path : {u"/kv/rest/offers"_s, u"/kv/rest/offers/all"_s})
            server.addRoute(
                Method::Get, path, [](const testserver::Request &) { return Response::rawJson("[]"); },
                RatingAccess::Protected);
    }

    [[nodiscard]] virtual QString appFolder() const { return u"ratings"_s; }

    [[nodiscard]] ShiftRatingsViewModel *ratingModel()
    {
        if (!shows(u"shiftRatingsView"_s))
            return nullptr;
        return item(u"shiftRatingsView"_s)->property("viewModel").value<ShiftRatingsViewModel *>();
    }

    /** The demo store's profile with its ratings switched to thumbs, for the client routes that serve it. */
    void rateWithThumbsAtTheStore()
    {
        auto *directory = &testserver::AuthDirectory::ensure(server);
        const auto thumbsProfile = [directory](const testserver::Request &request) -> std::optional<QJsonObject> {
            auto profile = directory->storeProfile(request.user);
            if (!profile)
                return std::nullopt;
            QJsonObject settings = profile->value(u"settings"_s).toObject();
            settings.insert(u"shift_ratings_use_thumbs"_s, u"true"_s);
            profile->insert(u"settings"_s, settings);
            return profile;
        };
        server.addRoute(
            Method::Get, u"/kv/rest/client/info"_s,
            [thumbsProfile](const testserver::Request &request) {
                const auto profile = thumbsProfile(request);
                return profile ? Response::json(*profile) : Response::error(404, u"NOT_FOUND"_s, u"No profile"_s);
            },
            RatingAccess::Protected);
        server.addRoute(
            Method::Get, u"/kv/rest/client/settings"_s,
            [thumbsProfile](const testserver::Request &request) {
                const auto profile = thumbsProfile(request);
                return profile ? Response::json(profile->value(u"settings"_s).toObject())
                               : Response::error(404, u"NOT_FOUND"_s, u"No profile"_s);
            },
            RatingAccess::Protected);
    }

    [[nodiscard]] std::optional<QJsonObject> sentRating() const
    {
        for (const auto &request : server.requests())
            if (request.method == "POST" && request.path == u"/kv/rest/shiftRating"_s)
                return QJsonDocument::fromJson(request.body).object();
        return std::nullopt;
    }
};

TEST_P(RatingScreenTest, ARatedShiftIsSentAndTheDaysAnswersFollow)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ShiftRatingsViewModel *model = ratingModel();
    ASSERT_TRUE(model);
    EXPECT_TRUE(drawsText(item(u"shiftRatingsDateLine"_s), model->dateLine()));
    EXPECT_FALSE(model->dateLine().isEmpty());
    // The bar carries the white logo as its title.
    ASSERT_TRUE(shows(u"shiftRatingsLogo"_s));
    EXPECT_TRUE(item(u"shiftRatingsLogo"_s)->property("source").toString().endsWith(u"kv-logo-white.svg"_s));
    EXPECT_EQ(item(u"shiftRatingsLogo"_s)->property("status").toInt(), 1) << "the logo is drawn";
    EXPECT_TRUE(shows(u"ratingNotWorked"_s));
    const QQuickItem *submitButton = item(u"ratingSubmit"_s);
    EXPECT_TRUE(!submitButton || !submitButton->isVisible()) << "no Submit before a factor";
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"rating-faces"_s));

    ASSERT_NO_FATAL_FAILURE(tap(u"ratingFace_3"_s));
    // The first rating shrinks the question, takes the not-worked button away and brings up the factors.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(item(u"shiftRatingsQuestion"_s)->scale(), 0.7); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"ratingNotWorked"_s)->isVisible(); }, 5000));
    ASSERT_TRUE(shows(u"ratingFactorHeading"_s));
    ASSERT_TRUE(shows(u"ratingFactor_1"_s));
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingFactor_1"_s));
    ASSERT_TRUE(shows(u"ratingSubmit"_s));
    EXPECT_EQ(item(u"ratingFactor_1"_s)->property("color").value<QColor>(), ShiftRatingsLook::chosenFactorColor());
    EXPECT_EQ(item(u"ratingFactor_0"_s)->property("color").value<QColor>(), QColor(Qt::white));
    // A later face moves the choice without replaying the reveal: the factor stays, the last face is sent.
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingFace_2"_s));
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingFace_3"_s));
    ASSERT_TRUE(shows(u"ratingSubmit"_s));
    EXPECT_EQ(item(u"ratingFactor_1"_s)->opacity(), 1.0);
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"rating-factor"_s));
    // Submit: the older style's blue, rounded 8 and framed by a point of the cell border's grey.
    const auto frameOf = [&](const QString &button) {
        QQuickItem *at = item(button);
        return at ? at->findChild<QQuickItem *>(u"buttonFrame"_s) : nullptr;
    };
    const QQuickItem *submitFrame = frameOf(u"ratingSubmit"_s);
    ASSERT_TRUE(submitFrame);
    EXPECT_DOUBLE_EQ(submitFrame->property("radius").toReal(), 8);
    EXPECT_EQ(submitFrame->property("border").value<QObject *>()->property("width").toReal(), 1);
    EXPECT_EQ(submitFrame->property("border").value<QObject *>()->property("color").value<QColor>(),
        ShiftRatingsLook::borderColor());
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingSubmit"_s));

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasResults(); }, 20000));
    const auto sent = sentRating();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"shiftId"_s).toInteger(), 880001);
    EXPECT_EQ(sent->value(u"rating"_s).toInt(), 3);
    EXPECT_EQ(sent->value(u"reason"_s).toString(), model->factors().at(1));
    EXPECT_FALSE(sent->value(u"notWorked"_s).toBool());
    EXPECT_EQ(requestsTo(u"/kv/rest/shiftRating/9100/summary"_s), 1);
    // The demo store's counts: value 3 is the most frequent, so its bar is the widest.
    const QList<qreal> ratios = model->barRatios();
    ASSERT_EQ(ratios.size(), 5);
    EXPECT_DOUBLE_EQ(ratios[3], 1.0);
    EXPECT_DOUBLE_EQ(ratios[2], 0.5);
    ASSERT_TRUE(shows(u"shiftRatingsBar_3"_s));
    // The bars grow in: the most frequent value's fills the graph's width beside the labels, the
    // half-as-frequent one half of it.
    const qreal full = item(u"shiftRatingsGraph"_s)->width() - 32 - 72 - 15;
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(item(u"shiftRatingsBar_3"_s)->width() - full) < 0.5; }, 5000));
    EXPECT_NEAR(item(u"shiftRatingsBar_2"_s)->width(), full / 2, 0.5);
    EXPECT_NEAR(item(u"shiftRatingsBar_0"_s)->width() * 6, full, 1) << "one answer of value 0 against six of 3";
    EXPECT_EQ(item(u"shiftRatingsComment"_s)->property("text").toString(),
        u"Glad your shift went well. Thanks for rating it!"_s);
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"rating-answers"_s));
    const QQuickItem *doneFrame = frameOf(u"ratingDone"_s);
    ASSERT_TRUE(doneFrame);
    EXPECT_DOUBLE_EQ(doneFrame->property("radius").toReal(), 8);

    ASSERT_NO_FATAL_FAILURE(tap(u"ratingDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
}

TEST_P(RatingScreenTest, APushAsksForTheRatingAgainAfterTheCheckOfTheReturn)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ASSERT_TRUE(ratingModel());
    const QString pending = u"/kv/rest/shiftRating/502/pending/latest"_s;
    EXPECT_EQ(requestsTo(pending), 1);
    ASSERT_NO_FATAL_FAILURE(tap(u"shiftRatingsClose"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
    EXPECT_EQ(requestsTo(pending), 1) << "the rating closed sends nothing";

    // The automatic check has run for this return to the app; a push of a rating asks the server again.
    NotificationCenter::defaultCenter().post(
        ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr, QVariantMap{{u"action_type"_s, u"ShiftRating"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(pending) == 2; }, 10000));
    // The same shift is not shown twice.
    QTest::qWait(300);
    EXPECT_FALSE(graph->navigator().sheetPresented());
}

/** The demo store rating with thumbs. */
class ThumbsRatingScreenTest : public RatingScreenTest {
protected:
    void SetUp() override
    {
        RatingScreenTest::SetUp();
        rateWithThumbsAtTheStore();
    }

    [[nodiscard]] QString appFolder() const override { return u"ratings-thumbs"_s; }
};

TEST_P(ThumbsRatingScreenTest, TheAnswersShowTheRingOfTheThumbsUp)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ShiftRatingsViewModel *model = ratingModel();
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->useThumbs());
    const QQuickItem *face = item(u"ratingFace_0"_s);
    EXPECT_TRUE(!face || !face->isVisible()) << "thumbs instead of faces";
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingThumbsUp"_s));
    ASSERT_TRUE(shows(u"ratingFactor_0"_s));
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingFactor_0"_s));
    ASSERT_TRUE(shows(u"ratingSubmit"_s));
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingSubmit"_s));

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasResults(); }, 20000));
    const auto sent = sentRating();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"rating"_s).toInt(), 4) << "a thumbs up is the best value";
    // Of the demo store's answers, four thumbs up against one down.
    EXPECT_DOUBLE_EQ(model->share(), 0.8);
    ASSERT_TRUE(shows(u"shiftRatingsRing"_s));
    auto *ring = qobject_cast<KVPieChart *>(item(u"shiftRatingsRing"_s));
    ASSERT_TRUE(ring) << "the ring is the app's pie chart";
    EXPECT_DOUBLE_EQ(ring->percentComplete(), 0.8);
    EXPECT_EQ(ring->arcWidth(), 5);
    EXPECT_EQ(ring->completeColor(), ShiftRatingsLook::brandColor());
    EXPECT_EQ(ring->incompleteColor(), ShiftRatingsLook::badColor());
    const QQuickItem *bar = item(u"shiftRatingsBar_3"_s);
    EXPECT_TRUE(!bar || !bar->isVisible()) << "no bars beside the ring";
    ASSERT_TRUE(shows(u"shiftRatingsSentence"_s));
    EXPECT_TRUE(item(u"shiftRatingsSentence"_s)->property("text").toString().startsWith(u"80% of your teammates"_s));
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"rating-ring"_s));

    ASSERT_NO_FATAL_FAILURE(tap(u"ratingDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
}

/** The demo employee did not work the shift he is asked about. */
class NotWorkedRatingScreenTest : public RatingScreenTest {
protected:
    [[nodiscard]] QString appFolder() const override { return u"ratings-notworked"_s; }
};

TEST_P(NotWorkedRatingScreenTest, NotWorkedThanksWithoutAGraphAndTheDaysAnswersStillLoad)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ShiftRatingsViewModel *model = ratingModel();
    ASSERT_TRUE(model);
    // A slow save: the rating waits under the app's activity indicator, which goes before the answers show.
    server.addAsyncRoute(Method::Post, u"/kv/rest/shiftRating"_s,
        testserver::delayed(
            std::chrono::milliseconds(1500), [](const testserver::Request &) { return Response::empty(201); }),
        RatingAccess::Protected);
    QQuickItem *ratingScreen = item(u"shiftRatingsView"_s);
    const auto spinnerOnRating = [&] {
        return std::ranges::any_of(ratingScreen->findChildren<QQuickItem *>(),
            [](QQuickItem *at) { return qobject_cast<ActivityIndicatorView *>(at); });
    };
    ASSERT_NO_FATAL_FAILURE(tap(u"ratingNotWorked"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentRating().has_value(); }, 10000));
    EXPECT_TRUE(spinnerOnRating()) << "the rating is sent under the activity indicator";
    EXPECT_FALSE(item(u"shiftRatingsSummary"_s)->isVisible());
    ASSERT_TRUE(shows(u"shiftRatingsSummary"_s));
    EXPECT_FALSE(spinnerOnRating());
    const auto sent = sentRating();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->value(u"notWorked"_s).toBool());
    EXPECT_EQ(sent->value(u"reason"_s).toString(), u"Not Worked"_s);
    EXPECT_TRUE(sent->value(u"rating"_s).isNull() || sent->value(u"rating"_s).isUndefined());
    // The thanks in the older style's 21-point font over the sentence, the middle face unfilled, no graph.
    ASSERT_TRUE(shows(u"shiftRatingsThanks"_s));
    const QFont thanksFont = item(u"shiftRatingsThanks"_s)->property("font").value<QFont>();
    EXPECT_EQ(thanksFont.family(), ShiftRatingsLook::thanksFont().family());
    EXPECT_EQ(thanksFont.pointSizeF(), ShiftRatingsLook::thanksFont().pointSizeF());
    EXPECT_EQ(thanksFont.pixelSize(), ShiftRatingsLook::thanksFont().pixelSize());
    EXPECT_TRUE(
        drawsText(item(u"shiftRatingsComment"_s), u"Since you didn't work the shift, you don't need to rate it."_s));
    const QQuickItem *face = item(u"shiftRatingsAnswerFace"_s);
    ASSERT_TRUE(face && face->isVisible());
    EXPECT_EQ(face->property("value").toInt(), 3);
    EXPECT_FALSE(face->property("selected").toBool());
    const QQuickItem *graphBox = item(u"shiftRatingsGraph"_s);
    EXPECT_TRUE(!graphBox || !graphBox->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/shiftRating/9100/summary"_s) == 1; }, 10000));

    // The bar's close button ends the flow too, and sends nothing more.
    const auto ratingRequests = [&] {
        return std::ranges::count_if(
            server.requests(), [](const auto &request) { return request.path.startsWith(u"/kv/rest/shiftRating"_s); });
    };
    const auto before = ratingRequests();
    ASSERT_NO_FATAL_FAILURE(tap(u"shiftRatingsClose"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
    EXPECT_EQ(ratingRequests(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, NotWorkedRatingScreenTest, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);
INSTANTIATE_TEST_SUITE_P(
    Devices, RatingScreenTest, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);
INSTANTIATE_TEST_SUITE_P(
    Devices, ThumbsRatingScreenTest, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv::test
