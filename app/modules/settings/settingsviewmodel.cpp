/*
 * Drives the settings root menu: a tap enters at perform(), which either asks the log-out question
 * or highlights the row and opens its screen through the coordinator. The profile takes a detour
 * through a ScreenRequest, whose busy state feeds both the busy property and the activity
 * indicator. The coordinator is held weakly and locked when needed, so a tap or a late answer
 * after it has gone opens nothing. Alerts are offered to the environment first and fall back to
 * this model's own presenter.
 */
#include "settingsviewmodel.h"

#include "settingsaccountscreens.h"
#include "settingsconstants.h"
#include "settingscoordinatorprotocol.h"
#include "settingsmenuenvironment.h"

#include "datacache/tasklistsynchronizing.h"

#include "foundation/localized.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/util/errormodel.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/modifiers/erroralert.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroTask>

namespace kv {

SettingsCoordinatorProtocol::~SettingsCoordinatorProtocol() = default;
SettingsAccountScreensProtocol::~SettingsAccountScreensProtocol() = default;

SettingsViewModel::SettingsViewModel(
    std::shared_ptr<SettingsMenuEnvironment> environment, Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , m_environment(std::move(environment))
    , m_deps(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_profileRefresh(
          std::make_unique<ScreenRequest>(this, [this](const std::exception_ptr &error) { showFailure(error); }))
{
    // Later methods dereference the environment without a test, so it must be set for the model's
    // whole life.
    Q_ASSERT(m_environment);
    connect(m_profileRefresh.get(), &ScreenRequest::busyChanged, this, &SettingsViewModel::busyChanged);
    // The indicator takes every touch of the window until the profile is in, so no other entry opens under it;
    // busy goes off before the profile opens, so the indicator is gone before the profile and any alert show.
    m_activity.setSpinner(m_deps.spinner);
    // Copies the current busy state instead of toggling, so a repeated signal cannot leave the
    // indicator out of step.
    connect(m_profileRefresh.get(), &ScreenRequest::busyChanged, this,
        [this] { m_activity.setShown(m_profileRefresh->isBusy()); });
    // A tablet opens on the profile beside the menu.
    if (m_deps.isPad)
        m_selected = SettingsMenu::Profile;
}

SettingsViewModel::~SettingsViewModel() = default;

// No synchronizer counts as nothing unsent, which gives the plain log-out question.
bool SettingsViewModel::hasUnsentTaskListData() const
{
    TaskListSynchronizing *synchronizer = m_environment->taskListSynchronizer();
    return synchronizer && synchronizer->hasUnsavedData();
}

// Asks the synchronizer afresh on each call, as the message does, so read both together if they
// are to match.
QString SettingsViewModel::logoutConfirmationTitle() const
{
    return hasUnsentTaskListData() ? SettingsTextConstants::unsavedTaskListData() : SettingsTextConstants::logOut();
}

QString SettingsViewModel::logoutConfirmationMessage() const
{
    return hasUnsentTaskListData() ? SettingsTextConstants::unsavedTaskListDataMessage()
                                   : SettingsTextConstants::logoutNow();
}

void SettingsViewModel::setSelected(std::optional<SettingsMenu> row)
{
    // Tapping the highlighted row again emits no change, though perform() still opens its screen.
    if (m_selected == row)
        return;
    m_selected = row;
    Q_EMIT selectedMenuRowChanged();
}

bool SettingsViewModel::isBusy() const
{
    return m_profileRefresh->isBusy();
}

// std::exchange sets the flag and returns its old value: the first call gets false and logs, later
// ones get true and skip.
void SettingsViewModel::viewWillAppear()
{
    ViewController::viewWillAppear();
    // One page view for each opening of the module.
    if (!std::exchange(m_pageViewLogged, true))
        m_environment->logPageViewed();
}

void SettingsViewModel::showFailure(const std::exception_ptr &error)
{
    // Over the whole window: on a phone the profile lies over the menu by the time the alert comes.
    const ErrorModel model(error);
    Alert alert = errorAlert(&model, std::nullopt, {}, {});
    // The environment receives the alert by const reference, so after a false answer it is still
    // whole and can be moved into the local presenter.
    if (!m_environment->presentAlert(alert))
        m_alerts->present(std::move(alert));
}

// Without account screens the profile opens at once; otherwise both the completion and the
// exception callback open it. A run that completes with false also shows a failure built from
// KVErr::code0. The exception callback only opens, since the constructor gave the request
// showFailure() as its error handler.
void SettingsViewModel::refreshProfileAndOpen()
{
    // Weak, so that a pending refresh does not keep the coordinator alive.
    const std::weak_ptr<SettingsCoordinatorProtocol> coordinator = m_deps.coordinator;
    const auto open = [coordinator] {
        if (const auto c = coordinator.lock())
            c->showProfileView();
    };
    // The request's lambda holds its own shared copy, which keeps the screens object alive while
    // that lambda exists.
    const std::shared_ptr<SettingsAccountScreensProtocol> screens = m_environment->accountScreens();
    if (!screens) {
        open();
        return;
    }
    // Always from the server; the profile opens whatever came of it, the alert over it.
    m_profileRefresh->run([screens] { return screens->refreshProfile(); },
        [this, open](bool loaded) {
            open();
            if (!loaded)
                showFailure(std::make_exception_ptr(errorWith(KVErr::code0)));
        },
        [open](const std::exception_ptr &) { open(); });
}

// A tablet keeps its highlight, because the menu stays visible beside the opened screen.
void SettingsViewModel::rowAppeared()
{
    if (!m_deps.isPad)
        setSelected(std::nullopt);
}

void SettingsViewModel::perform(SettingsMenu row)
{
    // The strong reference keeps the coordinator alive until this call returns, even if opening a
    // screen releases it elsewhere.
    const std::shared_ptr<SettingsCoordinatorProtocol> coordinator = m_deps.coordinator.lock();
    if (row == SettingsMenu::LogOut) {
        // The question leaves the highlight where it was.
        Alert alert;
        alert.title = logoutConfirmationTitle();
        alert.message = logoutConfirmationMessage();
        // Tracked before it is known which presenter will show the question, so both routes are
        // counted.
        m_environment->trackAlert(alert.title, alert.message);
        alert.accessibilityIdentifier = QStringLiteral("logoutConfirmation");
        alert.buttons.append(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
        // The button may be pressed much later, so it locks the coordinator at that moment and
        // does nothing if it has gone.
        alert.buttons.append(
            AlertButton{SettingsTextConstants::logOut(), AlertButton::Style::defaultStyle, [weak = m_deps.coordinator] {
                            if (const auto c = weak.lock())
                                c->performLogout();
                        }});
        if (!m_environment->presentAlert(alert))
            m_alerts->present(std::move(alert));
        return;
    }
    // The highlight moves before the coordinator is tested, so it changes even when no screen can
    // open.
    setSelected(row);
    if (!coordinator)
        return;
    switch (row) {
    case SettingsMenu::Profile:
        refreshProfileAndOpen();
        break;
    case SettingsMenu::Preferences:
        m_environment->trackScreen(QStringLiteral("Settings Preferences Screen"));
        coordinator->showPreferencesView();
        break;
    case SettingsMenu::LoginAndSecurity:
        coordinator->showLoginDetailsView();
        break;
    case SettingsMenu::Support:
        m_environment->trackScreen(QStringLiteral("About Screen"));
        coordinator->showSupportView();
        break;
    case SettingsMenu::TermsAndPolicies:
        m_environment->trackScreen(QStringLiteral("Terms Of Service"));
        coordinator->showTermsOfServiceView();
        break;
    // Never reached, as log-out returned above. It keeps the switch complete without a default, so
    // a compiler can warn when an entry is added.
    case SettingsMenu::LogOut:
        break;
    }
}

} // namespace kv
