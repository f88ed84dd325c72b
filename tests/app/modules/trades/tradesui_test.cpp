// The trade screens offscreen, phone and tablet: each flow walked from its screen to its confirmation
// and the request, with pictures in the test build's screenshots/trades/.

#include "tradestestsupport.h"

#include "kvkit/uicomponents/quickscene.h"

#include "trades/tradeflowfactory.h"

#include "mobilecore/util/userdefaults.h"
#include "models/shift.h"
#include "myschedule/shifttradeservice.h"

#include <QColor>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <functional>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TradesPlugin)

namespace kv::test {
namespace {

struct Device {
    const char *name;
    QSize size;
};

class TradesScreens : public TradesFixture, public testing::WithParamInterface<Device> {
protected:
    TradesScreens()
    {
        auth->clientPermissions.insert(10);
        auth->employeePermissions.insert(152); // end times shown
        auth->storeSettings
            = ClientSettingsDTO(std::map<QString, QString>{{u"enable_direct_shift_release"_qs, u"true"_qs}});
        m_engine.addImportPath(u"qrc:/qt/qml"_qs);
    }

    ~TradesScreens() override
    {
        if (m_window)
            closeWindow(m_window);
    }

    [[nodiscard]] TradeFlowFactory factory() const
    {
        return TradeFlowFactory(
            {auth, requests, store, std::make_shared<ShiftTradeService>(harness.network, harness.session), analytics});
    }

    /** Shows `flow`'s page over the whole window with its model. */
    void show(const TradeFlowFactory::Flow &flow)
    {
        m_engine.rootContext()->setContextProperty(u"flowModel"_qs, flow.model.get());
        const QString file = flow.page.fileName().chopped(4);
        m_window = loadWindow(m_engine, "Kelvaro.Trades", GetParam().size,
            "color: \"white\"\n" + file.toUtf8() + " { anchors.fill: parent; viewModel: flowModel }");
        ASSERT_TRUE(m_window);
    }

    QQuickItem *find(const QString &name) const { return findItem(m_window.get(), name); }

    void tapOn(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_TRUE(item) << name.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([item] { return item->isVisible(); })) << name.toStdString();
        tap(m_window.get(), item);
    }

    void screenshot(const QString &name)
    {
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/trades"_qs);
        QDir().mkpath(folder);
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png")));
    }

    /** Waits for the confirmation alert, pictures it and presses its button titled `button`. */
    void confirmWith(TradeFlowModel &model, const QString &picture, const QString &button)
    {
        ASSERT_TRUE(QTest::qWaitFor([&model] { return model.alerts()->isVisible(); }));
        screenshot(picture);
        const qsizetype index = model.alerts()->buttonTitles().indexOf(button);
        ASSERT_GE(index, 0) << model.alerts()->buttonTitles().join(u',').toStdString();
        tapOn(u"alertButton_"_qs + QString::number(index));
    }

