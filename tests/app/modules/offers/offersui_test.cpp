// The offers presented after sign-in, in the whole app against the demo store over real HTTP: the demo
// employee's home store uses the new schedule, so his open shifts' offers come as pre-approved cards.

#include "app/main/demoappscreentest.h"

#include "offers/offeredshiftsviewmodel.h"
#include "myschedule/weeks/myscheduleweeksmodel.h"
#include "offers/preapprovedoffersviewmodel.h"

#include "testserver/handlers.h"
#include "testserver/routes/demostate.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/buttons/buttonstyles.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/uifont.h"

#include <QAbstractItemModelTester>

#include <chrono>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using testserver::DemoState;
using testserver::Method;
using testserver::Response;
using Access = testserver::TestServer::Access;

class OffersScreenTest : public DemoAppScreenTest {
protected:
    /** The app's data folder: a sign-in remembers its store there. */
    [[nodiscard]] virtual QString appTag() const { return u"offers"_s; }

    void SetUp() override
    {
        startApp(appTag(), false, [](AppOptions &options) { options.startUpPrompts = true; });
        // The demo employee's pending rating would follow the offers; these tests end with the offers.
        server.addRoute(
            Method::Get, u"/kv/rest/shiftRating/{employee}/pending/latest"_s,
            [](const testserver::Request &) { return Response::empty(200); }, Access::Protected);
    }

    /** The presented pre-approved screen's model, once its cards are loaded. */
    PreapprovedOffersViewModel *loadedOffers()
    {
        if (!shows(u"preapprovedOffersView"_s))
            return nullptr;
        auto *model = item(u"preapprovedOffersView"_s)->property("viewModel").value<PreapprovedOffersViewModel *>();
        if (!model)
            return nullptr;
        const bool loaded
            = QTest::qWaitFor([&] { return !model->request()->isBusy() && !model->sectionModels().empty(); }, 20000);
        return loaded ? model : nullptr;
    }

    [[nodiscard]] std::int64_t firstCard(PreapprovedOffersViewModel *model) const
    {
        return model->sectionModels().front().viewModels.front().shiftId;
    }

    [[nodiscard]] bool hasCard(PreapprovedOffersViewModel *model, std::int64_t shiftId) const
    {
        for (const auto &section : model->sectionModels())
            for (const auto &card : section.viewModels)
                if (card.shiftId == shiftId)
                    return true;
        return false;
    }

    void answerOffersWith(const QString &verb, Response response)
    {
        server.addRoute(
            Method::Post, u"/kv/rest/offers/{offerId}/"_s + verb,
            [response](const testserver::Request &) { return response; }, Access::Protected);
    }

    /** The answers come after a while, so what the screen shows meanwhile can be seen. */
    void answerOffersLaterWith(const QString &verb, Response response)
    {
        server.addAsyncRoute(Method::Post, u"/kv/rest/offers/{offerId}/"_s + verb,
            testserver::delayed(
                std::chrono::milliseconds(1200), [response](const testserver::Request &) { return response; }),
            Access::Protected);
    }

    /** Waits for the error alert, checks its text and closes it. */
    void expectAlert(const QString &message, const QString &title = u"Error"_s)
    {
        AlertPresenter &alerts = graph->alertPresenter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 20000));
        EXPECT_EQ(alerts.title(), title);
        EXPECT_EQ(alerts.message(), message);
        alerts.trigger(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible(); }, 5000));
    }

    /** Whether the drawn font of the item is the theme's of that size and weight. */
    [[nodiscard]] static bool drawnIn(QQuickItem *text, UIFont::Size size, UIFont::CustomWeight weight)
    {
        if (!text)
            return false;
        const QFont drawn = text->property("font").value<QFont>();
        const QFont theme = UIFont::font(size, weight);
        return drawn.family() == theme.family() && drawn.pixelSize() == theme.pixelSize()
            && qFuzzyCompare(drawn.pointSizeF(), theme.pointSizeF()) && drawn.weight() == theme.weight();
    }

    /** The bottom offset of the toast on screen; none while there is none. */
    [[nodiscard]] std::optional<double> toastOffset() const
    {
        QQuickItem *toast = findItem(window->contentItem(), u"toastMessage"_s);
        if (!toast)
            return std::nullopt;
        return toast->property("bottomOffset").toDouble();
    }

    [[nodiscard]] QStringList answersSent() const
    {
        QStringList paths;
        for (const auto &request : server.requests())
            if (request.method == "POST" && request.path.startsWith(u"/kv/rest/offers/"_s))
                paths << request.path;
        return paths;
    }
};

