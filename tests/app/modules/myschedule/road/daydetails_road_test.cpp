// The day details as the demo employee reaches them in the running app: signed in at the login screen,
// My Schedule opened from the side menu, a shift of the week list tapped. An offer is answered through
// its own id, pick-up cards fold and an overlapping pick-up warns, two swap requests are each titled by
// who asks under the overlap of the first, a coworker's row unfolds to its contact actions, and a swap
// goes from its candidates to the sent request. Phone and tablet, with pictures.
#include "daydetailsurlrecorder.h"
#include "app/modules/myschedule/demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"
#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "myschedule/daydetails/myscheduleeveryoneelsetabsviewmodel.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/weeks/myscheduleweeksmodel.h"
#include "trades/swapviewmodels.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/testserver.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/lists/listviewmodel.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QDate>
#include <algorithm>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int roadModule = 42;
using CardKind = ShiftCardViewModel::Kind;
using CardAction = ShiftCardViewModel::Action;

/** A shift of the demo store: 880000 + day * 10 + slot, its day that of the demo's pattern (demoShiftDay). */
constexpr qint64 roadShift(int day, int slot)
{
    return 880000 + qint64{day} * 10 + slot;
}

/** A day of the demo's weeks as the list names it ("Fri, Dec 25"). */
QString roadDay(int day)
{
    return testserver::demoShiftDay(day).toString(u"ddd, MMM d"_s);
}

/** The first shown item at or below `root` whose name ends with `suffix`. */
QQuickItem *roadItemEndingWith(QQuickItem *root, const QString &suffix)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName().endsWith(suffix))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = roadItemEndingWith(child, suffix))
            return found;
    return nullptr;
}