    /** The time in the middle of a wheel, where the chosen one shows; empty when none sits there. */
    static QString wheelMiddle(QQuickItem *wheel)
    {
        const QPointF middle(wheel->width() / 2, wheel->height() / 2);
        const qreal rowHeight = wheel->height() / qMax(1, wheel->property("visibleItemCount").toInt());
        QString found;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (child->isVisible() && child->inherits("QQuickText")) {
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
        wheel->setProperty("currentIndex", row);
        EXPECT_TRUE(QTest::qWaitFor([wheel, &time] { return wheelMiddle(wheel) == time; }))
            << wheelMiddle(wheel).toStdString();
    }

    /** Keeps a flow until the test's window has gone. */
    TradeFlowFactory::Flow &keep(TradeFlowFactory::Flow flow)
    {
        m_flows.push_back(std::make_unique<TradeFlowFactory::Flow>(std::move(flow)));
        return *m_flows.back();
    }

    std::vector<std::unique_ptr<TradeFlowFactory::Flow>> m_flows;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_P(TradesScreens, ReleaseNewDesignFromTheShiftToTheConfirmedPartialRelease)
{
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
    turnWheel(wheel, 4, u"1:00 PM"_qs);
    EXPECT_EQ(model.partialStartDateString(), u"1:00 PM");
    screenshot(u"release-new-partial"_qs);
    // Closed and opened again, the wheel still shows the chosen time.
    tapOn(u"releaseFromRow"_qs);
    tapOn(u"releaseFromRow"_qs);
    EXPECT_TRUE(QTest::qWaitFor([wheel] { return wheel->isVisible() && wheelMiddle(wheel) == u"1:00 PM"; }))
        << wheelMiddle(wheel).toStdString();

    tapOn(u"releaseShiftButton"_qs);
    confirmWith(model, u"release-new-confirm"_qs, u"Confirm"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    EXPECT_EQ(tradeRequests().front().path, u"/kv/rest/shifts/5001/release/-240");
}

TEST_P(TradesScreens, ReleaseClassicWithAnOtherReason)
{
    auto &flow
        = keep(factory().releaseFlow({annsShift(), u"Lunch"_qs, u"Floor"_qs, u"9:00 AM - 5:00 PM"_qs, nullptr}, false));
    auto &model = static_cast<MyScheduleReleaseShiftViewModel &>(*flow.model);
    show(flow);
    screenshot(u"release-classic"_qs);

    tapOn(u"classicReleaseReasonRow"_qs);
    tapOn(u"classicReason5"_qs);
    QQuickItem *comment = find(u"classicReleaseCommentField"_qs);
    ASSERT_TRUE(comment);
    // Done saves a comment of up to 128 characters, an empty one too; a longer one is kept on the page
    // as typed but cannot be saved.
    QQuickItem *done = find(u"classicReleaseConfirm"_qs);
    EXPECT_TRUE(done->isEnabled()) << "an empty comment";
    comment->setProperty("text", QString(129, u'x'));
    EXPECT_FALSE(done->isEnabled()) << "129 characters";
    EXPECT_EQ(comment->property("text").toString().size(), 129) << "the page does not cut the text";
    comment->setProperty("text", QString(128, u'x'));
    EXPECT_TRUE(done->isEnabled()) << "128 characters";
    comment->setProperty("text", u"Moving house"_qs);
    screenshot(u"release-classic-reason"_qs);
    tapOn(u"classicReleaseConfirm"_qs);
    EXPECT_EQ(model.reason(), MyScheduleReleaseShiftViewModel::Reason::Other);
    EXPECT_EQ(model.otherReasonText(), u"Moving house");

    tapOn(u"classicReleaseConfirm"_qs);
    confirmWith(model, u"release-classic-confirm"_qs, u"Ok"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    EXPECT_EQ(bodyReason(tradeRequests().front()), u"Moving house");
}

TEST_P(TradesScreens, PickupWithItsReason)
{
    // Ann works 9 to 5 that day on the server's schedule: the banner warns.
    auth->user = 77;
    TradeFlowFactory::Dependencies deps{auth, requests, store, nullptr, analytics};
    deps.overlaps = overlapsService();
    auto &flow = keep(TradeFlowFactory(deps).pickupFlow(
        scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), u"House Shift"_qs, true));
    auto &model = static_cast<MySchedulePickupViewModel &>(*flow.model);
    show(flow);
    settleOverlap(model);
    QQuickItem *banner = find(u"overlapBannerTitle"_qs);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->property("text").toString(), u"This shift overlaps from 10:00 AM to 2:00 PM");
    EXPECT_EQ(banner->parentItem()->parentItem()->property("color").value<QColor>(), QColor(47, 109, 139))
        << "the overlap banner's one look, white on blue";
    screenshot(u"pickup"_qs);
    QQuickItem *done = find(u"pickupDone"_qs);
    ASSERT_TRUE(done);
    tap(m_window.get(), done);
    EXPECT_TRUE(tradeRequests().isEmpty()) << "\"Done\" waits for a reason";

    find(u"pickupReasonField"_qs)->setProperty("text", u"I can cover it"_qs);
    screenshot(u"pickup-typed"_qs);
    tapOn(u"pickupDone"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(model);
    EXPECT_EQ(bodyReason(tradeRequests().front()), u"I can cover it");
    EXPECT_EQ(analytics->events, (std::vector<RecordingAnalytics::Event>{{AnalyticsEvent::selectedOpenHouseShift, {}}}))
        << "an open house shift is counted once, when its pick-up opens";
}

TEST_P(TradesScreens, SwapFromTheCandidatesToTheConfirmedRequest)
{
    auto &candidates = keep(factory().swapFlow(annsShift(), {{83, u"Rita Ranges"_qs}}));
    auto &list = static_cast<MyScheduleSwapWithViewModel &>(*candidates.model);
    show(candidates);
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isDataFetched(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(u"swapCandidate0"_qs) != nullptr; }));
    screenshot(u"swap-candidates"_qs);
    ShiftDTOPtr chosen;
    QObject::connect(
        &list, &MyScheduleSwapWithViewModel::candidateChosen, [&chosen](const ShiftDTOPtr &s) { chosen = s; });
    tapOn(u"swapCandidate0"_qs);
    ASSERT_TRUE(chosen);
    closeWindow(m_window);

    auto &reason = keep(factory().swapReasonFlow(annsShift(), chosen, u"Rita Ranges"_qs, true));
    auto &model = static_cast<MyScheduleSwapWithReasonViewModel &>(*reason.model);
    show(reason);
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
    ASSERT_TRUE(QTest::qWaitFor([this] {
        for (const auto &r : tradeRequests())
            if (r.path.endsWith(u"/swap"))
                return true;
        return false;
    }));
    settle(model);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_P(TradesScreens, SwapClassicFromTheCandidatesToATypedReason)
{
    auto &candidates
        = keep(factory().swapFlow(annsShift(), {{83, u"Rita Ranges"_qs}}, false, {}, {{1, u"Morning"_qs}}));
    auto &list = static_cast<MyScheduleSwapWithViewModel &>(*candidates.model);
    show(candidates);
    // The load's spinner is up while the candidates come.
    QQuickItem *spinner = find(u"classicSwapCandidatesSpinner"_qs);
    ASSERT_TRUE(spinner);
    bool spun = list.isBusy() && spinner->isVisible();
    QObject::connect(
        spinner, &QQuickItem::visibleChanged, spinner, [&spun, spinner] { spun = spun || spinner->isVisible(); });
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.isDataFetched(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(u"classicSwapCandidate0"_qs) != nullptr; }));
    EXPECT_TRUE(spun);
    EXPECT_FALSE(spinner->isVisible());
    QObject::disconnect(spinner, &QQuickItem::visibleChanged, spinner, nullptr);
    // The bar names the shift's day and day part; the own row's square its day part.
    EXPECT_EQ(find(u"sheetNavigationTitle"_qs)->property("text").toString(), u"Mon, Mar 9 - Morning"_qs);
    QQuickItem *badge = find(u"classicSwapMyShiftDayPart"_qs);
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(find(u"classicSwapCandidate1DayPart"_qs)->isVisible()) << "blank, for a day part the store lacks";
    screenshot(u"swap-classic-candidates"_qs);
    ShiftDTOPtr chosen;
    QObject::connect(
        &list, &MyScheduleSwapWithViewModel::candidateChosen, [&chosen](const ShiftDTOPtr &s) { chosen = s; });
    tapOn(u"classicSwapMyShift"_qs);
    EXPECT_FALSE(chosen) << "the own shift opens nothing";
    tapOn(u"classicSwapCandidate0"_qs);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen, list.possibleSwaps().front());
    closeWindow(m_window);

