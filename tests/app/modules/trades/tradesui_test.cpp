// The trade screens offscreen, phone and tablet: each flow walked from its screen to its confirmation
// and the request, with pictures in the test build's screenshots/trades/.

#include "tradestestsupport.h"

#include "kvkit/uicomponents/quickscene.h"

#include "trades/tradeflowfactory.h"

#include "mobilecore/util/userdefaults.h"
#include "models/shift.h"
#include "myschedule/shifttradeservice.h"

#include "testserver/handlers.h"
#include "testserver/responder.h"

#include <QColor>
#include <QJsonArray>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <functional>

// A static QML plugin is linked in when something refers to it. These two lines are that
// reference; without them the pages' imports would find no types.
Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TradesPlugin)

namespace kv::test {
namespace {

// One screen to run on. The name ends up in the test names and in the picture files, so it must
// suit both.
struct Device {
    const char *name;
    QSize size;
};

// Shows one flow's page at a time in a real window, with the flow's model handed to QML by name.
// The page uses the model and the engine, so the window has to go before either; the destructor
// and the order of the members see to that.
class TradesScreens : public TradesFixture, public testing::WithParamInterface<Device> {
protected:
    TradesScreens()
    {
        auth->clientPermissions.insert(10);
        auth->employeePermissions.insert(152); // end times shown
        // Direct release has to be on for the onboarding sheet: the onboarding test takes these
        // settings away at its end and then gets no sheet.
        auth->storeSettings
            = ClientSettingsDTO(std::map<QString, QString>{{u"enable_direct_shift_release"_qs, u"true"_qs}});
        // The QML modules are built into the resources under this path. It is set here, before
        // show() loads a page that imports them.
        m_engine.addImportPath(u"qrc:/qt/qml"_qs);
    }

    ~TradesScreens() override
    {
        // The body runs before the members are destroyed, so the window closes while the engine
        // and the flows still exist. There may be no window, if a test showed none.
        if (m_window)
            closeWindow(m_window);
    }

    // Every call makes a new factory and a new ShiftTradeService, but session, requests, store and
    // analytics are the fixture's own. What flows of several factories do therefore ends up in the
    // same records. No overlap check is given; the test that needs one builds its own
    // dependencies.
    [[nodiscard]] TradeFlowFactory factory() const
    {
        return TradeFlowFactory(
            {auth, requests, store, std::make_shared<ShiftTradeService>(harness.network, harness.session), analytics});
    }

    /** Shows `flow`'s page over the whole window with its model. */
    void show(const TradeFlowFactory::Flow &flow)
    {
        // Must come before the window is loaded, because the page binds `viewModel: flowModel` as
        // it is created. The context does not own the model, so the caller has to hold the flow,
        // which is what keep() is for.
        m_engine.rootContext()->setContextProperty(u"flowModel"_qs, flow.model.get());
        // Drops the four characters of ".qml": a page file "Page.qml" is written into the window's
        // source as the type `Page`.
        const QString file = flow.page.fileName().chopped(4);
        m_window = loadWindow(m_engine, "Kelvaro.Trades", GetParam().size,
            "color: \"white\"\n" + file.toUtf8() + " { anchors.fill: parent; viewModel: flowModel }");
        // A failed ASSERT in a helper like this one leaves the helper and not the test, which goes
        // on with its next line.
        ASSERT_TRUE(m_window);
    }

    // Null when the window has no such item. Tests use that to wait for rows to be created and to
    // check that old ones are gone.
    QQuickItem *find(const QString &name) const { return findItem(m_window.get(), name); }
    /** Whether the item named `name` is there and shown. */
    bool isShown(const QString &name) const
    {
        const QQuickItem *item = find(name);
        // isVisible() takes the parents into account, so an item inside a hidden page counts as
        // not shown.
        return item && item->isVisible();
    }

    void tapOn(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_TRUE(item) << name.toStdString();
        // The item may exist before its page is up. The wait runs the event loop, by default for
        // up to five seconds, so that the tap lands on something shown.
        ASSERT_TRUE(QTest::qWaitFor([item] { return item->isVisible(); })) << name.toStdString();
        tap(m_window.get(), item);
    }

    void screenshot(const QString &name)
    {
        // Without KV_BINARY_DIR in the environment the pictures go below the current directory.
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/trades"_qs);
        QDir().mkpath(folder);
        // Lets pending changes reach the screen before the grab. An animation that takes longer
        // than 50 ms is caught on its way.
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The device's name is part of the file name, as in "pickup-phone.png", so the phone and
        // tablet runs do not overwrite each other.
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png")));
    }

    /** Waits for the confirmation alert, pictures it and presses its button titled `button`. */
    void confirmWith(TradeFlowModel &model, const QString &picture, const QString &button)
    {
        ASSERT_TRUE(QTest::qWaitFor([&model] { return model.alerts()->isVisible(); }));
        screenshot(picture);
        // The alert's buttons are named by position: a title found at index 1 is tapped as
        // "alertButton_1". A title that is missing gives -1, which the next line reports together
        // with the titles there are.
        const qsizetype index = model.alerts()->buttonTitles().indexOf(button);
        ASSERT_GE(index, 0) << model.alerts()->buttonTitles().join(u',').toStdString();
        tapOn(u"alertButton_"_qs + QString::number(index));
    }

    /** The time in the middle of a wheel, where the chosen one shows; empty when none sits there. */
    static QString wheelMiddle(QQuickItem *wheel)
    {
        const QPointF middle(wheel->width() / 2, wheel->height() / 2);
        // The lines are the kit's turning wheel's, which fills the time wheel under its name.
        const QQuickItem *turn = findItem(wheel, wheel->objectName() + u"Turn"_qs);
        // Empty text equals no time a test waits for, so turnWheel() keeps waiting until its
        // limit.
        if (!turn)
            return {};
        // Half a line is the tolerance for "in the middle": a wheel 200 high with 5 visible lines
        // has lines of 40, so a text counts when its centre is less than 20 away. The minimum of 1
        // avoids dividing by zero when the property is absent or 0.
        const qreal rowHeight = turn->height() / qMax(1, turn->property("visibleItemCount").toInt());
        QString found;
        // A std::function, because the visit has to call itself by name.
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                // Asked by class name, since the C++ type of a QML Text is private to Qt Quick.
                if (child->isVisible() && child->inherits("QQuickText")) {
                    // Positions are relative to the parent, so the centre is mapped to the wheel
                    // before comparing. That also counts how far the lines have been turned.
                    const QPointF centre = child->mapToItem(wheel, QPointF(child->width() / 2, child->height() / 2));
                    if (std::abs(centre.y() - middle.y()) < rowHeight / 2)
                        found = child->property("text").toString();
                }
                visit(child);
            }
        };
        visit(wheel);
        return found;
    }