class DayDetailsRoad : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        // The demo's trade writes know its shifts, as the demo server's do.
        testserver::addDemoTradeShifts(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"road-"_s + layout(), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    [[nodiscard]] QString layout() const { return QString::fromLatin1(GetParam().name); }
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] QQuickItem *item(const QString &objectName) const { return test::findItem(window, objectName); }

    [[nodiscard]] bool shows(const QString &objectName, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->height() > 0;
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        test::tap(window, target);
    }

    void picture(const QString &name)
    {
        QTest::qWait(200);
        ASSERT_TRUE(app.saveScreenshot(u"myschedule"_s, u"details-"_s + name + u'-' + layout()));
    }

    /** Scrolls the page holding the named item until the item is inside the window, as a finger would. */
    void revealInPage(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        QQuickItem *page = target->parentItem();
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        ASSERT_TRUE(page);
        const qreal bottom = target->mapToScene(QPointF(0, target->height())).y();
        if (bottom > window->height() - 16)
            page->setProperty("contentY", page->property("contentY").toDouble() + bottom - window->height() + 64);
        QTest::qWait(200);
    }

    /** Drags the page holding the named item upwards, as a finger does, until the item is inside the window. */
    void dragIntoView(const QString &objectName)
    {
        // Rows that have just come are laid out when the window is next drawn: draw it now.
        (void)window->grabWindow();
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        QQuickItem *page = target->parentItem();
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        ASSERT_TRUE(page);
        // What of the page the window shows.
        const QRectF shown = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()))
                                 .intersected(QRectF(0, 0, window->width(), window->height()));
        const auto inView = [&] {
            const QRectF at = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            return shown.contains(at);
        };
        // Slow drags, so that the page stops where the finger lets go.
        for (int drag = 0; drag < 40 && !inView(); ++drag) {
            const QRectF at = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            const qreal wanted
                = at.bottom() > shown.bottom() ? at.bottom() - shown.bottom() + 16 : at.top() - shown.top() - 16;
            // A drag shorter than the drag threshold and a bit moves nothing.
            const qreal length = std::clamp(std::abs(wanted) + 40, 60.0, shown.height() / 3);
            const int distance = int(wanted < 0 ? -length : length);
            const QPoint from = QPointF(shown.center().x(), shown.center().y() + distance / 2.0).toPoint();
            const int steps = std::max(1, std::abs(distance) / 6);
            QTest::mouseMove(window, from, 20);
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int i = 1; i <= steps; ++i)
                QTest::mouseMove(window, from - QPoint(0, distance * i / steps), 30);
            QTest::mouseMove(window, from - QPoint(0, distance), 200);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, distance), 20);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("moving").toBool(); }, 10000));
        }
        ASSERT_TRUE(inView()) << objectName.toStdString() << " never came into view";
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &path) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            n += request.method == method && request.path == path;
        return n;
    }

    /** Signs the demo employee in at the login screen and opens My Schedule from the side menu. */
    void signInAndOpenMySchedule()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 5000));
        ASSERT_TRUE(shows(u"usernameTextField"_s));
        for (const auto &[field, text] : {std::pair(u"usernameTextField"_s, u"eric.employee"_s),
                 std::pair(u"passwordTextField"_s, u"Harbour-Demo-2"_s)}) {
            item(field)->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        tap(u"loginButton"_s);
        ASSERT_TRUE(test::waitPastDemoStoreChooser(
            window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }));
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == roadModule; }, 5000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 5000));
        RevealContainer *container = menu->revealViewController();
        const auto settled = [&] { return !container->isMoving(); };
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return settled() && container->isAt(RevealContainer::Position::Resting); }, 20000));
        ASSERT_TRUE(shows(u"MagicMenuButton"_s));
        // A tap the front takes while it still settles is lost: tap again until the menu opens.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (container->isAt(RevealContainer::Position::Open))
                    return true;
                if (settled() && container->isAt(RevealContainer::Position::Resting))
                    tap(u"MagicMenuButton"_s);
                QTest::qWait(500);
                return container->isAt(RevealContainer::Position::Open);
            },
            10000));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(roadModule)));
        tap(u"sideMenuRow_%1"_s.arg(roadModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == roadModule && settled(); }, 20000));
        if (!container->isAt(RevealContainer::Position::Resting))
            tap(u"MagicMenuButton"_s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return settled() && container->isAt(RevealContainer::Position::Resting); }, 20000));
        // The module's screen may be rebuilt once more as the menu hands it over: settle before reading it.
        QTest::qWait(500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 5000));
        ASSERT_TRUE(shows(u"myScheduleContainer"_s));
        ASSERT_TRUE(coordinator());
        ASSERT_TRUE(shows(u"myScheduleWeekList"_s));
    }

    /** The schedule's coordinator of the screen shown now. */
    [[nodiscard]] MyScheduleCoordinator *coordinator() const
    {
        QQuickItem *container = item(u"myScheduleContainer"_s);
        return container ? qobject_cast<MyScheduleCoordinator *>(container->property("coordinator").value<QObject *>())
                         : nullptr;
    }

    /** The week list shown now and its model. */
    [[nodiscard]] std::pair<QQuickItem *, MyScheduleWeeksModel *> weekList() const
    {
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        auto *model = list ? qobject_cast<MyScheduleWeeksModel *>(list->property("model").value<QObject *>()) : nullptr;
        return {model ? list : nullptr, model};
    }

    /** The day details shown now, or none. */
    [[nodiscard]] MyScheduleDetailsNewDesignViewModel *shownDetails() const
    {
        QQuickItem *page = item(u"dayDetailsPage"_s);
        auto *shown = page
            ? qobject_cast<MyScheduleDetailsNewDesignViewModel *>(page->property("viewModel").value<QObject *>())
            : nullptr;
        return shown && page->isVisible() ? shown : nullptr;
    }

    /** The coworkers screen shown now, or none. */
    [[nodiscard]] MyScheduleEveryoneElseTabsViewModel *shownCoworkers() const
    {
        QQuickItem *page = item(u"everyoneElseTabsView"_s);
        auto *shown = page
            ? qobject_cast<MyScheduleEveryoneElseTabsViewModel *>(page->property("viewModel").value<QObject *>())
            : nullptr;
        return shown && page->isVisible() ? shown : nullptr;
    }

    /** Draws the day's page up to its banner and taps "Show me"; the day's coworkers open over it. */
    MyScheduleEveryoneElseTabsViewModel *openCoworkers()
    {
        EXPECT_TRUE(shows(u"everyoneElseBannerShowMe"_s));
        // The label: 16 points, the arrow, 12 points, "Show me".
        if (QQuickItem *label = item(u"everyoneElseBannerShowMeLabel"_s); label && label->childItems().size() >= 2) {
            QQuickItem *arrow = label->childItems().at(0);
            QQuickItem *words = label->childItems().at(1);
            EXPECT_DOUBLE_EQ(arrow->x(), 16);
            EXPECT_EQ(arrow->objectName(), u"everyoneElseBannerShowMeArrow"_s) << "the arrow symbol, not a glyph";
            EXPECT_EQ(arrow->size(), QSizeF(12, 12));
            EXPECT_DOUBLE_EQ(words->x() - (arrow->x() + arrow->width()), 12);
        } else {
            ADD_FAILURE() << "the invitation's label is drawn";
        }
        dragIntoView(u"everyoneElseBannerShowMe"_s);
        for (int attempt = 0; attempt < 3 && !shownCoworkers(); ++attempt) {
            tap(u"everyoneElseBannerShowMe"_s);
            (void)QTest::qWaitFor([&] { return shownCoworkers() != nullptr; }, 5000);
        }
        MyScheduleEveryoneElseTabsViewModel *coworkers = shownCoworkers();
        EXPECT_TRUE(coworkers) << "Show me opened no coworkers";
        if (!coworkers)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return coworkers->isDataLoaded(); }, 20000));
        QQuickItem *stack = item(u"rootStack"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 5000));
        QTest::qWait(400);
        return coworkers;
    }

    /**
     * Scrolls the list to the first item from week `week` on whose name ends with `suffix` and taps it,
     * until `opened` holds; false when it never did.
     */
    bool tapInWeek(int week, const QString &suffix, const std::function<bool()> &opened)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const MyScheduleWeeksModel *weeks = weekList().second;
                if (!weeks)
                    return false;
                const auto &all = weeks->weekModels();
                return all.size() > std::size_t(week) && !all.at(std::size_t(week)).isNotLoaded;
            },
            20000));
        if (QQuickItem *list = weekList().first)
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, week), Q_ARG(int, 1));
        // Brings the item wholly into the list and taps it once it rests there; a tap the list takes for
        // the start of a drag is tried again.
        bool tapped = false;
        for (int step = 0; step < 40 && !tapped; ++step) {
            QTest::qWait(150);
            QQuickItem *list = weekList().first;
            if (list->property("moving").toBool())
                continue;
            // Not in the week's days on screen (a week without such a day): on to the days below it.
            QQuickItem *target = roadItemEndingWith(list, suffix);
            if (!target) {
                list->setProperty("contentY", list->property("contentY").toDouble() + list->height() / 3);
                continue;
            }
            const qreal top = target->mapToItem(list, QPointF(0, 0)).y();
            if (top < 0 || top + target->height() > list->height()) {
                list->setProperty("contentY", list->property("contentY").toDouble() + top - list->height() / 3);
                continue;
            }
            // Tapped at its trailing end, by its chevron, as a finger would.
            // A row the list rebuilt while it settled (the week reloaded) is looked for again.
            if (!test::tapUnlessGone(window, target, QPointF(target->width() - 16, target->height() / 2)))
                continue;
            tapped = QTest::qWaitFor(opened, 3000);
        }
        EXPECT_TRUE(tapped) << "no " << suffix.toStdString() << " in the list opened its day";
        if (!tapped)
            (void)app.saveScreenshot(u"myschedule"_s, u"details-road-failed-"_s + layout());
        return tapped;
    }

    /**
     * Taps the open card's Swap until the swap flow shows. A tap that comes while the day's page still slides
     * in (a loaded machine) is not taken: it is tapped again once the page rests. Opening the flow sends
     * nothing, so a second tap cannot ask twice.
     */
    [[nodiscard]] bool openSwapFlow()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            tap(u"shiftCardAction%1"_s.arg(int(CardAction::Swap)));
            if (shows(u"swapShiftView"_s, 10000))
                return true;
        }
        return false;
    }

    /**
     * Scrolls the list to the item of week `week` whose name ends with `suffix`, taps it and waits for
     * the day's details to show a first card of `kind`; `load` says whether the day's load is to go through.
     */
    enum class Load { loads, fails };
    MyScheduleDetailsNewDesignViewModel *openFromList(
        int week, const QString &suffix, CardKind kind, Load load = Load::loads)
    {
        if (!tapInWeek(week, suffix, [&] {
                const MyScheduleDetailsNewDesignViewModel *shown = shownDetails();
                return shown && shown->hasSelection();
            }))
            return nullptr;

        MyScheduleDetailsNewDesignViewModel *model = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *page = item(u"dayDetailsPage"_s);
                model = page ? qobject_cast<MyScheduleDetailsNewDesignViewModel *>(
                            page->property("viewModel").value<QObject *>())
                             : nullptr;
                return model && model->hasSelection() && !model->loading() && !model->cards().isEmpty()
                    && model->cards().front()->kind() == kind;
            },
            20000))
            << "the day of " << suffix.toStdString() << " did not open: "
            << (model ? QStringList{QString::number(model->cards().size()),
                    model->cards().isEmpty() ? QString() : QString::number(int(model->cards().front()->kind())),
                    model->errorText()}
                            .join(u' ')
                            .toStdString()
                      : std::string("no model"));
        if (!model)
            return nullptr;
        if (load == Load::loads)
            EXPECT_TRUE(model->errorText().isEmpty()) << model->errorText().toStdString();
        // The pushed screen takes taps once its stack has settled.
        QQuickItem *stack = item(u"rootStack"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 5000));
        QTest::qWait(400);
        return model;
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