TEST_P(OffersScreenTest, PreapprovedCardsOpenAfterSignInAndAreAnsweredOneAtATime)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    PreapprovedOffersViewModel *model = loadedOffers();
    ASSERT_TRUE(model);
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(shows(u"preapprovedBanner"_s));
    EXPECT_TRUE(shows(u"preapprovedDayTitle"_s));
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"preapproved-offers"_s));

    // The list scrolls with its indicator; "Dismiss" is the screen's high-emphasis button.
    QQuickItem *list = item(u"preapprovedOffersList"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->findChild<QObject *>(u"preapprovedOffersScrollIndicator"_s)) << "no scroll indicator";
    EXPECT_TRUE(qobject_cast<HighEmphasisButtonStyle *>(
        item(u"preapprovedDismissButton"_s)->property("buttonStyle").value<QObject *>()));

    // Folded, the card's header is in its compact sizes; its earnings are the grey tag in either state.
    const std::int64_t first = firstCard(model);
    const QString card = u"preapprovedShiftCard_"_s + QString::number(first);
    ASSERT_TRUE(shows(card));
    const auto header = [&](const QString &line) { return findItem(item(card), line); };
    EXPECT_TRUE(drawnIn(header(u"preapprovedShiftJob"_s), UIFont::Size::body1, UIFont::CustomWeight::medium));
    EXPECT_TRUE(drawnIn(header(u"preapprovedShiftTime"_s), UIFont::Size::body2, UIFont::CustomWeight::regular));

    // A tap on the card opens its facts in the larger header; its buttons stay where they were.
    ASSERT_NO_FATAL_FAILURE(tap(card));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *facts = findItem(item(card), u"preapprovedShiftPrimary"_s);
            return facts && facts->isVisible() && facts->height() > 0;
        },
        5000));
    EXPECT_TRUE(drawnIn(header(u"preapprovedShiftJob"_s), UIFont::Size::head3, UIFont::CustomWeight::medium));
    EXPECT_TRUE(drawnIn(header(u"preapprovedShiftTime"_s), UIFont::Size::body1, UIFont::CustomWeight::regular));
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"preapproved-card-open"_s));

    // A refused answer says the shift is gone, a failing server says so; the card stays either way.
    const QString accept = u"preapprovedAccept_"_s + QString::number(first);
    // The answer runs under the app's activity indicator, which goes before the alert shows.
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    answerOffersLaterWith(u"accept"_s, Response::error(409, u"OFFER_TAKEN"_s, u"Taken"_s));
    ASSERT_NO_FATAL_FAILURE(tap(accept));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the answer runs under the app's activity indicator";
    ASSERT_NO_FATAL_FAILURE(expectAlert(u"The shift is no longer available."_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    EXPECT_TRUE(hasCard(model, first));
    EXPECT_FALSE(model->request()->hasError()) << "closing the alert clears the error";
    answerOffersWith(u"accept"_s, Response::error(503, u"DOWN"_s, u"Down"_s));
    ASSERT_NO_FATAL_FAILURE(tap(accept));
    ASSERT_NO_FATAL_FAILURE(expectAlert(u"The server could not answer. Please try again later."_s));
    EXPECT_TRUE(hasCard(model, first));

    // Taken: the card goes, a toast confirms and the rest stay.
    answerOffersWith(u"accept"_s, Response::empty());
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tap(accept));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasCard(model, first); }, 20000));
    ASSERT_EQ(answersSent().size(), 1);
    EXPECT_TRUE(answersSent()[0].endsWith(u"/accept"_s));
    EXPECT_TRUE(server.lastRequest()->body.isEmpty());
    ASSERT_TRUE(shows(u"toastMessageText"_s, 5000));
    EXPECT_EQ(item(u"toastMessageText"_s)->property("text").toString(), u"Pre-approved offer was accepted"_s);
    // More cards are left: the toast sits below "Dismiss" where there is room for it (a tablet's sheet in
    // the middle of the window), else 8 points above it.
    {
        QQuickItem *dismiss = item(u"preapprovedDismissButton"_s);
        const double top = dismiss->mapToScene(QPointF(0, 0)).y();
        const double below = window->height() - (top + dismiss->height());
        const double expected = 52 + 24 < below ? 16 : window->height() - top + 8;
        ASSERT_TRUE(toastOffset().has_value());
        EXPECT_DOUBLE_EQ(*toastOffset(), expected);
        EXPECT_EQ(GetParam().name == test::tabletLayout.name, expected == 16) << below;
    }
    // The toast is drawn over the offers' sheet, where the user sees it: its card's colour is what shows there.
    QQuickItem *toastCard = item(u"toastMessageCard"_s);
    ASSERT_TRUE(toastCard && toastCard->parentItem());
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(toastCard->parentItem()->opacity(), 1.0); }, 5000));
    const QPoint onCard = toastCard->mapToScene(QPointF(toastCard->width() / 2, 6)).toPoint();
    EXPECT_EQ(window->grabWindow().pixelColor(onCard).name(), toastCard->property("color").value<QColor>().name())
        << "the toast lies under the sheet";
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"preapproved-accepted"_s));

    // Declined: the reject request of that offer.
    const std::int64_t second = firstCard(model);
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tap(u"preapprovedDecline_"_s + QString::number(second)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasCard(model, second); }, 20000));
    ASSERT_EQ(answersSent().size(), 1);
    EXPECT_TRUE(answersSent()[0].endsWith(u"/reject"_s));

    // "Dismiss" closes the screen; nothing more is sent.
    ASSERT_NO_FATAL_FAILURE(tap(u"preapprovedDismissButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
    EXPECT_EQ(answersSent().size(), 1);
}

// The next card slides up under the finger that accepted the first one: a double tap takes one shift.
TEST_P(OffersScreenTest, ADoubleTapOnAcceptTakesTheShiftOfThatCardOnly)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    PreapprovedOffersViewModel *model = loadedOffers();
    ASSERT_TRUE(model);
    const std::int64_t first = firstCard(model);
    const QString firstAccept = u"preapprovedAccept_"_s + QString::number(first);
    ASSERT_TRUE(shows(firstAccept));
    QQuickItem *button = item(firstAccept);
    const QPointF finger = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    // The Accept of another card that lies under the finger, once the list has laid it out there.
    const auto acceptUnderFinger = [&]() -> QQuickItem * {
        QList<QQuickItem *> items{item(u"preapprovedOffersList"_s)};
        while (!items.isEmpty()) {
            QQuickItem *at = items.takeFirst();
            items += at->childItems();
            if (at->isVisible() && at->objectName().startsWith(u"preapprovedAccept_"_s)
                && at->objectName() != firstAccept && at->contains(at->mapFromScene(finger)))
                return at;
        }
        return nullptr;
    };
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tapWhenDrawn(button));
    QQuickItem *next = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !hasCard(model, first) && (next = acceptUnderFinger()) != nullptr; }, 20000))
        << "no other card came up under the finger";
    const QString nextAccept = next->objectName();

    // The double tap's second half, at once; whatever it started has been answered once the screen is idle.
    QTest::mouseClick(window, Qt::LeftButton, {}, finger.toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->request()->isBusy(); }, 20000));
    ASSERT_EQ(answersSent().size(), 1) << "the second tap accepted " << answersSent().value(1).toStdString();

    // The card that came up takes a tap of its own; each card sent its answer once.
    ASSERT_NO_FATAL_FAILURE(tap(nextAccept));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answersSent().size() >= 2; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(nextAccept) == nullptr || !item(nextAccept)->isVisible(); }, 20000));
    EXPECT_EQ(answersSent().size(), 2) << answersSent().join(u' ').toStdString();
    EXPECT_NE(answersSent()[0], answersSent().value(1));
}