    /** Turns `wheel` to `row` and waits until that row shows in its middle. */
    static void turnWheel(QQuickItem *wheel, int row, const QString &time)
    {
        // Sets the row directly, without a drag. The index changes at once but the lines may still
        // be moving, hence the wait for the text in the middle.
        wheel->setProperty("currentIndex", row);
        EXPECT_TRUE(QTest::qWaitFor([wheel, &time] { return wheelMiddle(wheel) == time; }))
            << wheelMiddle(wheel).toStdString();
    }

    /** Keeps a flow until the test's window has gone. */
    TradeFlowFactory::Flow &keep(TradeFlowFactory::Flow flow)
    {
        // Held by pointer, so the reference returned here stays good when a test keeps a second
        // flow and the vector grows.
        m_flows.push_back(std::make_unique<TradeFlowFactory::Flow>(std::move(flow)));
        return *m_flows.back();
    }

    // Members are destroyed from the last to the first: window, engine, then flows. Moving the
    // flows below the window would destroy the models while a page is still bound to them.
    std::vector<std::unique_ptr<TradeFlowFactory::Flow>> m_flows;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_P(TradesScreens, ReleaseNewDesignFromTheShiftToTheConfirmedPartialRelease)
{
    // The final `true` asks for the new design; the classic test passes false to the same call.
    auto &flow
        = keep(factory().releaseFlow({annsShift(), u"Lunch"_qs, u"Floor"_qs, u"9:00 AM - 5:00 PM"_qs, nullptr}, true));
    auto &model = static_cast<MyScheduleReleaseShiftViewModel &>(*flow.model);
    show(flow);
    screenshot(u"release-new"_qs);

    tapOn(u"entireShiftSwitch"_qs);
    ASSERT_EQ(model.selectedMode(), MyScheduleReleaseShiftViewModel::Mode::Partial);
    tapOn(u"releaseFromRow"_qs);
    QQuickItem *wheel = find(u"releaseBoundWheel"_qs);
    ASSERT_TRUE(wheel);
    // Row 4 is four hours after the 9:00 AM start, so 1:00 PM.
    turnWheel(wheel, 4, u"1:00 PM"_qs);
    EXPECT_EQ(model.partialStartDateString(), u"1:00 PM");
    // The kit's wheel turns a line at a time by the keyboard, each line a choice.
    QQuickItem *keys = find(u"releaseBoundWheelTurn"_qs);
    ASSERT_TRUE(keys);
    keys->forceActiveFocus();
    // The key goes to whatever has the focus, so the wheel had to take it first. The wait wants
    // both a new time in the model and that same time in the wheel's middle, which catches one
    // following without the other.
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return model.partialStartDateString() != u"1:00 PM" && wheelMiddle(wheel) == model.partialStartDateString();
    })) << model.partialStartDateString().toStdString();
    // Back to 1:00 PM, which the reopened wheel and the request's offset below rely on.
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.partialStartDateString() == u"1:00 PM"; }))
        << model.partialStartDateString().toStdString();
    screenshot(u"release-new-partial"_qs);
    // Closed and opened again, the wheel still shows the chosen time.
    tapOn(u"releaseFromRow"_qs);
    // The first tap closes the wheel and this one opens it.
    tapOn(u"releaseFromRow"_qs);
    EXPECT_TRUE(QTest::qWaitFor([wheel] { return wheel->isVisible() && wheelMiddle(wheel) == u"1:00 PM"; }))
        << wheelMiddle(wheel).toStdString();

    tapOn(u"releaseShiftButton"_qs);
    confirmWith(model, u"release-new-confirm"_qs, u"Confirm"_qs);
    // Two waits: the request must have reached the server, and then settle() waits for the model
    // to have its answer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    // From 1:00 PM to the shift's end at 5:00 PM is 4 hours, 240 minutes, which the path carries
    // as -240.
    EXPECT_EQ(tradeRequests().front().path, u"/kv/rest/shifts/5001/release/-240");
}

TEST_P(TradesScreens, ReleaseNewDesignBringsTheOpenedWheelIntoView)
{
    // The two wheels are tried on fresh pages, so that one being open cannot move the other. The
    // bound's name is part of the item names: "From" gives "releaseFromRow" and
    // "releaseFromWheel".
    for (const QString &bound : {u"From"_qs, u"To"_qs}) {
        // The earlier flow stays in m_flows after its window is closed, so its model outlives its
        // page here too.
        if (m_window)
            closeWindow(m_window);
        show(keep(
            factory().releaseFlow({annsShift(), u"Lunch"_qs, u"Floor"_qs, u"9:00 AM - 5:00 PM"_qs, nullptr}, true)));
        // A window too short for the whole form, as a phone on its side.
        m_window->resize(GetParam().size.width(), 560);
        tapOn(u"entireShiftSwitch"_qs);
        QQuickItem *form = find(u"releaseForm"_qs);
        ASSERT_TRUE(form);
        tapOn(u"release"_qs + bound + u"Row"_qs);
        QQuickItem *wheel = find(u"release"_qs + bound + u"Wheel"_qs);
        ASSERT_TRUE(wheel);
        // In the form's own coordinates the whole wheel must lie between 0 and the form's height.
        // In a form 400 high, a wheel of 200 fits when its top is between 0 and 200.
        const auto inView = [&] {
            const qreal top = wheel->mapToItem(form, QPointF(0, 0)).y();
            return wheel->isVisible() && top >= 0 && top + wheel->height() <= form->height();
        };
        // The position is asked for again on each try, as the form needs time to bring the wheel
        // up.
        EXPECT_TRUE(QTest::qWaitFor(inView, 3000))
            << bound.toStdString() << " wheel at " << wheel->mapToItem(form, QPointF(0, 0)).y() << " of "
            << form->height();
        screenshot(u"release-new-wheel-in-view-"_qs + bound);
    }
}

