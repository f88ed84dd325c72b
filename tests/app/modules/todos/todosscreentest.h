#pragma once

// The app against the demo store with the demo employee signed in and To-Dos opened from the side menu:
// what the to-do model and screen tests share.

#include "app/main/demoappscreentest.h"

#include "todos/todomodel.h"
#include "todos/tododetailviewcontroller.h"
#include "todos/todoformviewcontroller.h"
#include "todos/todolistviewcontroller.h"
#include "todos/todorecurrenceviewcontroller.h"

#include "testserver/routes/todobook.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/forms/formmodel.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>

namespace kv::test {

class ToDosScreenTest : public DemoAppScreenTest {
protected:
    static constexpr int toDoModule = 19;
    /** The module the side menu opened at sign-in. */
    int landingModule = -1;

    /** The list's controller, which makes the detail's and the form's. */
    [[nodiscard]] todos::ToDoListViewController *ctl() const
    {
        QQuickItem *screen = item(QStringLiteral("toDosModuleScreen"));
        return screen ? screen->property("controller").value<todos::ToDoListViewController *>() : nullptr;
    }
    [[nodiscard]] todos::ToDoDetailViewController *detail() const { return ctl()->detail(); }
    [[nodiscard]] todos::ToDoFormViewController *form() const { return ctl()->form(); }
    [[nodiscard]] todos::ToDoRecurrenceViewController *editor() const { return form()->recurrenceEditor(); }

    [[nodiscard]] todos::ToDoModel &model() const { return ctl()->model(); }
    [[nodiscard]] testserver::ToDoBook &book() { return *testserver::ToDoBook::of(server); }
    [[nodiscard]] bool isPhone() const { return GetParam().idiom != UserInterfaceIdiom::pad; }

    void openToDos()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(QStringLiteral("todos"), false));
        ASSERT_TRUE(signIn());
        landingModule = graph->sideMenu()->selectedModuleId();
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(toDoModule));
        ASSERT_TRUE(shows(QStringLiteral("toDosModuleScreen")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl() && ctl()->loaded(); }, 30000));
        // A tablet's detail pane opens on the first to-do by itself.
        if (!isPhone())
            ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->isOpen() && !detail()->request()->isBusy(); }, 30000));
    }

    void shot(const QString &name)
    {
        QTest::qWait(400); // animations settle
        picture(QStringLiteral("todos"), name);
    }

    /** Runs one model call to its end on this thread's loop. */
    template <class T> T await(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

    /** Runs one model call to its end; whether it failed. */
    template <class T> bool failureOf(QCoro::Task<T> task) { return QCoro::waitFor(failureOfTask(std::move(task))); }

private:
    template <class T> static QCoro::Task<bool> failureOfTask(QCoro::Task<T> task)
    {
        bool failed = false;
        try {
            auto pending = std::move(task);
            co_await std::move(pending);
        } catch (...) {
            failed = true;
        }
        co_return failed;
    }

protected:
    [[nodiscard]] int requestsMatching(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }
};

} // namespace kv::test