TEST_P(DayDetailsRoad, AnOfferIsAnsweredThroughTheOfferOfItsShift)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // The open Tuesday evening of the second week is offered to Eric; the server numbers its offer 8803.
    const qint64 shiftId = roadShift(8, 3);
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(shiftId), CardKind::OfferedShift);
    ASSERT_TRUE(model);
    // An offer's header bar is an outline.
    QQuickItem *bar = roadItemEndingWith(item(u"dayDetailsPage"_s), u"shiftDetailsCardBar"_s);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(bar->property("border").value<QObject *>()->property("color").value<QColor>(), Color::sysColorPrimary());
    picture(u"offer"_s);
    QSignalSpy succeeded(model->cards().front(), &ShiftCardViewModel::requestSucceeded);
    const QString accept = u"shiftCardAction%1"_s.arg(int(CardAction::AcceptOffer));
    ASSERT_TRUE(shows(accept));
    tap(accept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return succeeded.count() == 1; }, 20000))
        << (model ? model->errorText().toStdString() : std::string());
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/8803/accept"_s), 1);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/%1/accept"_s.arg(shiftId)), 0);
}

TEST_P(DayDetailsRoad, PickUpCardsFoldAndAnOverlappingPickUpWarns)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // A coworker's released Friday of the second week, 3:00-8:00 PM, while Eric works 4:00-9:00 PM.
    auto *model = openFromList(1, roadDay(11) + u" openShiftsRow"_s, CardKind::Pickup);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->cards().size(), 1);
    ShiftCardViewModel *card = model->cards().front();
    const QPointer<ShiftCardViewModel> alive(card);
    ASSERT_EQ(card->buttons().size(), 1);
    EXPECT_EQ(card->buttons().front().title, u"Pick up"_s);
    ASSERT_GT(card->primaryRows()->rowCount(), 0);

    // Folded at first: the header, the earnings and the button, with the chevron down.
    EXPECT_FALSE(card->expanded());
    EXPECT_TRUE(shows(u"shiftDetailsCardChevron"_s));
    EXPECT_FALSE(item(u"shiftDetailsCardPrimaryRows"_s)->isVisible());
    picture(u"pickup-folded"_s);
    // A tap on the card unfolds its facts; another folds them again.
    tap(u"shiftDetailsCardTime"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive && alive->expanded(); }, 5000));
    EXPECT_TRUE(shows(u"shiftDetailsCardPrimaryRows"_s));
    // Its facts say whose shift it is.
    const auto facts = card->primaryRows()->items();
    EXPECT_TRUE(std::ranges::any_of(facts,
        [](const ListViewItem &row) { return row.title == u"Pick up from"_s && row.description == u"Aisha Okafor"_s; }))
        << "no pick-up-from row among " << facts.size();
    picture(u"pickup-unfolded"_s);
    tap(u"shiftDetailsCardTime"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive && !alive->expanded(); }, 5000));

    // Pick up: the reason screen warns where the shift meets Eric's own shift of that day, from the server.
    tap(u"shiftCardAction%1"_s.arg(int(CardAction::PickUp)));
    ASSERT_TRUE(shows(u"pickupShiftReasonView"_s));
    QObject *flow = item(u"pickupShiftReasonView"_s)->property("viewModel").value<QObject *>();
    ASSERT_TRUE(flow);
    const QString expected = u"This shift overlaps from 4:00 PM to 8:00 PM"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->property("overlapText").toString() == expected; }, 20000))
        << flow->property("overlapText").toString().toStdString();
    EXPECT_TRUE(shows(u"overlapBanner"_s));
    picture(u"pickup-overlap"_s);
    coordinator()->dismissModal();
}