TEST_P(TradesScreens, ReleaseClassicWithAnOtherReason)
{
    auto &flow
        = keep(factory().releaseFlow({annsShift(), u"Lunch"_qs, u"Floor"_qs, u"9:00 AM - 5:00 PM"_qs, nullptr}, false));
    auto &model = static_cast<MyScheduleReleaseShiftViewModel &>(*flow.model);
    show(flow);
    screenshot(u"release-classic"_qs);
    QQuickItem *chevron = find(u"classicReleaseReasonChevron"_qs);
    ASSERT_TRUE(chevron) << "the reason row leads on with the forward chevron";
    EXPECT_FALSE(chevron->property("source").toString().isEmpty());
    EXPECT_EQ(QSizeF(chevron->width(), chevron->height()), QSizeF(8, 13));

    tapOn(u"classicReleaseReasonRow"_qs);
    // Reason 5 is "Other", the one that opens the comment field.
    tapOn(u"classicReason5"_qs);
    QQuickItem *comment = find(u"classicReleaseCommentField"_qs);
    ASSERT_TRUE(comment);
    // Done saves a comment of up to 128 characters, an empty one too; a longer one is kept on the page
    // as typed but cannot be saved.
    QQuickItem *done = find(u"classicReleaseConfirm"_qs);
    EXPECT_TRUE(done->isEnabled()) << "an empty comment";
    // Written to the property and not typed, so 129 characters arrive in one go and the next
    // checks show whether the page cuts them or only holds Done back.
    comment->setProperty("text", QString(129, u'x'));
    EXPECT_FALSE(done->isEnabled()) << "129 characters";
    EXPECT_EQ(comment->property("text").toString().size(), 129) << "the page does not cut the text";
    comment->setProperty("text", QString(128, u'x'));
    EXPECT_TRUE(done->isEnabled()) << "128 characters";
    comment->setProperty("text", u"Moving house"_qs);
    screenshot(u"release-classic-reason"_qs);
    // This name is used on two pages. Here it saves the reason into the model; the tap on the same
    // name below starts the release itself.
    tapOn(u"classicReleaseConfirm"_qs);
    EXPECT_EQ(model.reason(), MyScheduleReleaseShiftViewModel::Reason::Other);
    EXPECT_EQ(model.otherReasonText(), u"Moving house");

    tapOn(u"classicReleaseConfirm"_qs);
    confirmWith(model, u"release-classic-confirm"_qs, u"Ok"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    // The typed words go to the server as the reason, in place of the word "Other".
    EXPECT_EQ(bodyReason(tradeRequests().front()), u"Moving house");
}

TEST_P(TradesScreens, PickupWithItsReason)
{
    // Ann works 9 to 5 that day on the server's schedule: the banner warns.
    auth->user = 77;
    // Like factory(), but with null where that passes the ShiftTradeService, which this pick-up
    // goes without, and with the overlap check added on the next line.
    TradeFlowFactory::Dependencies deps{auth, requests, store, nullptr, analytics};
    deps.overlaps = overlapsService();
    auto &flow = keep(TradeFlowFactory(deps).pickupFlow(
        scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), u"House Shift"_qs, true));
    auto &model = static_cast<MySchedulePickupViewModel &>(*flow.model);
    show(flow);
    // The banner's text comes from a read of the day's schedule, so it must not be looked at
    // before that has ended.
    settleOverlap(model);
    QQuickItem *banner = find(u"overlapBannerTitle"_qs);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    // The picked shift runs 240 minutes from 10:00 AM, to 2:00 PM, and lies wholly within Ann's
    // 9:00 AM to 5:00 PM. The overlap is therefore the whole of it.
    EXPECT_EQ(banner->property("text").toString(), u"This shift overlaps from 10:00 AM to 2:00 PM");
    // The coloured box is two parents above the title. Another item between them in the page's
    // layout would make this read the wrong one.
    EXPECT_EQ(banner->parentItem()->parentItem()->property("color").value<QColor>(), QColor(47, 109, 139))
        << "the overlap banner's one look, white on blue";
    screenshot(u"pickup"_qs);
    QQuickItem *done = find(u"pickupDone"_qs);
    ASSERT_TRUE(done);
    // No reason has been entered yet, so the tap must have no effect.
    tap(m_window.get(), done);
    EXPECT_TRUE(tradeRequests().isEmpty()) << "\"Done\" waits for a reason";

    find(u"pickupReasonField"_qs)->setProperty("text", u"I can cover it"_qs);
    screenshot(u"pickup-typed"_qs);
    tapOn(u"pickupDone"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    EXPECT_EQ(bodyReason(tradeRequests().front()), u"I can cover it");
    // Compares the whole record, so a second event, such as one logged on sending, would fail
    // here.
    EXPECT_EQ(analytics->events, (std::vector<RecordingAnalytics::Event>{{AnalyticsEvent::selectedOpenHouseShift, {}}}))
        << "an open house shift is counted once, when its pick-up opens";
}

TEST_P(TradesScreens, PickupReasonTakesTheKeyboardAndTheClassicOneHasNoPlaceholder)
{
    // What is compared between the two designs. The values are copied out, because the first
    // window is closed before the second is shown.
    struct Look {
        QString title;
        QString placeholder;
        QColor text;
    };
    const auto look = [this](bool isNewDesign) {
        if (m_window)
            closeWindow(m_window);
        show(keep(factory().pickupFlow(
            scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), u"House Shift"_qs, isNewDesign)));
        QQuickItem *field = find(u"pickupReasonField"_qs);
        // An EXPECT, as an ASSERT cannot be used in a function that returns a value. The lambda
        // therefore goes on when the field is missing, and the lines below check for null.
        EXPECT_TRUE(field && QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 3000))
            << "the keyboard opens with the screen";
        return Look{find(u"sheetNavigationTitle"_qs)->property("text").toString(),
            field ? field->property("placeholderText").toString() : QString(),
            field ? field->property("color").value<QColor>() : QColor()};
    };
    const Look classic = look(false);
    EXPECT_EQ(classic.title, u"Pickup Shift Reason"_qs);
    EXPECT_TRUE(classic.placeholder.isEmpty());
    const Look newDesign = look(true);
    EXPECT_EQ(newDesign.title, u"Pick up Shift"_qs);
    EXPECT_EQ(newDesign.placeholder, u"Please enter a pick up reason"_qs);
    // The exact colours are left to the theme; what matters is that the two designs differ.
    EXPECT_NE(classic.text, newDesign.text) << "the classic screen draws the typed reason in the secondary colour";
}

