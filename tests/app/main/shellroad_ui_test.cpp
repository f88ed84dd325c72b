// The signed-in shell's own roads through the whole app against the demo store: the title's store arrow
// opens the store chooser, and the chosen store is switched to and the module reloads for it.
#include "demoappscreentest.h"

#include "login/storeselect/storeselectviewcontroller.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int myScheduleModule = 42;

class ShellRoad : public test::DemoAppScreenTest {
protected:
    void SetUp() override { startApp(u"shellroad"_s, false); }

    // Signed in as the demo employee, My Schedule in front and the menu at rest.
    void reachMySchedule()
    {
        ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
        menu = graph->sideMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == myScheduleModule; }, 10000));
        container = menu->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));
        front = container->front();
        ASSERT_TRUE(front);
    }

    [[nodiscard]] StoreSelectViewController *chooser() const
    {
        QQuickItem *page = item(u"storeSelectPage"_s);
        return page ? page->property("controller").value<StoreSelectViewController *>() : nullptr;
    }

    /** The index of the first request after `from` that matches. */
    template <typename Match>
    [[nodiscard]] std::optional<qsizetype> requestAfter(qsizetype from, Match match) const
    {
        const auto requests = server.requests();
        for (qsizetype i = from; i < requests.size(); ++i)
            if (match(requests[i]))
                return i;
        return std::nullopt;
    }

    RevealRearViewController *menu = nullptr;
    RevealContainer *container = nullptr;
    QPointer<RevealFrontViewController> front;
};

// The demo employee works at two stores: the arrow beside the store's name opens the chooser over My
// Schedule (a popover under the title on a tablet, a sheet on a phone). Cancel keeps the store; a chosen
// store is switched to, the title names it, and My Schedule loads its shifts again for it.
TEST_P(ShellRoad, TheTitleArrowSwitchesTheStoreAndTheModuleReloads)
{
    reachMySchedule();
    ASSERT_TRUE(front->isMoreStoresAvailable());
    EXPECT_EQ(front->storeName(), u"Kelvaro Demo Market"_s);

    tap(u"moreStoresButton"_s);
    ASSERT_TRUE(shows(u"storeSelectPage"_s)) << "the arrow opens the chooser";
    ASSERT_TRUE(chooser());
    EXPECT_EQ(chooser()->filteredStoreNames(), (QStringList{u"Harbour Point"_s, u"Kelvaro Demo Market"_s}));
    ASSERT_TRUE(shows(u"storeSelectCancelButton"_s)) << "over the shell the chooser can be left as it was";
    tap(u"storeSelectCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeSelectPage"_s); }, 10000));
    const qsizetype beforeSwitch = server.requests().size();

    tap(u"moreStoresButton"_s);
    ASSERT_TRUE(shows(u"storeSelectPage"_s));
    ASSERT_TRUE(shows(u"storeCell_0"_s));
    picture(u"myschedule"_s, u"store-chooser"_s);
    tap(u"storeCell_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() && chooser()->selectedRow() == 0; }, 5000));
    tap(u"storeSelectDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"storeSelectPage"_s); }, 10000)) << "Done closes the chooser";

    const auto switched = [](const testserver::Request &r) {
        return r.hasHeader("Client-Id") && r.header("Client-Id") == "9200";
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestAfter(beforeSwitch, switched).has_value(); }, 20000))
        << "the session signs in to the chosen store; Cancel asked for nothing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return front && front->storeName() == u"Harbour Point"_s; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto at = requestAfter(beforeSwitch, switched);
            return at && requestAfter(*at + 1, [](const testserver::Request &r) {
                return r.path == u"/kv/rest/shifts/posted"_s;
            }).has_value();
        },
        20000))
        << "My Schedule loads the new store's shifts";
    EXPECT_EQ(menu->selectedModuleId(), myScheduleModule);
    EXPECT_EQ(container->front(), front.data()) << "the module stays in front";
    ASSERT_TRUE(QTest::qWaitFor([&] { return front->isInteractive() && !front->isRefreshing(); }, 20000));
    EXPECT_EQ(item(u"titleViewStoreNameLabel"_s)->property("text").toString(), u"Harbour Point"_s);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShellRoad, testing::Values(test::phoneLayout, test::tabletLayout),
    test::screenLayoutName);

} // namespace
} // namespace kv