TEST_P(DayDetailsRoad, TwoSwapRequestsNameWhoAsksAndCoworkersUnfoldToTheirContacts)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // Jonas asks for Eric's second-week Monday with a Saturday when Eric works already, Priya with a Tuesday.
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(7, 1)), CardKind::SwapAcceptor);
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsSwapCard"_s));
    const auto parts = model->cards().front()->parts();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1]->title(), u"Priya Nair"_s);
    EXPECT_EQ(parts[2]->title(), u"Jonas Becker"_s);
    EXPECT_EQ(parts[1]->card().shift()->shiftID, roadShift(8, 2)) << "the earlier day first";
    // The line between the own shift and the requests names nobody, in the regular weight.
    QQuickItem *several = item(u"shiftDetailsSwappingWith"_s);
    ASSERT_TRUE(several);
    EXPECT_EQ(several->property("text").toString(), u"You Have Several Requests"_s);
    EXPECT_EQ(several->property("font").value<QFont>().weight(), QFont::Normal);
    EXPECT_TRUE(shows(u"dayDetailsTitleTag"_s));
    EXPECT_EQ(item(u"dayDetailsTitleTag"_s)->property("color").value<QColor>(), Color::brandColor());
    EXPECT_EQ(model->titleTag(), u"Swap Requests"_s) << "two coworkers ask for the shift";
    EXPECT_FALSE(parts[2]->sectionTitle().isEmpty());
    EXPECT_NE(parts[1]->sectionTitle(), parts[2]->sectionTitle()) << "each under the day of the shift it offers";
    // Each shift of the swap starts folded to its header and buttons; a tap on one unfolds its facts only.
    for (const ShiftCardViewModel *part : parts)
        EXPECT_FALSE(part->expanded());
    const QPointer<ShiftCardViewModel> own(parts[0]);
    ASSERT_GT(own->primaryRows()->rowCount(), 0);
    QQuickItem *swapCard = item(u"shiftDetailsSwapCard"_s);
    EXPECT_FALSE(roadItemEndingWith(swapCard, u"shiftDetailsCardPrimaryRows"_s));
    QQuickItem *ownTime = roadItemEndingWith(swapCard, u"shiftDetailsCardTime"_s);
    ASSERT_TRUE(ownTime);
    test::tap(window, ownTime);
    ASSERT_TRUE(QTest::qWaitFor([&] { return own && own->expanded(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return roadItemEndingWith(swapCard, u"shiftDetailsCardPrimaryRows"_s); }, 5000));
    EXPECT_FALSE(parts[1]->expanded());
    picture(u"swaprequests-unfolded"_s);
    test::tap(window, ownTime);
    ASSERT_TRUE(QTest::qWaitFor([&] { return own && !own->expanded(); }, 5000));
    // The first request's Saturday meets Eric's own Saturday, 10:00 AM to 6:00 PM, as the server has it.
    ASSERT_TRUE(shows(u"dayDetailsOverlapBanner"_s));
    EXPECT_EQ(model->overlapText(), u"This shift overlaps from 12:00 PM to 6:00 PM"_s);
    EXPECT_EQ(item(u"dayDetailsOverlapBanner"_s)->property("color").value<QColor>(), QColor(47, 109, 139))
        << "the overlap banner's one look";
    picture(u"swaprequests"_s);

    // Everyone Else that Monday, from the banner under the card: who works, by start, each row with the
    // times and the job apart.
    MyScheduleEveryoneElseTabsViewModel *coworkers = openCoworkers();
    ASSERT_TRUE(coworkers);
    MyScheduleEveryoneElseViewModel *tab = coworkers->lists();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->loading() && tab->working()->rowCount() > 0; }, 20000));
    ASSERT_TRUE(tab->errorText().isEmpty()) << tab->errorText().toStdString();
    const auto working = tab->working()->rows();
    ASSERT_EQ(working.size(), 2);
    EXPECT_EQ(working[0].name, u"Priya Nair"_s);
    EXPECT_EQ(working[1].name, u"Jonas Becker"_s);
    for (const CoworkerRow &row : working) {
        EXPECT_FALSE(row.detail.contains(u'•')) << row.detail.toStdString();
        EXPECT_FALSE(row.detail.isEmpty());
    }
    EXPECT_FALSE(item(u"dayDetailsWorkingActions0"_s)->isVisible());
    picture(u"everyoneelse"_s);

    // A tap unfolds a row to the ways Eric may reach the coworker; each goes to the desktop's handler.
    tap(u"dayDetailsWorkingChevron0"_s);
    ASSERT_TRUE(shows(u"dayDetailsWorkingActions0"_s));
    for (const QString &action : {u"Call"_s, u"Text"_s, u"Email"_s, u"Message"_s})
        EXPECT_TRUE(shows(u"dayDetailsWorking"_s + action + u'0')) << action.toStdString();
    // A screen reader names each way with what it does, so Call and Text of one number are told apart.
    const auto spoken = [&](const QString &action) {
        for (QQuickItem *child : item(u"dayDetailsWorking"_s + action + u'0')->childItems())
            if (child->inherits("QQuickAbstractButton"))
                if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(child))
                    return face->text(QAccessible::Name).toStdString();
        return std::string();
    };
    EXPECT_EQ(spoken(u"Call"_s), "Call (207) 555-0163");
    EXPECT_EQ(spoken(u"Text"_s), "Text (207) 555-0163");
    EXPECT_EQ(spoken(u"Email"_s), "Email priya.nair@demo.example");
    EXPECT_EQ(spoken(u"Message"_s), "Send KV message");
    picture(u"everyoneelse-unfolded"_s);
    {
        test::DayDetailsUrlRecorder urls({u"tel"_s, u"sms"_s, u"mailto"_s});
        tap(u"dayDetailsWorkingCall0"_s);
        tap(u"dayDetailsWorkingText0"_s);
        tap(u"dayDetailsWorkingEmail0"_s);
        QStringList opened;
        for (const QUrl &url : urls.opened())
            opened << url.toString();
        EXPECT_EQ(
            opened, (QStringList{u"tel:(207)555-0163"_s, u"sms:(207)555-0163"_s, u"mailto:priya.nair@demo.example"_s}));
    }
    // Message asks for the messaging terms first; accepted, the message writer opens addressed to Priya.
    tap(u"dayDetailsWorkingMessage0"_s);
    ASSERT_TRUE(shows(u"messagingTerms"_s)) << "Message opened no terms of use";
    picture(u"everyoneelse-terms"_s);
    tap(u"termsAcceptButton"_s);
    ASSERT_TRUE(shows(u"messageCompose"_s)) << "the accepted terms opened no message writer";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item(u"RECIPIENT_FIELD"_s)->property("text").toString().contains(u"Priya Nair"_s); }, 10000))
        << item(u"RECIPIENT_FIELD"_s)->property("text").toString().toStdString();
    picture(u"everyoneelse-compose"_s);
    tap(u"composeCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 5000));
    QTest::qWait(600);
    // Another row unfolds in its place; a tap on the unfolded one folds it.
    revealInPage(u"dayDetailsWorkingChevron1"_s);
    tap(u"dayDetailsWorkingChevron1"_s);
    ASSERT_TRUE(shows(u"dayDetailsWorkingActions1"_s));
    EXPECT_FALSE(item(u"dayDetailsWorkingActions0"_s)->isVisible());
    QTest::qWait(300); // the rows settle where the folded one left room
    revealInPage(u"dayDetailsWorkingChevron1"_s);
    tap(u"dayDetailsWorkingChevron1"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tab->working()->expandedId(); }, 5000));
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
}