TEST_P(TradesScreens, SwapFromTheCandidatesToTheConfirmedRequest)
{
    // The map gives the coworkers' names by employee id: 83 is Rita.
    auto &candidates = keep(factory().swapFlow(annsShift(), {{83, u"Rita Ranges"_qs}}));
    auto &list = static_cast<MyScheduleSwapWithViewModel &>(*candidates.model);
    show(candidates);
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isDataFetched(); }));
    // The model having its data does not mean the view has made its rows yet, so the row is waited
    // for as well.
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(u"swapCandidate0"_qs) != nullptr; }));
    screenshot(u"swap-candidates"_qs);
    ShiftDTOPtr chosen;
    QObject::connect(
        &list, &MyScheduleSwapWithViewModel::candidateChosen, [&chosen](const ShiftDTOPtr &s) { chosen = s; });
    tapOn(u"swapCandidate0"_qs);
    // Checked without a wait: the tap is expected to emit candidateChosen before tapOn() returns.
    ASSERT_TRUE(chosen);
    // Closed before the reason page is shown, as the fixture has one window. The chosen shift is
    // held by its own pointer and stays.
    closeWindow(m_window);

    auto &reason = keep(factory().swapReasonFlow(annsShift(), chosen, u"Rita Ranges"_qs, true));
    auto &model = static_cast<MyScheduleSwapWithReasonViewModel &>(*reason.model);
    show(reason);
    // Set on the model directly; choosing a reason by taps is covered by the classic test.
    model.setSelectedReason(MyScheduleSwapWithReasonViewModel::Reason::Other);
    model.keepOtherReason(u"Family wedding"_qs);
    screenshot(u"swap-reason"_qs);
    tapOn(u"swapShiftsButton"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&model] { return model.alerts()->isVisible(); }));
    EXPECT_EQ(model.alerts()->title(), u"Action Confirmation"_qs);
    EXPECT_EQ(model.alerts()->message(),
        u"The other person will need to accept this swap and a manager will need to approve it before you are no "
        "longer responsible for this shift."_qs);
    confirmWith(model, u"swap-confirm"_qs, u"Confirm"_qs);
    // Looks through all requests for the swap. Reading the candidates may already have put others
    // on the list, so "not empty" would not prove that the swap was sent.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        for (const auto &r : tradeRequests())
            if (r.path.endsWith(u"/swap"))
                return true;
        return false;
    }));
    settle(model);
    // An accepted swap posts exactly one action to the schedule store.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_P(TradesScreens, SwapClassicFromTheCandidatesToATypedReason)
{
    // The last argument names the store's day parts and has just id 1, "Morning". The bar's title
    // takes its word from there.
    auto &candidates
        = keep(factory().swapFlow(annsShift(), {{83, u"Rita Ranges"_qs}}, false, {}, {{1, u"Morning"_qs}}));
    auto &list = static_cast<MyScheduleSwapWithViewModel &>(*candidates.model);
    show(candidates);
    // The load's spinner is up while the candidates come.
    QQuickItem *spinner = find(u"classicSwapCandidatesSpinner"_qs);
    ASSERT_TRUE(spinner);
    // Starts from the state right now, and the handler below adds any later showing, so a spinner
    // that has come and gone by the time the data is there is still noticed.
    bool spun = list.isBusy() && spinner->isVisible();
    QObject::connect(
        spinner, &QQuickItem::visibleChanged, spinner, [&spun, spinner] { spun = spun || spinner->isVisible(); });
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isDataFetched(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(u"classicSwapCandidate0"_qs) != nullptr; }));
    EXPECT_TRUE(spun);
    EXPECT_FALSE(spinner->isVisible());
    // The handler writes to `spun` through a reference. With it removed, later changes, such as
    // the window closing, no longer touch that variable.
    QObject::disconnect(spinner, &QQuickItem::visibleChanged, spinner, nullptr);
    // The bar names the shift's day and day part; the own row's square its day part.
    EXPECT_EQ(find(u"sheetNavigationTitle"_qs)->property("text").toString(), u"Mon, Mar 9 - Morning"_qs);
    QQuickItem *badge = find(u"classicSwapMyShiftDayPart"_qs);
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(find(u"classicSwapCandidate1DayPart"_qs)->isVisible()) << "blank, for a day part the store lacks";
    EXPECT_TRUE(isShown(u"classicSwapMyShiftBottomDivider"_qs)) << "the user's shift closes with its divider";
    EXPECT_TRUE(isShown(u"classicSwapCandidate0BottomDivider"_qs));
    screenshot(u"swap-classic-candidates"_qs);
    ShiftDTOPtr chosen;
    QObject::connect(
        &list, &MyScheduleSwapWithViewModel::candidateChosen, [&chosen](const ShiftDTOPtr &s) { chosen = s; });
    tapOn(u"classicSwapMyShift"_qs);
    EXPECT_FALSE(chosen) << "the own shift opens nothing";
    tapOn(u"classicSwapCandidate0"_qs);
    ASSERT_TRUE(chosen);
    // The same object and not just an equal one: row 0 on the page is the first entry of
    // possibleSwaps().
    EXPECT_EQ(chosen, list.possibleSwaps().front());
    closeWindow(m_window);

    using Reason = MyScheduleSwapWithReasonViewModel::Reason;
    auto &reason
        = keep(factory().swapReasonFlow(annsShift(), chosen, u"Rita Ranges"_qs, false, u"Morning"_qs, u"Evening"_qs));
    // The page's reasons are chosen by taps here, and the model is read to see what each tap did.
    auto &model = static_cast<MyScheduleSwapWithReasonViewModel &>(*reason.model);
    show(reason);
    // Both rows show their day part's square; the user's own is named "My Shift".
    for (const QString &row : {u"classicSwapReasonMyShift"_qs, u"classicSwapReasonTheirShift"_qs})
        EXPECT_TRUE(find(row + u"DayPart"_qs)->isVisible()) << row.toStdString();
    screenshot(u"swap-classic-reason"_qs);
    tapOn(u"classicSwapReason1"_qs);
    // Leaves a ticked reason behind, which backing out of "Other" has to restore further down.
    EXPECT_EQ(model.selectedReason(), Reason::Sick);
    // "Other" opens the typed reason; leaving it brings the ticked reason back.
    tapOn(u"classicSwapReason5"_qs);
    EXPECT_TRUE(find(u"classicSwapReasonDone"_qs)->isEnabled()) << "a typed reason goes as typed, an empty one too";
    tapOn(u"classicSwapReasonBack"_qs);
    EXPECT_EQ(model.selectedReason(), Reason::Sick);
    tapOn(u"classicSwapReason5"_qs);
    // The field is filled after "Other" was opened a second time, since leaving it the first time
    // put "Sick" back.
    find(u"classicSwapOtherReasonField"_qs)->setProperty("text", u"Family wedding"_qs);
    screenshot(u"swap-classic-other-reason"_qs);
    tapOn(u"classicSwapReasonDone"_qs);
    // The classic alert is titled by what the user has done.
    ASSERT_TRUE(QTest::qWaitFor([&model] { return model.alerts()->isVisible(); }));
    EXPECT_EQ(model.alerts()->title(),
        u"You have initiated a shift swap. The other person will need to accept this swap and a manager will need to "
        "approve it before you are no longer responsible for this shift."_qs);
    confirmWith(model, u"swap-classic-confirm"_qs, u"Ok"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        for (const auto &r : tradeRequests())
            if (r.path.endsWith(u"/swap"))
                return true;
        return false;
    }));
    settle(model);
    // A swap carries its reason in the query and not in the body, so bodyReason() would not find
    // it. The swap is the last request of the test, hence back().
    EXPECT_EQ(tradeRequests().back().queryValue(u"reason"), u"Family wedding"_qs);
    EXPECT_EQ(sent.size(), 1u);
}

