/*
 * Answers the shell's questions from plain fields that a test sets, and writes down what the shell
 * asked for. Requests that finish later leave their completion in a pending field, so the test
 * picks the moment of the answer by calling that field. The store switch does the same with a
 * coroutine, which stays suspended until its answer is given. Reachability waits collect in a list
 * that one call empties.
 */
#include "shelltestsupport.h"

#include "uicore/launchpopups/popupviewcontroller.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <utility>

namespace kv::test {

QStringList RecordingAnalytics::names() const
{
    QStringList list;
    for (const auto &event : events)
        list.append(event.first);
    return list;
}

// An empty result has three causes: the index is out of range, the event lacks the key, or the
// value is not a string. A test that expects text can therefore call this without checking the
// index first.
QString RecordingAnalytics::text(int index, const QString &key) const
{
    if (index < 0 || index >= events.size())
        return {};
    const auto it = events.at(index).second.find(key);
    if (it == events.at(index).second.end())
        return {};
    const QString *value = std::get_if<QString>(&it->second);
    return value ? *value : QString();
}

std::optional<QUrl> FakeShellEnvironment::initialScreen(const QString &storyboardName)
{
    // The list is checked before the override, so an unlisted name has no screen even while
    // screenOverride is set. With no override, "Requests" gives qrc:/test/Requests.qml.
    if (!knownStoryboards.contains(storyboardName))
        return std::nullopt;
    if (screenOverride)
        return screenOverride;
    return QUrl(QStringLiteral("qrc:/test/%1.qml").arg(storyboardName));
}

bool FakeShellEnvironment::performSegue(ShellSegue segue)
{
    // A refused segue is not recorded, so segues holds just those that were performed.
    if (!knownSegues.contains(segue))
        return false;
    segues.append(segue);
    return true;
}

int FakeShellEnvironment::moduleIdForDeepLink(const QVariantMap &payload)
{
    bool ok = false;
    // A missing or non-numeric "module" leaves ok false, which keeps a payload without a module
    // apart from one that names module 0.
    const int id = payload.value(QStringLiteral("module")).toInt(&ok);
    return ok ? id : noMenuModuleId;
}

void FakeShellEnvironment::doWebClockSSO(std::function<void()> completion)
{
    calls.append(QStringLiteral("doWebClockSSO"));
    // The three special entries share this one slot, so a later request replaces a completion that
    // has not been called yet.
    pendingSpecialCompletion = std::move(completion);
}

void FakeShellEnvironment::doIntraDayTools(std::function<void()> completion)
{
    calls.append(QStringLiteral("doIntraDayTools"));
    pendingSpecialCompletion = std::move(completion);
}

void FakeShellEnvironment::doOstrelLinking(std::function<void()> completion)
{
    calls.append(QStringLiteral("doOstrelLinking"));
    pendingSpecialCompletion = std::move(completion);
}

QCoro::Task<void> FakeShellEnvironment::switchStore(StoreId clientId)
{
    switchRequests.append(clientId.toText());
    // Copied into the coroutine's own frame, so the test may change switchResult while this switch
    // is suspended.
    std::optional<StoreSwitchError> result = switchResult;
    if (!completeSwitchAtOnce) {
        // pendingSwitch answers in its own call, as the session's answer arrives.
        struct Answer {
            FakeShellEnvironment *environment;
            std::optional<StoreSwitchError> *result;
            bool await_ready() const { return false; }
            void await_suspend(std::coroutine_handle<> waiting) const
            {
                // The lambda keeps the pointer to the coroutine's local, which lives as long as
                // the coroutine is suspended. Each suspended switch takes one answer, since a
                // finished coroutine must not be resumed.
                environment->pendingSwitch = [waiting, result = result](std::optional<StoreSwitchError> error) {
                    *result = std::move(error);
                    // The error is stored first, because resuming runs the rest of switchStore
                    // inside this call.
                    waiting.resume();
                };
            }
            void await_resume() const {}
        };
        co_await Answer{this, &result};
    }
    if (result)
        throw *result;
}

void FakeShellEnvironment::whenReachable(QObject *context, std::function<void()> onReachable)
{
    // The wait is stored even when reachable is already true; networkReturns() is what answers it.
    reachabilityWaits.append({QPointer<QObject>(context), std::move(onReachable)});
}

void FakeShellEnvironment::networkReturns()
{
    reachable = true;
    // The list is emptied before the callbacks run, so a callback that waits again joins a fresh
    // list and is not answered in this round.
    const auto waits = std::exchange(reachabilityWaits, {});
    for (const auto &[context, onReachable] : waits) {
        if (context)
            onReachable();
    }
}

void FakeShellEnvironment::showLaunchPopUps(
    bool consentOnly, bool, std::function<void(std::unique_ptr<PopUpViewController>)> completion)
{
    popUpRequests.append(consentOnly ? QStringLiteral("consent") : QStringLiteral("launch"));
    // Without popUpsPending the caller is told "no pop-up" before this call returns.
    if (popUpsPending)
        pendingPopUps = std::move(completion);
    else
        completion(nullptr);
}

QList<MenuEntry> FakeShellEnvironment::standardMenu()
{
    // Tests address these entries by row, so their order matters: 0 is module 42, 1 is 18, 2 is
    // 14, 3 is 17, 4 is 22 and 5 is 15.
    MenuEntry schedule;
    schedule.moduleId = 42;
    schedule.menuTitle = QStringLiteral("My Schedule");
    schedule.storyboardName = QStringLiteral("GenericMenuModule");
    schedule.moduleInfo = {{QStringLiteral("flavour"), QStringLiteral("new")}};
    MenuEntry timeOff;
    timeOff.moduleId = 18;
    timeOff.menuTitle = QStringLiteral("Time Off & Requests");
    timeOff.storyboardName = QStringLiteral("Requests");
    MenuEntry header;
    header.moduleId = 14;
    header.menuTitle = QStringLiteral("Roster");
    header.storyboardName = QStringLiteral("Roster_iPhone");
    header.isHeader = true;
    MenuEntry tasks;
    tasks.moduleId = 17;
    tasks.menuTitle = QStringLiteral("TaskLists");
    tasks.storyboardName = QStringLiteral("TaskList_iPhone");
    MenuEntry webClock;
    webClock.moduleId = 22;
    webClock.menuTitle = QStringLiteral("Launch WebClock");
    MenuEntry logout;
    logout.moduleId = 15;
    logout.menuTitle = QStringLiteral("Settings");
    logout.storyboardName = QStringLiteral("GenericMenuModule");
    return {schedule, timeOff, header, tasks, webClock, logout};
}

} // namespace kv::test