TEST_P(OffersScreenTest, AcceptingTheLastCardClosesTheScreen)
{
    // One open shift on offer: next week's Tuesday, under the demo's own offer id. A shift of a day gone by
    // is no longer offered, so this week's would make no card later in the week.
    for (const QString &path : {u"/kv/rest/offers"_s, u"/kv/rest/offers/all"_s})
        server.addRoute(
            Method::Get, path,
            [](const testserver::Request &) {
                return Response::rawJson(R"([{"id": 8803, "clientId": 9100, "shiftId": 880083, "active": true,
                    "otherEmployeeOffersCount": 0}, {"id": 8802, "clientId": 9100, "shiftId": 880023,
                    "active": false, "otherEmployeeOffersCount": 0}])");
            },
            Access::Protected);
    // The store shows shift costs: the card carries its estimate.
    testserver::AuthDirectory *directory = testserver::AuthDirectory::of(server);
    ASSERT_TRUE(directory);
    server.addRoute(
        Method::Get, u"/kv/rest/client/info"_s,
        [directory](const testserver::Request &request) {
            auto profile = directory->storeProfile(request.user);
            if (!profile)
                return Response::error(404, u"NO_PROFILE"_s, u"No profile"_s);
            QJsonObject settings = profile->value(u"settings"_s).toObject();
            settings.insert(u"show_shift_cost_info"_s, u"true"_s);
            profile->insert(u"settings"_s, settings);
            return Response::json(*profile);
        },
        Access::Protected);
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    PreapprovedOffersViewModel *model = loadedOffers();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->sectionModels().size(), 1u) << "an inactive offer makes no card";
    ASSERT_EQ(firstCard(model), 880083);
    // The estimate is the shift cards' grey tag, folded or not.
    // The card is drawn a moment after its model loads.
    QQuickItem *earnings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            earnings = findItem(item(u"preapprovedShiftCard_880083"_s), u"preapprovedShiftEarnings"_s);
            return earnings && earnings->isVisible();
        },
        10000))
        << "no estimate on the card";
    EXPECT_EQ(earnings->property("color").value<QColor>().name(), Color::sysColorSurfaceContainer().name());
    EXPECT_DOUBLE_EQ(earnings->property("radius").toDouble(), 4);
    EXPECT_TRUE(drawnIn(earnings->childItems().value(0), UIFont::Size::body2, UIFont::CustomWeight::regular));
    // The schedule behind the sheet has next week loaded already, the open Tuesday evening not his.
    const auto nextWeekHours = [&]() -> std::optional<double> {
        QQuickItem *list = findItem(window->contentItem(), u"myScheduleWeekList"_s);
        auto *weeks = list ? qobject_cast<MyScheduleWeeksModel *>(list->property("model").value<QObject *>()) : nullptr;
        if (!weeks || weeks->weekModels().size() < 2 || weeks->weekModels().at(1).isNotLoaded)
            return std::nullopt;
        return weeks->weekModels().at(1).scheduledHours.value_or(0);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextWeekHours().has_value(); }, 20000));
    const double before = *nextWeekHours();
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tap(u"preapprovedAccept_880083"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 20000));
    EXPECT_EQ(answersSent(), QStringList{u"/kv/rest/offers/8803/accept"_s});
    EXPECT_TRUE(shows(u"toastMessageText"_s, 5000));
    ASSERT_TRUE(toastOffset().has_value());
    EXPECT_DOUBLE_EQ(*toastOffset(), 24) << "the last card's toast sits low, the screen gone";
    // Taken, the shift is his: the list reloads that week, four hours longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nextWeekHours() == before + 4; }, 20000))
        << before << " -> " << nextWeekHours().value_or(-1);
}