/** The older release modal of Ann's 9:00 AM to 5:00 PM shift. */
older::Shift annsOlderShift()
{
    // This model keeps id and times as text, with hours on the 12-hour clock. The values must
    // describe the same shift as annsShift(), 5001 from 9:00 AM to 5:00 PM on 9 March 2026, for
    // the ids and offsets expected below to hold.
    older::Shift shift;
    shift.shiftId = u"5001"_qs;
    shift.partId = u"2"_qs;
    shift.year = 2026;
    shift.month = 3;
    shift.day = 9;
    shift.startHour = u"9"_qs;
    shift.startMinute = u"00"_qs;
    shift.startAmpm = u"am"_qs;
    shift.endHour = u"5"_qs;
    shift.endMinute = u"00"_qs;
    shift.endAmpm = u"pm"_qs;
    shift.jobJob = u"Cook"_qs;
    return shift;
}

TEST_P(TradesScreens, OlderReleaseModalToACoworker)
{
    // generateReleaseVM() turns the older shift into the modal's release data. It takes the zone
    // because the shift's own fields hold a plain date and clock time.
    auto &modal = keep(factory().releaseModal(generateReleaseVM(annsOlderShift(), u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    screenshot(u"release-modal"_qs);

    // "Release to" opens the coworker picker over the modal; going back hands the choice to the release.
    tapOn(u"releaseToRow"_qs);
    // The picker's model is fetched after this check, and it is tested for null before use.
    ASSERT_TRUE(helper.isCoworkerPickerOpen());
    ReleaseSelectEmployeeViewModel *choose = helper.coworkerPicker();
    ASSERT_TRUE(choose);
    // Placed below "Anyone" and Omar once the column has laid the loaded rows out.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QQuickItem *row = find(u"selectEmployee1"_qs);
        // A new row sits at 0 until the column is laid out. Tapped then, another row at the top
        // could get the tap.
        return row && row->isVisible() && row->y() > 0;
    }));
    tapOn(u"selectEmployeeHelp"_qs);
    screenshot(u"release-coworker-help"_qs);
    EXPECT_TRUE(isShown(u"selectEmployeeHelpGrabber"_qs)) << "a sheet dragged down to close";
    {
        // The help card says what each way of releasing means, not why someone may be missing.
        const QQuickItem *help = find(u"selectEmployeeHelpText"_qs);
        ASSERT_TRUE(help);
        QStringList shown;
        // Collects the direct children in their order, so the comparison below also fixes the
        // order of the lines.
        for (const QQuickItem *line : help->childItems())
            shown << line->property("text").toString();
        EXPECT_EQ(shown,
            (QStringList{u"Release to Anyone:"_qs,
                u"The shift goes to the Available Shifts pool for any eligible employee to pick up.\n"_qs,
                u"Release to Specific Employee:"_qs,
                u"The chosen employee receives a notification and must accept the shift. Only available employees "
                "can be selected.\n"_qs,
                u"Manager approval is necessary in both cases."_qs}));
    }
    // A tap above the sheet closes it, and reaches nothing beneath.
    tap(m_window.get(), find(u"releaseSelectEmployeeView"_qs), QPointF(20, 80));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !isShown(u"selectEmployeeHelpText"_qs); }));
    // The record holds nothing but the Help tap: up to here, opening the modal and the picker has
    // logged no event.
    EXPECT_EQ(analytics->events,
        (std::vector<RecordingAnalytics::Event>{{AnalyticsEvent::buttonClicked,
            {{AnalyticsProperty::pageName, u"Select Employee"_qs}, {AnalyticsProperty::buttonName, u"Help"_qs}}}}));
    tapOn(u"selectEmployee1"_qs);
    // Row 1 is Lena Park, id 91, the id expected in the request's body at the end.
    EXPECT_EQ(choose->selectedEmployeeId(), 91);
    screenshot(u"release-coworker-picker"_qs);
    // A term that matches nobody. It is cleared again below, and the choice made before the search
    // must survive both.
    choose->setSearchString(u"zz"_qs);
    screenshot(u"release-coworker-picker-nobody"_qs);
    choose->setSearchString(QString());
    tapOn(u"selectEmployeeBack"_qs);
    EXPECT_FALSE(helper.isCoworkerPickerOpen());
    EXPECT_EQ(helper.releaseToText(), u"Lena Park"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QQuickItem *picker = find(u"releaseSelectEmployeeView"_qs);
        // The page may remove the closed picker or just hide it; either counts as gone.
        return !picker || !picker->isVisible();
    }));
    EXPECT_TRUE(helper.confirmationMessage().contains(u"Lena Park"_qs));

    // Opened again, the picker starts from that choice.
    tapOn(u"releaseToRow"_qs);
    ASSERT_TRUE(helper.isCoworkerPickerOpen());
    // Asks the helper for the picker on every try and does not reuse `choose`, which belongs to
    // the first opening. The row can be marked once the coworkers have been loaded again.
    ASSERT_TRUE(QTest::qWaitFor([&helper] { return helper.coworkerPicker()->selectedRow() == 1; }));
    tapOn(u"selectEmployeeBack"_qs);
    EXPECT_EQ(helper.releaseToText(), u"Lena Park"_qs);

    // Switched on the model; what follows needs the wheel that a partial release shows.
    helper.setPartial(true);
    QQuickItem *wheel = find(u"releaseModalWheel"_qs);
    ASSERT_TRUE(wheel);
    // The expected text is taken from the model's own list of times, so the wheel is checked
    // against what the model offers.
    turnWheel(wheel, 3, helper.lowerBounds().value(3));
    screenshot(u"release-modal-partial"_qs);
    tapOn(u"confirmPartialReleaseModalButton"_qs);
    confirmWith(helper, u"release-modal-confirm"_qs, u"Confirm"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(helper);
    const auto received = tradeRequests().front();
    // The fourth time, index 3, is 12:00 PM. From there to the end at 5:00 PM are 300 minutes.
    EXPECT_EQ(received.path, u"/kv/rest/shifts/5001/release/-300");
    EXPECT_EQ(QJsonDocument::fromJson(received.body).object().value(u"targetEmployeeId"_qs).toInteger(), 91);
}