TEST_P(DayDetailsRoad, ADayWithoutAShiftOpensItsCoworkersAndLeadsBack)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // The first day from this week on that Eric does not work (this week's days may all be worked): its
    // "Not Scheduled" row, named by the day.
    const QString label = u" no shifts label"_s;
    ASSERT_TRUE(tapInWeek(0, label, [&] { return shownCoworkers() != nullptr; }));
    MyScheduleEveryoneElseTabsViewModel *coworkers = shownCoworkers();
    ASSERT_TRUE(coworkers);
    const QString day = roadItemEndingWith(weekList().first, label)->objectName().chopped(label.size());

    // The day's coworkers alone, titled by the day: there is no shift of Eric's to go back to.
    EXPECT_EQ(coworkers->dayStatus(), MyScheduleEveryoneElseTabsViewModel::DayStatus::Unscheduled);
    EXPECT_EQ(coworkers->title(), day);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coworkers->isDataLoaded(); }, 20000));
    EXPECT_TRUE(coworkers->lists()->errorText().isEmpty()) << coworkers->lists()->errorText().toStdString();
    ASSERT_TRUE(shows(u"everyoneElseTabs"_s));
    picture(u"notscheduled"_s);

    if (isPad()) {
        // The column of its own, headed by the day, with no way back; a shift chosen next opens its details.
        ASSERT_TRUE(shows(u"everyoneElseHeader"_s));
        EXPECT_EQ(item(u"everyoneElseHeader"_s)->property("text").toString(), u"Everyone Else - "_s + day);
        EXPECT_FALSE(item(u"everyoneElseBack"_s)->isVisible());
        auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(11, 1)), CardKind::Regular);
        ASSERT_TRUE(model);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownCoworkers(); }, 5000));
        EXPECT_TRUE(shows(u"everyoneElseBanner"_s));
        return;
    }
    // On a phone the screen's Back, named for the schedule, leads to the week list.
    ASSERT_TRUE(shows(u"everyoneElseBack"_s));
    EXPECT_EQ(item(u"everyoneElseBack"_s)->property("text").toString(), u"My Schedule"_s);
    EXPECT_EQ(item(u"everyoneElseTitle"_s)->property("text").toString(), day);
    tap(u"everyoneElseBack"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownCoworkers(); }, 20000));
    EXPECT_TRUE(shows(u"myScheduleWeekList"_s));
}

// Eric's Thursday evening at the harbour store, seen from the Market: the shift read-only, and under it the
// accent panel that names the store and switches to it. No coworkers of another store's day.
TEST_P(DayDetailsRoad, AShiftInAnotherStoreOffersTheSwitchInAPanelUnderTheCard)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(10, 4)), CardKind::OtherStore);
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsCardPanel"_s));
    QQuickItem *panel = item(u"shiftDetailsCardPanel"_s);
    QQuickItem *card = item(u"shiftDetailsCard"_s);
    ASSERT_TRUE(card);
    // Under the white card, apart from it, in the accent colour, with neither border nor shadow.
    EXPECT_GE(panel->mapToScene(QPointF(0, 0)).y(), card->mapToScene(QPointF(0, card->height())).y() + 23);
    EXPECT_EQ(panel->property("color").value<QColor>(), Color::sysColorAccentContainer());
    EXPECT_TRUE(item(u"shiftDetailsCardPanelText"_s)->property("text").toString().contains(u"<b>"_s));
    const QString switchStores = u"shiftCardAction%1"_s.arg(int(CardAction::SwitchStores));
    ASSERT_TRUE(shows(switchStores));
    QQuickItem *button = item(switchStores);
    EXPECT_TRUE(panel->isAncestorOf(button)) << "the switch is the panel's, not the card's";
    EXPECT_FALSE(card->isAncestorOf(button));
    EXPECT_FALSE(QUrl(button->property("iconSource").toUrl()).isEmpty()) << "the store's icon";
    // The button's capsule spans the panel inside its insets.
    QQuickItem *frame = test::findItem(button, u"buttonFrame"_s);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->width(), panel->width() - 32, 1.0);
    EXPECT_FALSE(item(u"everyoneElseBanner"_s)->isVisible());
    picture(u"otherstore"_s);

    // Switch Stores leaves the day on a phone and asks for the store picker on both.
    bool switchAsked = false;
    QObject listening;
    coordinator()->store()->subscribe(&listening, [&switchAsked](const MyScheduleAction &a) {
        switchAsked = switchAsked || a.kind == MyScheduleAction::Kind::switchStore;
    });
    tap(switchStores);
    ASSERT_TRUE(QTest::qWaitFor([&] { return switchAsked; }, 5000));
    if (!isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDetails(); }, 10000));
    else
        EXPECT_TRUE(shownDetails()) << "a tablet keeps its details column";
    // The "Select Store" sheet of the schedule's own title opens; the store chosen there is switched to,
    // and the title of the schedule that comes in names it.
    ASSERT_TRUE(shows(u"selectStoreView"_s)) << "Switch Stores opened no store picker";
    picture(u"otherstore-chooser"_s);
    QQuickItem *harbour = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int row = 0; row < 8 && !harbour; ++row)
                if (QQuickItem *cell = item(u"storeRow_%1"_s.arg(row));
                    cell && cell->property("text").toString() == u"Harbour Point"_s)
                    harbour = cell;
            return harbour != nullptr;
        },
        10000))
        << "the sheet does not list the user's other stores";
    QTest::qWait(450);
    test::tap(window, harbour);
    ASSERT_TRUE(shows(u"selectStoreDoneButton"_s));
    QTest::qWait(300);
    tap(u"selectStoreDoneButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 20000)) << "Done left the sheet open";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *name = item(u"navigationTitleStoreName"_s);
            return name && name->isVisible() && name->property("text").toString() == u"Harbour Point"_s;
        },
        30000))
        << "the schedule's title does not name the store switched to";
}

// A store that shows shift costs: the card's estimated earnings read as a small grey rounded tag.
TEST_P(DayDetailsRoad, AShiftsEstimatedEarningsReadAsAGreyTag)
{
    testserver::AuthDirectory *dir = &testserver::AuthDirectory::ensure(server);
    const auto withCosts = [dir](const testserver::Request &request) -> std::optional<QJsonObject> {
        auto profile = dir->storeProfile(request.user);
        if (!profile)
            return std::nullopt;
        QJsonObject settings = profile->value(u"settings"_s).toObject();
        settings.insert(u"show_shift_cost_info"_s, u"true"_s);
        profile->insert(u"settings"_s, settings);
        return profile;
    };
    for (const QString &path : {u"/kv/rest/client/info"_s, u"/kv/rest/client/settings"_s}) {
        const bool whole = path.endsWith(u"info"_s);
        server.addRoute(
            testserver::Method::Get, path,
            [withCosts, whole](const testserver::Request &request) {
                const auto profile = withCosts(request);
                if (!profile)
                    return testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
                return testserver::Response::json(whole ? *profile : profile->value(u"settings"_s).toObject());
            },
            testserver::TestServer::Access::Protected);
    }
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // An open shift to pick up shows what it would earn.
    auto *model = openFromList(1, roadDay(11) + u" openShiftsRow"_s, CardKind::Pickup);
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsCardEarnings"_s));
    QQuickItem *tag = item(u"shiftDetailsCardEarnings"_s);
    EXPECT_TRUE(model->cards().front()->earnings().startsWith(u"My Estimated Earnings: $"_s))
        << model->cards().front()->earnings().toStdString();
    EXPECT_EQ(tag->property("color").value<QColor>(), Color::sysColorSurfaceContainer());
    EXPECT_EQ(tag->property("radius").toReal(), 4.0) << "a rounded rectangle, not a pill";
    picture(u"earnings"_s);
}