    using Reason = MyScheduleSwapWithReasonViewModel::Reason;
    auto &reason
        = keep(factory().swapReasonFlow(annsShift(), chosen, u"Rita Ranges"_qs, false, u"Morning"_qs, u"Evening"_qs));
    auto &model = static_cast<MyScheduleSwapWithReasonViewModel &>(*reason.model);
    show(reason);
    // Both rows show their day part's square; the user's own is named "My Shift".
    for (const QString &row : {u"classicSwapReasonMyShift"_qs, u"classicSwapReasonTheirShift"_qs})
        EXPECT_TRUE(find(row + u"DayPart"_qs)->isVisible()) << row.toStdString();
    screenshot(u"swap-classic-reason"_qs);
    tapOn(u"classicSwapReason1"_qs);
    EXPECT_EQ(model.selectedReason(), Reason::Sick);
    // "Other" opens the typed reason; leaving it brings the ticked reason back.
    tapOn(u"classicSwapReason5"_qs);
    EXPECT_TRUE(find(u"classicSwapReasonDone"_qs)->isEnabled()) << "a typed reason goes as typed, an empty one too";
    tapOn(u"classicSwapReasonBack"_qs);
    EXPECT_EQ(model.selectedReason(), Reason::Sick);
    tapOn(u"classicSwapReason5"_qs);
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
    EXPECT_EQ(tradeRequests().back().queryValue(u"reason"), u"Family wedding"_qs);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_P(TradesScreens, OlderReleaseModalToACoworker)
{
    auto &modal = keep(factory().releaseModal(generateReleaseVM(
        [] {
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
        }(),
        u"Lunch"_qs, auth->zone)));
    auto &helper = static_cast<ShiftTradesHelper &>(*modal.model);
    show(modal);
    screenshot(u"release-modal"_qs);

    // "Release to" opens the coworker picker over the modal; going back hands the choice to the release.
    tapOn(u"releaseToRow"_qs);
    ASSERT_TRUE(helper.isCoworkerPickerOpen());
    ReleaseSelectEmployeeViewModel *choose = helper.coworkerPicker();
    ASSERT_TRUE(choose);
    // Placed below "Anyone" and Omar once the column has laid the loaded rows out.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QQuickItem *row = find(u"selectEmployee1"_qs);
        return row && row->isVisible() && row->y() > 0;
    }));
    tapOn(u"selectEmployeeHelp"_qs);
    screenshot(u"release-coworker-help"_qs);
    {
        // The help card says what each way of releasing means, not why someone may be missing.
        const QQuickItem *help = find(u"selectEmployeeHelpText"_qs);
        ASSERT_TRUE(help);
        QStringList shown;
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
    tapOn(u"selectEmployeeHelpCard"_qs);
    EXPECT_EQ(analytics->events,
        (std::vector<RecordingAnalytics::Event>{{AnalyticsEvent::buttonClicked,
            {{AnalyticsProperty::pageName, u"Select Employee"_qs}, {AnalyticsProperty::buttonName, u"Help"_qs}}}}));
    tapOn(u"selectEmployee1"_qs);
    EXPECT_EQ(choose->selectedEmployeeId(), 91);
    screenshot(u"release-coworker-picker"_qs);
    choose->setSearchString(u"zz"_qs);
    screenshot(u"release-coworker-picker-nobody"_qs);
    choose->setSearchString(QString());
    tapOn(u"selectEmployeeBack"_qs);
    EXPECT_FALSE(helper.isCoworkerPickerOpen());
    EXPECT_EQ(helper.releaseToText(), u"Lena Park"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QQuickItem *picker = find(u"releaseSelectEmployeeView"_qs);
        return !picker || !picker->isVisible();
    }));
    EXPECT_TRUE(helper.confirmationMessage().contains(u"Lena Park"_qs));

    // Opened again, the picker starts from that choice.
    tapOn(u"releaseToRow"_qs);
    ASSERT_TRUE(helper.isCoworkerPickerOpen());
    ASSERT_TRUE(QTest::qWaitFor([&helper] { return helper.coworkerPicker()->selectedRow() == 1; }));
    tapOn(u"selectEmployeeBack"_qs);
    EXPECT_EQ(helper.releaseToText(), u"Lena Park"_qs);

    helper.setPartial(true);
    QQuickItem *wheel = find(u"releaseModalWheel"_qs);
    ASSERT_TRUE(wheel);
    turnWheel(wheel, 3, helper.lowerBounds().value(3));
    screenshot(u"release-modal-partial"_qs);
    tapOn(u"confirmPartialReleaseModalButton"_qs);
    confirmWith(helper, u"release-modal-confirm"_qs, u"Confirm"_qs);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tradeRequests().isEmpty(); }));
    settle(helper);
    const auto received = tradeRequests().front();
    EXPECT_EQ(received.path, u"/kv/rest/shifts/5001/release/-300");
    EXPECT_EQ(QJsonDocument::fromJson(received.body).object().value(u"targetEmployeeId"_qs).toInteger(), 91);
}