/** The texts under `item`, in the order they are drawn. */
QStringList textsUnder(const QQuickItem *item)
{
    QStringList out;
    for (const QQuickItem *child : item->childItems()) {
        // Takes hidden texts as well, as visibility is not asked. An item's own text comes before
        // those of its children, and siblings keep their order.
        if (child->inherits("QQuickText"))
            out << child->property("text").toString();
        out << textsUnder(child);
    }
    return out;
}

// While the coworkers load, the list area is empty under the spinner; a failed load drops the spinner for
// the error alert, after which "Anyone" and the panel on who may be missing are still there to choose from.
TEST_P(TradesScreens, CoworkerPickerLoadsUnderItsSpinnerAndFailsToAnAlertOverAnyone)
{
    using testserver::Method;
    using testserver::Responder;
    using testserver::Response;
    const QString path = u"/kv/rest/trade/release/possible-employees"_qs;
    // Keeps the server's reply in the test's hands: the request stays unanswered until send() is
    // called, so the loading state lasts as long as the checks need.
    std::optional<Responder> held;
    harness.server.addAsyncRoute(
        Method::Get, path, [&held](const testserver::Request &, Responder responder) { held = responder; },
        testserver::TestServer::Access::Protected);

    auto &modal = keep(factory().releaseModal(generateReleaseVM(annsOlderShift(), u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    tapOn(u"releaseToRow"_qs);
    // The request has arrived and has no answer yet, so from here on the picker must be busy.
    ASSERT_TRUE(QTest::qWaitFor([&held] { return held.has_value(); }));
    ASSERT_TRUE(helper.coworkerPicker() && helper.coworkerPicker()->isBusy());
    EXPECT_TRUE(isShown(u"selectEmployeeSpinner"_qs));
    EXPECT_FALSE(isShown(u"selectEmployeeSearch"_qs)) << "nothing but the spinner while loading";
    EXPECT_FALSE(isShown(u"selectEmployeeList"_qs));
    screenshot(u"release-coworker-loading"_qs);

    // One coworker is enough, and the row is number 0 because "Anyone" has an item name of its own
    // and is not counted.
    held->send(Response::json(QJsonArray{QJsonObject{{u"id"_qs, 91}, {u"fullName"_qs, u"Lena Park"_qs}}}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(u"selectEmployee0"_qs) != nullptr; }));
    EXPECT_FALSE(isShown(u"selectEmployeeSpinner"_qs));
    EXPECT_TRUE(isShown(u"selectEmployeeSearch"_qs));
    {
        // The panel's picture, its title and its three numbered tips, each number beside its own text.
        const auto *picture = find(u"cannotFindImage"_qs);
        ASSERT_TRUE(picture);
        // Status 1 is Image.Ready in Qt Quick. Size and visibility alone would also hold for a
        // picture that failed to load.
        EXPECT_TRUE(QTest::qWaitFor([picture] { return picture->property("status").toInt() == 1; }))
            << "the picture loads";
        EXPECT_EQ(picture->size(), QSizeF(150, 150));
        // The numbers are texts of their own, so each tip gives two entries: "1. " and then its
        // sentence.
        EXPECT_EQ(textsUnder(find(u"cannotFindText"_qs)),
            (QStringList{u"Can't find who you're looking for?"_qs, u"1. "_qs,
                u"Double-check for typos when searching."_qs, u"2. "_qs,
                u"They might already have a shift or be unavailable for this particular time."_qs, u"3. "_qs,
                u"Consider releasing the shift to \"Anyone\""_qs}));
    }
    tapOn(u"selectEmployeeBack"_qs);
    ASSERT_FALSE(helper.isCoworkerPickerOpen());

    // Registered for the same path, this answers in place of the held route. The next opening
    // loads again and meets the 500.
    harness.server.addRoute(
        Method::Get, path,
        [](const testserver::Request &) { return Response::error(500, u"DOWN"_qs, u"Try later"_qs); },
        testserver::TestServer::Access::Protected);
    tapOn(u"releaseToRow"_qs);
    // Fetched anew after reopening, as the earlier picker was closed.
    ReleaseSelectEmployeeViewModel *picker = helper.coworkerPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->alerts()->isVisible(); }));
    EXPECT_FALSE(picker->isBusy());
    EXPECT_FALSE(isShown(u"selectEmployeeSpinner"_qs)) << "the spinner goes with a failed load too";
    screenshot(u"release-coworker-failed"_qs);
    // The alert takes taps once it has come up.
    QTest::qWait(300);
    tapOn(u"alertButton_0"_qs);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->alerts()->isVisible(); }));
    for (const QString &name : {u"selectEmployeeSearch"_qs, u"selectEmployeeAnyone"_qs, u"cannotFindPanel"_qs})
        EXPECT_TRUE(isShown(name)) << name.toStdString();
    // Lena was row 0 in the first opening, so a list carried over would still show her here.
    EXPECT_FALSE(find(u"selectEmployee0"_qs)) << "no coworker is left over from the earlier opening";
}