TEST_P(DayDetailsRoad, ASwapGoesFromItsCandidatesToTheSentRequest)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    // Whenever the details column's spinner comes up: while the day loads, or while the list reloads the
    // swapped shift (the day's own load only follows that reload). The column is there before a day is
    // chosen on a tablet.
    bool busyWhileLoading = false;
    bool busyWhileListReloads = false;
    QPointer<QQuickItem> spinner = isPad() ? item(u"dayDetailsSpinner"_s) : nullptr;
    if (isPad()) {
        ASSERT_TRUE(spinner);
        QObject::connect(spinner, &QQuickItem::visibleChanged, window, [&] {
            if (!spinner || !spinner->isVisible())
                return;
            const MyScheduleDetailsNewDesignViewModel *details = shownDetails();
            (details && details->loading() ? busyWhileLoading : busyWhileListReloads) = true;
        });
    }
    // Eric's Friday evening of the second week.
    const qint64 shiftId = roadShift(11, 1);
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(shiftId), CardKind::Regular);
    ASSERT_TRUE(model);
    if (isPad())
        EXPECT_TRUE(busyWhileLoading) << "the day's load shows the spinner";
    ASSERT_TRUE(item(u"dayDetailsSpinner"_s));
    EXPECT_FALSE(item(u"dayDetailsSpinner"_s)->isVisible()) << "and takes it away when it ends";
    ASSERT_TRUE(openSwapFlow());
    ASSERT_TRUE(shows(u"swapCandidate0"_s, 20000));
    // Eric's card leads with its day and, like the offered one, names its job as the store has it.
    ASSERT_TRUE(shows(u"swapMyShiftCard"_s));
    QQuickItem *mine = item(u"swapMyShiftCard"_s);
    EXPECT_TRUE(mine->property("dateText").toString().startsWith(u"Fri, "_s))
        << mine->property("dateText").toString().toStdString();
    EXPECT_TRUE(mine->property("jobText").toString().startsWith(u"Cashier"_s))
        << mine->property("jobText").toString().toStdString();
    const QString offeredJob = item(u"swapCandidateCard0"_s)->property("jobText").toString();
    EXPECT_FALSE(offeredJob.isEmpty() || offeredJob == u"No Name"_s) << offeredJob.toStdString();
    picture(u"swap-candidates"_s);
    tap(u"swapCandidate0"_s);

    // The request step comes over the candidates, made by the same flows as the first step.
    ASSERT_TRUE(shows(u"swapShiftReasonView"_s));
    QQuickItem *reasonView = item(u"swapShiftReasonView"_s);
    QObject *request = reasonView->property("viewModel").value<QObject *>();
    auto *alerts = request->property("alerts").value<AlertPresenter *>();
    ASSERT_TRUE(alerts);

    // "Other" asks for its text in a sheet: cancelled, the reason chosen before comes back; done, it stays, and
    // the sheet opens again on that text.
    using SwapReason = MyScheduleSwapWithReasonViewModel::Reason;
    const auto reason = [&] { return SwapReason(request->property("selectedReason").toInt()); };
    const auto chooseOther = [&] {
        tap(u"swapReasonPicker"_s);
        ASSERT_TRUE(shows(u"swapReasonChoice%1"_s.arg(int(SwapReason::Other)), 5000));
        QTest::qWait(300);
        tap(u"swapReasonChoice%1"_s.arg(int(SwapReason::Other)));
        ASSERT_TRUE(shows(u"reasonSheetTextField"_s, 5000)) << "the text sheet opens";
        QTest::qWait(300);
    };
    // A closed sheet's content leaves the window.
    const auto sheetClosed = [&] {
        QQuickItem *field = item(u"reasonSheetTextField"_s);
        return !field || !field->isVisible();
    };
    ASSERT_EQ(reason(), SwapReason::Personal);
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item(u"reasonSheetDone"_s)->isEnabled()) << "no Done without a text";
    picture(u"swap-other-reason"_s);
    tap(u"reasonSheetCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), SwapReason::Personal) << "a cancelled sheet goes back to the reason before";
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"reasonSheetTextField"_s)->hasActiveFocus(); }, 5000))
        << "the field takes the keyboard as the sheet shows";
    // Blanks are a text: they allow Done; deleted again, the hint is back and Done is off.
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"reasonSheetDone"_s)->isEnabled(); }, 5000))
        << "a reason of blanks can be confirmed";
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"reasonSheetDone"_s)->isEnabled(); }, 5000));
    // The sheet counts no characters; the request keeps the first 128 of a longer text.
    for (int i = 0; i < 130; ++i)
        QTest::keyClick(window, 'x');
    EXPECT_EQ(item(u"reasonSheetTextField"_s)->property("text").toString().size(), 130);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    ASSERT_TRUE(item(u"reasonSheetTextField"_s)->property("text").toString().isEmpty());
    for (const QChar c : u"Family wedding"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"reasonSheetDone"_s)->isEnabled(); }, 5000));
    tap(u"reasonSheetDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), SwapReason::Other);
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item(u"reasonSheetTextField"_s)->property("text").toString(), u"Family wedding"_s)
        << "the sheet opens on the text given";
    tap(u"reasonSheetCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), SwapReason::Other) << "a confirmed text stays when the sheet is cancelled later";

    ASSERT_TRUE(shows(u"swapShiftsButton"_s));
    tap(u"swapShiftsButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts->isVisible(); }, 5000));
    const qsizetype confirm = alerts->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0) << alerts->buttonTitles().join(u',').toStdString();
    QQuickItem *button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Alerts are drawn in the window's top layer, over the sheet that raised them.
            button = roadItemEndingWith(window->contentItem(), u"alertButton_%1"_s.arg(confirm));
            return button && button->isVisible();
        },
        5000));
    test::tap(window, button);

    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/%1/swap"_s.arg(shiftId)) == 1; }, 20000));
    for (const auto &sent : server.requests())
        if (sent.path == u"/kv/rest/shifts/%1/swap"_s.arg(shiftId))
            EXPECT_EQ(sent.queryValue(u"reason").value_or(QString()), u"Family wedding"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 20000))
        << "the flow closes once the swap is sent";
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    if (isPad()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return busyWhileListReloads; }, 20000))
            << "the details column is busy while the list reloads the shift";
        EXPECT_TRUE(QTest::qWaitFor([&] { return spinner && !spinner->isVisible(); }, 20000));
    }

    // The sent swap: Eric's shift over the one asked for. Its cards are the shifts alone; what the swap
    // waits for is the screen's title tag, not a badge on a card.
    MyScheduleDetailsNewDesignViewModel *swapped = nullptr;
    if (isPad()) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                swapped = shownDetails();
                return swapped && !swapped->loading() && !swapped->cards().isEmpty()
                    && swapped->cards().front()->kind() == CardKind::SwapInitiator;
            },
            20000));
    } else {
        swapped = openFromList(1, u" shiftCard %1"_s.arg(shiftId), CardKind::SwapInitiator);
    }
    ASSERT_TRUE(swapped);
    ASSERT_TRUE(shows(u"shiftDetailsSwapCard"_s));
    const QList<ShiftCardViewModel *> parts = swapped->cards().front()->parts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_FALSE(roadItemEndingWith(item(u"shiftDetailsSwapCard"_s), u"shiftDetailsCardStatus"_s))
        << "a badge on a shift of the swap: " << parts.front()->statusText().toStdString();
    EXPECT_TRUE(shows(u"dayDetailsTitleTag"_s));
    EXPECT_FALSE(swapped->titleTag().isEmpty());
    picture(u"swap-sent"_s);

    // Cancel Swap withdraws it at once through the shift the trade started from; the schedule reloads and
    // the day shows Eric's shift without its swap.
    const QString cancelSwap = u"shiftCardAction%1"_s.arg(int(CardAction::CancelSwap));
    ASSERT_TRUE(shows(cancelSwap));
    tap(cancelSwap);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sentTo("DELETE", u"/kv/rest/shifts/%1/cancel"_s.arg(shiftId)) == 1; }, 20000));
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    if (isPad()) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const MyScheduleDetailsNewDesignViewModel *shown = shownDetails();
                return shown && !shown->loading() && !shown->cards().isEmpty()
                    && shown->cards().front()->kind() == CardKind::Regular;
            },
            20000))
            << "the column shows the day again";
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 20000)) << "back to the list";
        EXPECT_TRUE(openFromList(1, u" shiftCard %1"_s.arg(shiftId), CardKind::Regular))
            << "the reloaded list has the shift without its swap";
    }
}

