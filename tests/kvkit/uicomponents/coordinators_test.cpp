// The base coordinators over recording stacks and splits: the weakly held container made afresh once
// its holder lets go, pushes and pops of hosted views, the split's delegate and display mode, modals
// through an override, and the collapsed split showing the master only.
#include "uicomponents/coordinators/basenavigationcoordinator.h"
#include "uicomponents/coordinators/basesplitcoordinator.h"
#include "uicomponents/coordinators/navigationcontroller.h"
#include "uicomponents/coordinators/splitcontroller.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// A null container becomes "-", so a recorded line still reads well when a column is absent.
// Otherwise the name is the last part of the URL: qrc:/test/A.qml gives "A.qml".
QString pageName(const std::shared_ptr<ScreenContainer> &screen)
{
    return screen ? screen->hostedView().page.fileName() : u"-"_s;
}

// The title property repeats the file name, which lets a test check that a view's properties
// survive being wrapped in a container, and not only its URL.
HostedView page(const QString &name)
{
    return {QUrl(u"qrc:/test/"_s + name), {{u"title"_s, name}}};
}

// Writes one line of text per changing call and also keeps the screens, so a test can check the
// order of calls as well as the end state. The list is held by reference and must outlive the
// stack.
class RecordingStack final : public StackNavigator {
public:
    explicit RecordingStack(QStringList &calls) : m_calls(calls) {}
    HostedView hostedView() const override { return page(u"Stack.qml"_s); }
    Screens viewControllers() const override { return screens; }
    // The names are gathered before the list is moved into the member. Two pages set without
    // animation give "set A.qml,B.qml at once".
    void setViewControllers(Screens list, bool animated) override
    {
        QStringList names;
        for (const auto &screen : list)
            names << pageName(screen);
        m_calls << u"set %1 %2"_s.arg(names.join(u','), animated ? u"animated"_s : u"at once"_s);
        screens = std::move(list);
    }
    // The line is recorded first, because the move empties the pointer and the name would then
    // come out as "-".
    void pushViewController(std::shared_ptr<ScreenContainer> screen, bool animated) override
    {
        m_calls << u"push %1 %2"_s.arg(pageName(screen), animated ? u"animated"_s : u"at once"_s);
        screens.append(std::move(screen));
    }
    // The call is recorded even when nothing goes. With two screens the last is removed; with one
    // it stays, so the root survives.
    void popViewController(bool animated) override
    {
        m_calls << u"pop %1"_s.arg(animated ? u"animated"_s : u"at once"_s);
        if (screens.size() > 1)
            screens.removeLast();
    }
    Screens screens;

private:
    QStringList &m_calls;
};

// Hands the base a factory that counts the stacks it makes, which is how a test tells a reused
// stack from a fresh one. The factory captures both arguments by reference and runs on later calls
// too, so they must outlive the coordinator.
class ScheduleCoordinator final : public BaseNavigationCoordinator {
public:
    ScheduleCoordinator(QStringList &calls, int &made)
        : BaseNavigationCoordinator([&calls, &made] {
            ++made;
            return std::make_shared<RecordingStack>(calls);
        })
    {
    }
    std::shared_ptr<ScreenContainer> startFlow() override
    {
        // This local pointer keeps a newly made stack alive until it is returned. The coordinator
        // does not own it, so without a holder here it would be gone before its root screen was
        // set.
        std::shared_ptr<StackNavigator> stack = navigationController();
        stack->setViewControllers({toViewController(page(u"ScheduleList.qml"_s))}, false);
        return stack;
    }
};

TEST(BaseNavigationCoordinator, KeepsItsStackOnlyWhileSomeoneHoldsIt)
{
    QStringList calls;
    int made = 0;
    ScheduleCoordinator coordinator(calls, made);

    std::shared_ptr<ScreenContainer> held = coordinator.startFlow();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(coordinator.navigationController(), held) << "the same stack while it is held";
    coordinator.push(page(u"DayDetails.qml"_s), true);
    // A navigation controller is itself a screen container, so it can be pushed like a page. It is
    // recorded under its own page, NavigationStackView.qml, not under its root SwapFlow.qml.
    coordinator.push(toNavigationController(page(u"SwapFlow.qml"_s)), false);
    coordinator.pop(true);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(calls,
        (QStringList{u"set ScheduleList.qml at once"_s, u"push DayDetails.qml animated"_s,
            u"push NavigationStackView.qml at once"_s, u"pop animated"_s}));
    auto *stack = static_cast<RecordingStack *>(held.get());
    // One root and two pushes make three screens, and the pop leaves two. The assertion stops the
    // test before at(1) could run past the end.
    ASSERT_EQ(stack->screens.size(), 2);
    EXPECT_EQ(stack->screens.at(1)->hostedView().properties.value(u"title"_s), u"DayDetails.qml"_s)
        << "the hosted view keeps its properties";

    // Once the holder lets go, the next use starts an empty stack of its own.
    const std::weak_ptr<ScreenContainer> old = held;
    held.reset();
    EXPECT_TRUE(old.expired()) << "the coordinator does not own its stack";
    // The new stack is kept in a local for the check below; asking the coordinator again with no
    // holder would make a third one.
    std::shared_ptr<StackNavigator> fresh = coordinator.navigationController();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(fresh->viewControllers().isEmpty());
}