// The modal waits under the spinner while its release is sent; a refusal takes the spinner away for the
// error alert and leaves the modal as it was, to confirm again.
TEST_P(TradesScreens, ReleaseModalSendsUnderItsSpinner)
{
    using testserver::Responder;
    using testserver::Response;
    std::optional<Responder> held;
    // The placeholders match any shift and offset, so the whole-shift release below is held here
    // whatever its offset.
    harness.server.addAsyncRoute(
        testserver::Method::Post, u"/kv/rest/shifts/{shiftId}/release/{offset}"_qs,
        [&held](const testserver::Request &, Responder responder) { held = responder; },
        testserver::TestServer::Access::Protected);

    auto &modal = keep(factory().releaseModal(generateReleaseVM(annsOlderShift(), u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    EXPECT_FALSE(isShown(u"releaseModalSpinner"_qs));
    EXPECT_TRUE(isShown(u"releaseModalHeaderSeparator"_qs));
    // Despite its name the button also confirms a release of the whole shift: partial was not
    // switched on here, and with no coworker chosen the shift goes to anyone.
    tapOn(u"confirmPartialReleaseModalButton"_qs);
    confirmWith(helper, u"release-modal-confirm-anyone"_qs, u"Confirm"_qs);
    // The server has the request and has not answered, so the spinner must be showing now.
    ASSERT_TRUE(QTest::qWaitFor([&held] { return held.has_value(); }));
    EXPECT_TRUE(isShown(u"releaseModalSpinner"_qs));
    screenshot(u"release-modal-sending"_qs);

    held->send(Response::error(409, u"TAKEN"_qs, u"The shift was already released"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&helper] { return helper.alerts()->isVisible(); }));
    EXPECT_FALSE(isShown(u"releaseModalSpinner"_qs));
    EXPECT_TRUE(sent.empty()) << "a refused release reloads nothing";
    tapOn(u"alertButton_0"_qs);
    // The alert has to be gone before the modal beneath is judged.
    ASSERT_TRUE(QTest::qWaitFor([&helper] { return !helper.alerts()->isVisible(); }));
    EXPECT_TRUE(isShown(u"shiftReleaseModal"_qs));
    // "Personal" is the reason the modal starts with; the refusal must not have reset or changed
    // it.
    EXPECT_EQ(helper.reasonTitle(), u"Personal"_qs);
}

// The reason form of the modal, by taps: the comment opens only for "Other", Done holds back past 256
// characters, the row shows the reason's own name (never the comment), and another reason drops the comment.
TEST_P(TradesScreens, ReleaseModalReasonFormTakesACommentOnlyForOther)
{
    auto &modal = keep(factory().releaseModal(generateReleaseVM(annsOlderShift(), u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    // Looks the row up on each call, because the reason form takes its place in between.
    const auto rowText = [this] { return find(u"releaseReasonRow"_qs)->property("text").toString(); };
    EXPECT_EQ(rowText(), u"Reason, Personal"_qs);
    tapOn(u"releaseReasonRow"_qs);
    EXPECT_FALSE(isShown(u"releaseModalComment"_qs)) << "no comment for a listed reason";
    tapOn(u"releaseModalReason5"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(u"releaseModalComment"_qs); }));
    tapOn(u"releaseModalCommentField"_qs);
    // 256 is the longest comment allowed. An "x" is typed after the 256 "w", so the Backspace
    // below removes just that and leaves exactly `comment`.
    const QString comment(256, u'w');
    for (const QChar c : QString(comment + u'x'))
        QTest::keyClick(m_window.get(), c.toLatin1());
    // The modal's confirm button doubles as the form's Done. Tapped while the form is open it
    // keeps the reason and goes back to the rows; it does not start the release.
    QQuickItem *done = find(u"confirmPartialReleaseModalButton"_qs);
    EXPECT_FALSE(done->isEnabled()) << "257 characters are one too many";
    QTest::keyClick(m_window.get(), Qt::Key_Backspace);
    EXPECT_TRUE(done->isEnabled()) << "256 characters are allowed";
    screenshot(u"release-modal-reason-other"_qs);
    tapOn(u"confirmPartialReleaseModalButton"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(u"releaseReasonRow"_qs); }));
    // For "Other" the stored reason is the comment itself, while the row goes on showing the name.
    EXPECT_EQ(helper.releaseState().reason.reason, comment);
    EXPECT_EQ(rowText(), u"Reason, Other"_qs) << "the row never shows the comment";

    // Opened again it shows the comment under "Other"; "Sick" hides it and is what is kept.
    tapOn(u"releaseReasonRow"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(u"releaseModalComment"_qs); }));
    EXPECT_EQ(find(u"releaseModalCommentField"_qs)->property("text").toString(), comment);
    tapOn(u"releaseModalReason1"_qs);
    EXPECT_FALSE(isShown(u"releaseModalComment"_qs));
    tapOn(u"confirmPartialReleaseModalButton"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(u"releaseReasonRow"_qs); }));
    // The listed reason has replaced the 256 characters, so the old comment cannot be sent with
    // "Sick".
    EXPECT_EQ(helper.releaseState().reason.reason, u"Sick"_qs);
    EXPECT_EQ(rowText(), u"Reason, Sick"_qs);
}