// Jonas's Wednesday morning of the third week ends at noon, when Eric's own Wednesday starts: taking it
// in a swap for his Friday raises no overlap.
TEST_P(DayDetailsRoad, ASwapForAShiftThatOnlyTouchesAnotherOfHisWarnsOfNoOverlap)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 given = roadShift(11, 1);
    const qint64 touching = roadShift(16, 2);
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(given), CardKind::Regular);
    ASSERT_TRUE(model);
    ASSERT_TRUE(openSwapFlow());
    auto *candidates = qobject_cast<MyScheduleSwapWithViewModel *>(
        item(u"swapShiftView"_s)->property("viewModel").value<QObject *>());
    ASSERT_TRUE(candidates);
    ASSERT_TRUE(QTest::qWaitFor([&] { return candidates->isDataFetched(); }, 20000));
    const auto &rows = candidates->candidates();
    const auto found = std::ranges::find_if(rows, [&](const SwapCandidateRow &row) { return row.shiftId == touching; });
    ASSERT_NE(found, rows.end()) << "the demo offers Jonas's Wednesday for the swap";
    const QString button = u"swapCandidate%1"_s.arg(found - rows.begin());
    ASSERT_NO_FATAL_FAILURE(dragIntoView(button));
    tap(button);

    ASSERT_TRUE(shows(u"swapShiftReasonView"_s));
    auto *reason
        = qobject_cast<TradeFlowModel *>(item(u"swapShiftReasonView"_s)->property("viewModel").value<QObject *>());
    ASSERT_TRUE(reason);
    // The check asks the server for Eric's shifts of that Wednesday; the banner stays away once it answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reason->overlapCheck().isBusy(); }, 20000));
    EXPECT_EQ(reason->overlapText().toStdString(), "") << "shifts that only touch were reported as overlapping";
    EXPECT_FALSE(item(u"overlapBanner"_s)->isVisible());
    picture(u"swap-touching"_s);
    coordinator()->dismissModal();
}

// What a dropped connection reads as.
constexpr std::string_view unreachable = "The server could not be reached. Check your connection and try again.";

// The server fails a pull to refresh: the weeks the list had stay on screen, and a banner says why in words
// the user reads, not a socket's.
TEST_P(DayDetailsRoad, ASwapRequestsBackReturnsToItsCandidatesAndTheirCancelEndsTheFlow)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(11, 1)), CardKind::Regular);
    ASSERT_TRUE(model);
    ASSERT_TRUE(openSwapFlow());
    QObject *candidates = item(u"swapShiftView"_s)->property("viewModel").value<QObject *>();
    ASSERT_TRUE(shows(u"swapCandidate0"_s, 20000));
    tap(u"swapCandidate0"_s);
    ASSERT_TRUE(shows(u"swapShiftReasonView"_s));

    tap(u"swapReasonBack"_s);
    ASSERT_TRUE(shows(u"swapShiftView"_s, 10000)) << "Back leaves the request for the candidates, not the flow";
    EXPECT_EQ(item(u"swapShiftView"_s)->property("viewModel").value<QObject *>(), candidates)
        << "the candidates as they were loaded";
    ASSERT_TRUE(shows(u"swapCandidate0"_s, 10000));
    tap(u"swapCandidate0"_s);
    ASSERT_TRUE(shows(u"swapShiftReasonView"_s)) << "a candidate chosen again opens the request again";
    tap(u"swapReasonBack"_s);
    ASSERT_TRUE(shows(u"swapShiftView"_s, 10000));
    tap(u"swapCancel"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 10000))
        << "the candidates' Cancel closes the flow";
}