// A sign-in of its own: the store chooser comes up only where no store was chosen before.
class FirstDesignOffersScreenTest : public OffersScreenTest {
protected:
    [[nodiscard]] QString appTag() const override { return u"offers-first-design"_s; }
};

TEST_P(FirstDesignOffersScreenTest, TheOffersOfAStoreOnTheClassicScheduleAreListedAndTheDemoKeepsWhatWasTaken)
{
    // Harbour Point keeps the classic schedule: its offers come as the first design's list.
    ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Harbour Point"_s));
    ASSERT_TRUE(shows(u"offeredShiftsView"_s, 30000));
    auto *model = item(u"offeredShiftsView"_s)->property("viewModel").value<OfferedShiftsViewModel *>();
    ASSERT_TRUE(model);
    QAbstractItemModelTester tester(model->models(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->request()->isBusy() && model->rows().size() >= 2; }, 20000));
    const std::int64_t first = model->rows().at(0).shiftId;
    const std::int64_t second = model->rows().at(1).shiftId;
    ASSERT_TRUE(shows(u"offeredShiftAccept_"_s + QString::number(first)));
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"first-design-offers"_s));

    // The wording follows the store's pre-approved switch: the title, the top view, each row's title and
    // the second answer.
    const bool preapproved = model->designType() == OffersDesignType::PreapprovedOffersUI;
    QQuickItem *screen = item(u"offeredShiftsView"_s);
    EXPECT_TRUE(drawsText(screen, preapproved ? u"Pre-approved Offers"_s : u"Offered Shifts Available"_s));
    EXPECT_TRUE(drawsText(item(u"offeredShiftsList"_s), preapproved ? u"Pre-approved Offer"_s : u"Offered Shift"_s));
    EXPECT_EQ(item(u"offeredShiftReject_"_s + QString::number(first))->property("text").toString(),
        preapproved ? u"Decline"_s : u"Reject"_s);
    EXPECT_EQ(findItem(screen, u"offeredShiftsBanner"_s)->isVisible(), preapproved);
    EXPECT_EQ(findItem(screen, u"offeredShiftsLogo"_s)->isVisible(), !preapproved);
    QQuickItem *dismiss = item(u"offeredShiftsDismissButton"_s);
    EXPECT_EQ(dismiss->property("text").toString(), u"DISMISS"_s);
    auto *dismissStyle = dismiss->property("buttonStyle").value<QObject *>();
    ASSERT_TRUE(dismissStyle);
    EXPECT_EQ(dismissStyle->property("color").value<QColor>().name(), QColor::fromRgbF(0, 0.6, 0.8).name())
        << "the older blue";

    // The second shift taken by a coworker meanwhile: its offer alone is refused. "Shift Pickup" says the
    // shift is gone, and the row stays.
    const DemoState *demo = DemoState::of(server);
    ASSERT_TRUE(demo);
    const auto rowsBefore = model->rows().size();
    int refused = 0;
    for (const QJsonValue &offer : demo->records(u"offers"_s)) {
        if (offer[u"shiftId"_s].toInteger() != second)
            continue;
        server.addRoute(
            Method::Post, u"/kv/rest/offers/%1/accept"_s.arg(offer[u"id"_s].toInteger()),
            [](const testserver::Request &) { return Response::error(409, u"OFFER_TAKEN"_s, u"Taken"_s); },
            Access::Protected);
        ++refused;
    }
    ASSERT_GT(refused, 0);
    ASSERT_NO_FATAL_FAILURE(tap(u"offeredShiftAccept_"_s + QString::number(second)));
    ASSERT_NO_FATAL_FAILURE(expectAlert(u"The shift is no longer available."_s, u"Shift Pickup"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->request()->isBusy(); }, 20000));
    EXPECT_EQ(model->rows().size(), rowsBefore) << "the row stays";
    EXPECT_FALSE(model->updateScheduleNeeded());

    // Accepted through the demo's own route: the row goes and the server no longer offers it.
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tap(u"offeredShiftAccept_"_s + QString::number(first)));
    const auto hasRow = [&](std::int64_t shiftId) {
        return std::ranges::any_of(model->rows(), [&](const OfferedShiftRow &row) { return row.shiftId == shiftId; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasRow(first) && !model->request()->isBusy(); }, 20000));
    ASSERT_EQ(answersSent().size(), 1);
    EXPECT_TRUE(answersSent()[0].endsWith(u"/accept"_s));
    const QString acceptedPath = answersSent()[0];
    ASSERT_NO_FATAL_FAILURE(picture(u"offers"_s, u"first-design-accepted"_s));

    // Rejected: the reject request of the second offer.
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tap(u"offeredShiftReject_"_s + QString::number(second)));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()) || !hasRow(second); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasRow(second) && !model->request()->isBusy(); }, 20000));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem())) << "the indicator goes with the answer";
    ASSERT_EQ(answersSent().size(), 1);
    EXPECT_TRUE(answersSent()[0].endsWith(u"/reject"_s));

    // The demo keeps the accepted offer taken for the run, so the next start does not offer it again.
    const DemoState *state = DemoState::of(server);
    ASSERT_TRUE(state);
    const qint64 takenId = acceptedPath.section(u'/', 4, 4).toLongLong();
    EXPECT_TRUE(state->records(u"offers/taken"_s).contains(QJsonValue(takenId))) << acceptedPath.toStdString();
    EXPECT_EQ(state->records(u"offers/taken"_s).size(), 1) << "a rejected offer is not taken";

    ASSERT_NO_FATAL_FAILURE(tap(u"offeredShiftsDismissButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, OffersScreenTest, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);
INSTANTIATE_TEST_SUITE_P(Devices, FirstDesignOffersScreenTest, testing::Values(test::phoneLayout, test::tabletLayout),
    test::screenLayoutName);

} // namespace
} // namespace kv::test
