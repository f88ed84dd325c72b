/*
 * Runs the update check as a coroutine and holds the state of the one prompt that QML reads
 * through properties. A check asks the store, lets the manager compare the answer with the local
 * versions, and then either calls back at once or goes to present(), which queues the callback and
 * sets m_shown. The buttons and a swipe all end in close(), which clears that state, signals, and
 * runs the queued callbacks.
 */
#include "uicore/update/updatepromptcontroller.h"

#include "uicore/update/updatepromptenvironment.h"
#include "uicore/update/updaterequiredmanager.h"

#include <QCoreApplication>

namespace kv {

UpdatePromptEnvironment::~UpdatePromptEnvironment() = default;

UpdatePromptController::UpdatePromptController(
    std::shared_ptr<UpdatePromptEnvironment> environment, Dependencies dependencies, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_deps(std::move(dependencies))
{
}

UpdatePromptController::~UpdatePromptController() = default;

void UpdatePromptController::presentUpdateRequiredIfNeeded(std::function<void()> onDismissed)
{
    // A QCoro task goes on after its handle is dropped, so nobody awaits it here; the QPointer
    // tells it whether the controller is still there.
    runCheck(QPointer<UpdatePromptController>(this), std::move(onDismissed));
}

namespace {

/** Whether the store lookup answered; a failed one only lets the caller go on. */
QCoro::Task<std::optional<AppStoreInfo>> updatePromptLookUp(std::unique_ptr<AppStoreServiceProtocol> service)
{
    // Any exception, from a bad address to unreadable JSON, becomes nullopt, so runCheck() needs
    // no error path. The service is held by value in the coroutine frame and so outlives the
    // await.
    try {
        auto lookup = service->fetchAppStoreInfo();
        AppStoreInfo info = co_await std::move(lookup);
        std::optional<AppStoreInfo> found = std::move(info);
        co_return found;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

QCoro::Task<> UpdatePromptController::runCheck(QPointer<UpdatePromptController> self, std::function<void()> onDismissed)
{
    // No check of self is needed yet: the task runs eagerly up to its first suspension, while the
    // caller is still on the controller.
    auto lookup = updatePromptLookUp(self->m_environment->makeStoreService());
    const std::optional<AppStoreInfo> storeInfo = co_await std::move(lookup);
    // The controller may be destroyed during the await, so this comes before any member is
    // touched. The callback still runs, or the caller's flow would stop here.
    if (!self) {
        if (onDismissed)
            onDismissed();
        co_return;
    }
    // Stays empty when the lookup failed, the local version is unknown, the app is up to date or a
    // deferral lasts; all four end in the immediate callback below.
    std::optional<UpdateRequiredType> type;
    if (storeInfo) {
        if (const std::optional<AppLocalInfo> local = self->m_deps.manager->getAppLocalInfo())
            type = self->m_deps.manager->checkIfUpdateRequired(*storeInfo, *local);
    }
    if (!type) {
        if (onDismissed)
            onDismissed();
        co_return;
    }
    self->present(*type, std::move(onDismissed));
}

void UpdatePromptController::present(const UpdateRequiredType &type, std::function<void()> onDismissed)
{
    // Queued before the m_shown test, so a second check's callback waits for the prompt already
    // up. That prompt keeps its type, even if the later check found another one.
    if (onDismissed)
        m_waiting.push_back(std::move(onDismissed));
    if (m_shown)
        return; // an overlapping check: the prompt on screen answers for both
    m_shown = type;
    Q_EMIT shownChanged();
}

void UpdatePromptController::close()
{
    // Cleared before the signal and the callbacks, so both see a closed prompt and a callback may
    // start a new check.
    m_shown.reset();
    Q_EMIT shownChanged();
    std::vector<std::function<void()>> waiting;
    // Emptying the member first means a callback that leads back to present() adds to a new list,
    // not to the one being walked, and no callback runs twice.
    waiting.swap(m_waiting);
    for (const auto &callback : waiting)
        callback();
}

void UpdatePromptController::updateNow()
{
    if (!m_shown)
        return;
    // A copy, because close() resets m_shown and the kind and app id are needed after it.
    const UpdateRequiredType type = *m_shown;
    close();
    if (type.kind == UpdateRequiredType::Kind::osVersion) {
        m_environment->openUrl(m_deps.settingsUrl);
    } else if (const QUrl page = m_environment->storePage(type.appId); page.isValid()) {
        m_environment->openUrl(page);
    }
}

void UpdatePromptController::remindMeLater()
{
    // Stored before close(), so a check started by one of the callbacks already finds the
    // deferral.
    m_deps.manager->remindMeLater();
    if (m_shown)
        close();
}

void UpdatePromptController::dismissed()
{
    // A dismissal reported after a button has closed the prompt finds m_shown empty and does
    // nothing.
    if (m_shown)
        close();
}

UpdatePromptController::Kind UpdatePromptController::kind() const
{
    // With no prompt this gives AppVersion, so symbol() still names a picture while title() and
    // message() are empty.
    return m_shown && m_shown->kind == UpdateRequiredType::Kind::osVersion ? Kind::OsVersion : Kind::AppVersion;
}

QString UpdatePromptController::title() const
{
    if (!m_shown)
        return {};
    return kind() == Kind::OsVersion ? QCoreApplication::translate("Localizable", "Your OS is No Longer Supported")
                                     : QCoreApplication::translate("Localizable", "New app version is available!");
}

QString UpdatePromptController::message() const
{
    if (!m_shown)
        return {};
    if (kind() == Kind::OsVersion)
        return QCoreApplication::translate("Localizable",
            "Your device is running an outdated OS that no longer supports new Kelvaro app updates. \n\n"
            "To continue receiving updates and access to new features, please upgrade your device's "
            "operating system.");
    return QCoreApplication::translate("Localizable",
        "You're currently on an outdated version of Kelvaro. \n\n"
        "Update now to keep up with the newest features, performance improvements, bug fixes, and more!");
}

QString UpdatePromptController::symbol() const
{
    return kind() == Kind::OsVersion ? QStringLiteral("maintenance") : QStringLiteral("comingSoon");
}

} // namespace kv