TEST_P(DayDetailsRoad, AFailedPullToRefreshKeepsTheLoadedWeeksUnderABanner)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    auto [list, weeks] = weekList();
    ASSERT_TRUE(list && weeks);
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !weeks->isLoading() && !weeks->weekModels().front().isNotLoaded; }, 30000));
    QTest::qWait(500); // the banners above the list come in and move it

    // The server is gone: every connection for the week's shifts drops before an answer.
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [](const testserver::Request &, testserver::Responder r) {
            if (auto *socket = qobject_cast<QTcpSocket *>(r.context()))
                socket->abort();
        },
        testserver::TestServer::Access::Protected);
    test::pullDown(window, list);

    ASSERT_TRUE(shows(u"myScheduleRefreshError"_s)) << "the weeks went for a full-page error";
    EXPECT_FALSE(weeks->isErrorViewShown());
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    const QString said = item(u"myScheduleRefreshErrorText"_s)->property("text").toString();
    EXPECT_EQ(said.toStdString(), unreachable);
    picture(u"refresh-failed"_s);
    tap(u"myScheduleRefreshErrorOk"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"myScheduleRefreshError"_s); }, 5000));
}

// The server drops the day's load: the error alert says in words why the rest is missing, and My Shift still
// shows the shift the user tapped, as the list showed it.
TEST_P(DayDetailsRoad, ADayWhoseLoadFailsSaysWhyAndStillShowsItsShift)
{
    // A fresh install: the day's facts are in no cache an earlier walk of this process filled, so its load asks.
    app.stop();
    ASSERT_TRUE(app.start(server, u"road-dayfails-"_s + layout(), GetParam().idiom));
    ASSERT_TRUE(app.loaded());
    graph = app.graph();
    window = app.window();
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &, testserver::Responder r) {
            if (auto *socket = qobject_cast<QTcpSocket *>(r.context()))
                socket->abort();
        },
        testserver::TestServer::Access::Protected);
    const qint64 shiftId = roadShift(11, 1);
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(shiftId), CardKind::Regular, Load::fails);
    ASSERT_TRUE(model);
    // The reason in words, in the kit's error alert over the screen; OK leaves the day.
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString().toStdString(), unreachable);
    picture(u"load-failed-alert"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shows(u"alertTitle"_s, 0); }, 30000));
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(model->cards().front()->kind(), CardKind::Regular);
    EXPECT_FALSE(model->cards().front()->timeInterval().isEmpty());
    EXPECT_EQ(model->cards().front()->jobName(), u"Cashier"_s) << "the row's job, as the list showed it";
    picture(u"load-failed"_s);
}

// Nobody is off that day: the Not Working list says the whole team is in, in the words the store's app uses.
TEST_P(DayDetailsRoad, ADayNobodyIsOffSaysTheWholeTeamIsIn)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(11, 1)), CardKind::Regular);
    ASSERT_TRUE(model);
    MyScheduleEveryoneElseTabsViewModel *coworkers = openCoworkers();
    ASSERT_TRUE(coworkers);
    // Working first; a tap on Not Working shows who is off.
    ASSERT_TRUE(shows(u"dayDetailsWorking0"_s));
    tap(u"segment_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coworkers->isEmptyViewShown(); }, 5000));
    ASSERT_TRUE(shows(u"dayDetailsNotWorkingEmpty"_s));
    EXPECT_EQ(item(u"dayDetailsNotWorkingEmpty"_s)->property("text").toString(),
        u"All hands on deck!\nThe entire team is in."_s);
    EXPECT_FALSE(item(u"dayDetailsEveryoneElseError"_s)->isVisible());
    picture(u"everyoneelse-allhands"_s);
}

// The coworkers of a day Eric works, from his shift: named "Everyone else" on a phone, with the way back to
// his shift on both; each tab keeps the row it unfolded through a switch to the other and back.
TEST_P(DayDetailsRoad, CoworkersFromAShiftKeepEachTabsUnfoldedRowAndLeadBackToIt)
{
    signInAndOpenMySchedule();
    ASSERT_FALSE(HasFatalFailure());
    auto *model = openFromList(1, u" shiftCard %1"_s.arg(roadShift(11, 1)), CardKind::Regular);
    ASSERT_TRUE(model);
    MyScheduleEveryoneElseTabsViewModel *coworkers = openCoworkers();
    ASSERT_TRUE(coworkers);
    EXPECT_EQ(coworkers->dayStatus(), MyScheduleEveryoneElseTabsViewModel::DayStatus::Scheduled);
    ASSERT_TRUE(shows(u"everyoneElseBack"_s));
    EXPECT_EQ(item(u"everyoneElseBack"_s)->property("text").toString(), u"My Shift"_s);
    if (isPad())
        EXPECT_FALSE(item(u"everyoneElseHeader"_s)->isVisible()) << "the way back, and no day header";
    else
        EXPECT_EQ(item(u"everyoneElseTitle"_s)->property("text").toString(), u"Everyone else"_s);

    MyScheduleEveryoneElseViewModel *tab = coworkers->lists();
    ASSERT_TRUE(shows(u"dayDetailsWorkingChevron0"_s));
    tap(u"dayDetailsWorkingChevron0"_s);
    ASSERT_TRUE(shows(u"dayDetailsWorkingActions0"_s));
    const auto working = tab->working()->expandedId();
    ASSERT_TRUE(working);

    tap(u"segment_1"_s);
    ASSERT_TRUE(shows(u"dayDetailsNotWorkingChevron0"_s)) << "nobody off, or nobody to reach";
    EXPECT_FALSE(item(u"dayDetailsNotWorkingActions0"_s)->isVisible());
    tap(u"dayDetailsNotWorkingChevron0"_s);
    ASSERT_TRUE(shows(u"dayDetailsNotWorkingActions0"_s));
    picture(u"everyoneelse-notworking-unfolded"_s);
    tap(u"segment_0"_s);
    ASSERT_TRUE(shows(u"dayDetailsWorkingActions0"_s)) << "the Working tab lost its unfolded row";
    EXPECT_EQ(tab->working()->expandedId(), working);
    EXPECT_TRUE(tab->notWorking()->expandedId());

    tap(u"everyoneElseBack"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownCoworkers(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownDetails() == model; }, 20000)) << "back to Eric's shift";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DayDetailsRoad, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