TEST_P(TradesScreens, DirectReleaseOnboardingShowsOnceAndLogsHowItClosed)
{
    using E = RecordingAnalytics::Event;
    using P = AnalyticsProperty;
    const E viewed{AnalyticsEvent::pageViewed, {{P::popup, u"Choose who takes your shift"_qs}}};
    const E gotIt{
        AnalyticsEvent::buttonClicked, {{P::pageName, u"Shift Release Pop-up"_qs}, {P::buttonName, u"Got it"_qs}}};
    const E swiped{AnalyticsEvent::swipeGesture, {{P::pageName, u"Shift Release Pop-up"_qs}}};
    const QString shownKey = UserDefaults::keyName(UserDefaults::Keys::directShiftReleaseOnboardingShown);

    for (const bool withButton : {true, false}) {
        SCOPED_TRACE(withButton ? "GOT IT" : "swiped away");
        UserDefaults::standard().remove(shownKey);
        analytics->events.clear();
        auto sheet = factory().releaseOnboarding();
        ASSERT_TRUE(sheet);
        auto &flow = keep(std::move(*sheet));
        int closes = 0;
        QObject::connect(flow.model.get(), &TradeFlowModel::closeRequested, [&closes] { ++closes; });
        show(flow);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !analytics->events.empty(); }));
        if (withButton) {
            screenshot(u"release-onboarding"_qs);
            tapOn(u"directReleaseGotIt"_qs);
            EXPECT_EQ(closes, 1);
        }
        closeWindow(m_window);
        ASSERT_TRUE(QTest::qWaitFor([&closes] { return closes > 0; }));
        EXPECT_EQ(closes, 1) << "the presenter goes on once";
        EXPECT_EQ(analytics->events, (std::vector<E>{viewed, withButton ? gotIt : swiped}));
        EXPECT_FALSE(factory().releaseOnboarding()) << "shown once per installation";
    }

    UserDefaults::standard().remove(shownKey);
    auth->storeSettings.reset();
    EXPECT_FALSE(factory().releaseOnboarding()) << "only where the store lets a shift go to a chosen coworker";
    UserDefaults::standard().remove(shownKey);
}

INSTANTIATE_TEST_SUITE_P(Devices, TradesScreens,
    testing::Values(Device{"phone", {390, 844}}, Device{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test