TEST(BaseNavigationCoordinator, PushesIntoAStackNobodyHoldsAreLost)
{
    QStringList calls;
    int made = 0;
    ScheduleCoordinator coordinator(calls, made);
    coordinator.push(page(u"A.qml"_s), true);
    coordinator.push(page(u"B.qml"_s), true);
    // The stack made inside the first push dies with that call, so the second push finds none and
    // the count goes from 1 to 2.
    EXPECT_EQ(made, 2) << "each push met a fresh stack";
}

TEST(NavigationController, KeepsItsRootAndReportsItsPages)
{
    std::shared_ptr<NavigationController> stack = toNavigationController(page(u"Root.qml"_s));
    stack->pushViewController(toViewController(page(u"Next.qml"_s)), true);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(stack->pageAt(1).fileName(), u"Next.qml"_s);
    EXPECT_EQ(stack->propertiesAt(0).value(u"title"_s), u"Root.qml"_s);
    stack->popViewController(true);
    // The second pop meets a stack that holds only its root, and must change nothing.
    stack->popViewController(true);
    EXPECT_EQ(stack->depth(), 1) << "the root screen is never popped";
    EXPECT_EQ(
        stack->hostedView().properties.value(u"navigationController"_s).value<NavigationController *>(), stack.get());
}

// Setters and actions are recorded, getters are silent. Showing a detail, presenting and
// dismissing leave only their line behind: the columns stay as they were set.
class RecordingSplit final : public SplitNavigator {
public:
    explicit RecordingSplit(QStringList &calls) : m_calls(calls) {}
    HostedView hostedView() const override { return page(u"Split.qml"_s); }
    std::weak_ptr<SplitControllerDelegate> delegate() const override { return m_delegate; }
    void setDelegate(std::weak_ptr<SplitControllerDelegate> delegate) override
    {
        m_calls << u"delegate"_s;
        m_delegate = std::move(delegate);
    }
    DisplayMode preferredDisplayMode() const override { return m_mode; }
    void setPreferredDisplayMode(DisplayMode mode) override
    {
        // The mode is recorded as its enum number, so allVisible reads "mode 2" in the expected
        // list. Renumbering the enum would change that text.
        m_calls << u"mode %1"_s.arg(int(mode));
        m_mode = mode;
    }
    Screens viewControllers() const override { return columns; }
    void setViewControllers(Screens list) override
    {
        // value() gives a null pointer for an index beyond the list, where at() would assert; a
        // single column is recorded as "columns A.qml,-".
        m_calls << u"columns %1,%2"_s.arg(pageName(list.value(0)), pageName(list.value(1)));
        columns = std::move(list);
    }
    void showDetailViewController(std::shared_ptr<ScreenContainer> screen) override
    {
        m_calls << u"detail "_s + pageName(screen);
    }
    void present(std::shared_ptr<ScreenContainer> screen, bool animated) override
    {
        m_calls << u"present %1 %2"_s.arg(pageName(screen), animated ? u"animated"_s : u"at once"_s);
    }
    void dismiss(bool animated) override { m_calls << u"dismiss %1"_s.arg(animated ? u"animated"_s : u"at once"_s); }
    Screens columns;

private:
    QStringList &m_calls;
    std::weak_ptr<SplitControllerDelegate> m_delegate;
    // Starts on another mode than the one the test expects, so allVisible can only come from a
    // call to the setter.
    DisplayMode m_mode = DisplayMode::automatic;
};