// Typing in the picker's search field narrows the coworkers by any part of their names and hides "Anyone"
// unless its own text holds the term; beginning to edit logs one search.
TEST_P(TradesScreens, CoworkerPickerSearchesAsTyped)
{
    auto &modal = keep(factory().releaseModal(generateReleaseVM(annsOlderShift(), u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    tapOn(u"releaseToRow"_qs);
    ReleaseSelectEmployeeViewModel *picker = helper.coworkerPicker();
    ASSERT_TRUE(picker);
    // The second coworker's row shows that the list is loaded and holds more than one, so the
    // narrowing below has something to remove.
    ASSERT_TRUE(QTest::qWaitFor([this] { return isShown(u"selectEmployee1"_qs); }));
    // Drops whatever opening the picker may have logged, so the comparison at the end sees the
    // search alone.
    analytics->events.clear();
    // "searchBarField" is the name inside the kit's search bar, so it is looked for under this
    // picker's bar and not in the whole window.
    QQuickItem *field = findItem(find(u"selectEmployeeSearch"_qs), u"searchBarField"_qs);
    ASSERT_TRUE(field);
    tap(m_window.get(), field);
    // Typed key by key, unlike the fields filled by setProperty elsewhere, because beginning to
    // edit is what gets logged.
    for (const QChar c : u"park"_qs)
        QTest::keyClick(m_window.get(), c.toLatin1());
    // The lower-case "park" finds "Lena Park": case does not matter, and neither does the place
    // within the name.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return picker->employeeNames() == QStringList{u"Lena Park"_qs}; }))
        << picker->employeeNames().join(u", "_qs).toStdString();
    EXPECT_FALSE(isShown(u"selectEmployeeAnyone"_qs)) << "\"park\" is not in \"Anyone\"";
    EXPECT_TRUE(isShown(u"cannotFindPanel"_qs));
    // Four keys were typed and one event is there, so the search is logged per edit and not per
    // letter.
    EXPECT_EQ(analytics->events,
        (std::vector<RecordingAnalytics::Event>{{AnalyticsEvent::buttonClicked,
            {{AnalyticsProperty::pageName, u"Select Employee"_qs}, {AnalyticsProperty::buttonName, u"Search"_qs}}}}));
}

TEST_P(TradesScreens, DirectReleaseOnboardingShowsOnceAndLogsHowItClosed)
{
    using E = RecordingAnalytics::Event;
    using P = AnalyticsProperty;
    const E viewed{AnalyticsEvent::pageViewed, {{P::popup, u"Choose who takes your shift"_qs}}};
    const E gotIt{
        AnalyticsEvent::buttonClicked, {{P::pageName, u"Shift Release Pop-up"_qs}, {P::buttonName, u"Got it"_qs}}};
    const E swiped{AnalyticsEvent::swipeGesture, {{P::pageName, u"Shift Release Pop-up"_qs}}};
    // The mark that the sheet has been shown is kept in the user defaults, outside the fixture, so
    // it can last from one test to the next. It is therefore removed before and after.
    const QString shownKey = UserDefaults::keyName(UserDefaults::Keys::directShiftReleaseOnboardingShown);

    for (const bool withButton : {true, false}) {
        SCOPED_TRACE(withButton ? "GOT IT" : "swiped away");
        // The first pass leaves the mark set; without this the second pass would get no sheet.
        UserDefaults::standard().remove(shownKey);
        analytics->events.clear();
        // Comes back empty when the sheet is not to be shown, so it is checked before the flow is
        // moved out of it.
        auto sheet = factory().releaseOnboarding();
        ASSERT_TRUE(sheet);
        auto &flow = keep(std::move(*sheet));
        // Counts the model's requests to close, so that a second one shows up as well as a missing
        // one.
        int closes = 0;
        QObject::connect(flow.model.get(), &TradeFlowModel::closeRequested, [&closes] { ++closes; });
        show(flow);
        // The view is logged once the page is up. Waiting for it here keeps it ahead of the
        // closing event in the record.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !analytics->events.empty(); }));
        if (withButton) {
            screenshot(u"release-onboarding"_qs);
            // The lines hang off the picture's lower left corner.
            const QQuickItem *picture = find(u"directReleaseOnboardingPicture"_qs);
            const QQuickItem *lines = find(u"directReleaseOnboardingLines"_qs);
            ASSERT_TRUE(picture && lines);
            EXPECT_TRUE(QTest::qWaitFor([lines] { return lines->property("status").toInt() == 1; }));
            EXPECT_EQ(lines->size(), QSizeF(24, 26));
            // The lines start 18 to the left of the picture and end 20 below it. Being 26 high,
            // they overlap its lowest 6.
            EXPECT_EQ(lines->x(), picture->x() - 18);
            EXPECT_EQ(lines->y() + lines->height(), picture->y() + picture->height() + 20);
            tapOn(u"directReleaseGotIt"_qs);
            // The button alone already asks to close, before the window goes.
            EXPECT_EQ(closes, 1);
        }
        // In the second pass this stands for the swipe and is what brings the request to close.
        // After "Got it" it must add neither a second request nor a swipe event.
        closeWindow(m_window);
        ASSERT_TRUE(QTest::qWaitFor([&closes] { return closes > 0; }));
        EXPECT_EQ(closes, 1) << "the presenter goes on once";
        EXPECT_EQ(analytics->events, (std::vector<E>{viewed, withButton ? gotIt : swiped}));
        EXPECT_FALSE(factory().releaseOnboarding()) << "shown once per installation";
    }

    // With the mark removed, the missing store setting is the one thing left that can hold the
    // sheet back.
    UserDefaults::standard().remove(shownKey);
    auth->storeSettings.reset();
    EXPECT_FALSE(factory().releaseOnboarding()) << "only where the store lets a shift go to a chosen coworker";
    UserDefaults::standard().remove(shownKey);
}

// Runs every screen test twice, upright on the phone's size and lying on the tablet's, and ends
// the test names with the device.
INSTANTIATE_TEST_SUITE_P(Devices, TradesScreens,
    testing::Values(Device{"phone", {390, 844}}, Device{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test