class SettingsCoordinator : public BaseSplitCoordinator {
public:
    explicit SettingsCoordinator(QStringList &calls)
        : BaseSplitCoordinator([&calls] { return std::make_shared<RecordingSplit>(calls); }), m_calls(calls)
    {
    }
    std::shared_ptr<ScreenContainer> startFlow() override
    {
        std::shared_ptr<SplitNavigator> split = splitVC();
        // Columns are set only on an empty split. A second startFlow() while the first split is
        // held returns it untouched, which is why the expected calls hold a single "columns" line.
        if (split->viewControllers().isEmpty())
            split->setViewControllers(
                {toNavigationController(page(u"SettingsList.qml"_s)), toNavigationController(page(u"Profile.qml"_s))});
        return split;
    }
    using BaseSplitCoordinator::showModal;
    // The using line above keeps the base's other overloads visible; this override alone would
    // hide the one that takes a hosted view. The name is recorded before the pointer is moved on
    // to the base.
    void showModal(std::shared_ptr<ScreenContainer> viewController) override
    {
        m_calls << u"override "_s + pageName(viewController);
        BaseSplitCoordinator::showModal(std::move(viewController));
    }

private:
    QStringList &m_calls;
};

TEST(BaseSplitCoordinator, SetsUpItsSplitAndRoutesModalsThroughTheOverride)
{
    QStringList calls;
    // The coordinator lives in a shared_ptr because the split refers to its delegate by a weak
    // pointer, which needs a shared owner.
    auto coordinator = std::make_shared<SettingsCoordinator>(calls);
    std::shared_ptr<ScreenContainer> held = coordinator->startFlow();
    auto *split = static_cast<RecordingSplit *>(held.get());
    EXPECT_EQ(split->delegate().lock(), coordinator);
    EXPECT_EQ(split->preferredDisplayMode(), SplitNavigator::DisplayMode::allVisible);
    EXPECT_EQ(coordinator->startFlow(), held) << "a split with columns is returned as it is";

    coordinator->showDetail(page(u"Preferences.qml"_s));
    // Called with a view, not a container: the base wraps it and calls the virtual overload, so
    // "override Terms.qml" is recorded before "present Terms.qml animated".
    coordinator->showModal(page(u"Terms.qml"_s));
    coordinator->dismissModal();
    EXPECT_EQ(calls,
        (QStringList{u"delegate"_s, u"mode 2"_s, u"columns NavigationStackView.qml,NavigationStackView.qml"_s,
            u"detail Preferences.qml"_s, u"override Terms.qml"_s, u"present Terms.qml animated"_s,
            u"dismiss animated"_s}))
        << "the delegate and the side-by-side mode come before the columns";
}

// Passes no factory, so the base makes its default split, which the test below expects to be a
// real SplitController.
class ApprovalsCoordinator final : public BaseSplitCoordinator {
public:
    std::shared_ptr<ScreenContainer> startFlow() override
    {
        std::shared_ptr<SplitNavigator> split = splitVC();
        split->setViewControllers({toViewController(page(u"Inbox.qml"_s)), toViewController(page(u"Empty.qml"_s))});
        return split;
    }
};

TEST(SplitController, ShowsTheMasterAloneWhenCollapsedWhateverTheDetail)
{
    auto coordinator = std::make_shared<ApprovalsCoordinator>();
    const auto split = std::dynamic_pointer_cast<SplitController>(coordinator->startFlow());
    ASSERT_TRUE(split);
    EXPECT_TRUE(split->showsPrimary());
    EXPECT_TRUE(split->showsSecondary());
    coordinator->showDetail(page(u"Request.qml"_s));
    EXPECT_EQ(split->secondaryPage().fileName(), u"Request.qml"_s);
    EXPECT_EQ(split->primaryPage().fileName(), u"Inbox.qml"_s);

    split->setCollapsed(true);
    EXPECT_TRUE(split->showsPrimary());
    EXPECT_FALSE(split->showsSecondary());

    // Without its coordinator as delegate the detail takes the one column.
    split->setDelegate({});
    EXPECT_FALSE(split->showsPrimary());
    EXPECT_TRUE(split->showsSecondary());

    split->setCollapsed(false);
    EXPECT_TRUE(split->showsPrimary());
    EXPECT_TRUE(split->showsSecondary());

    // Clearing the delegate cut only the split's link to the coordinator. The coordinator still
    // reaches the split, which the local pointer keeps alive, so modals go on working.
    coordinator->showModal(page(u"Deny.qml"_s));
    EXPECT_EQ(split->presentedPage().fileName(), u"Deny.qml"_s);
    coordinator->dismissModal();
    EXPECT_TRUE(split->presentedPage().isEmpty());
}

} // namespace
} // namespace kv
