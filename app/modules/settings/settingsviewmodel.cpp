#include "settingsviewmodel.h"

#include "settingsaccountscreens.h"
#include "settingsconstants.h"
#include "settingscoordinatorprotocol.h"
#include "settingsmenuenvironment.h"

#include "datacache/tasklistsynchronizing.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

namespace kv {

SettingsCoordinatorProtocol::~SettingsCoordinatorProtocol() = default;
SettingsAccountScreensProtocol::~SettingsAccountScreensProtocol() = default;

SettingsViewModel::SettingsViewModel(
    std::shared_ptr<SettingsMenuEnvironment> environment, Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , m_environment(std::move(environment))
    , m_deps(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
{
    Q_ASSERT(m_environment);
    // A tablet opens on the profile beside the menu.
    if (m_deps.isPad)
        m_selected = SettingsMenu::Profile;
}

SettingsViewModel::~SettingsViewModel() = default;

bool SettingsViewModel::hasUnsentTaskListData() const
{
    TaskListSynchronizing *synchronizer = m_environment->taskListSynchronizer();
    return synchronizer && synchronizer->hasUnsavedData();
}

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
    if (m_selected == row)
        return;
    m_selected = row;
    Q_EMIT selectedMenuRowChanged();
}

void SettingsViewModel::rowAppeared()
{
    if (!m_deps.isPad)
        setSelected(std::nullopt);
}

void SettingsViewModel::perform(SettingsMenu row)
{
    const std::shared_ptr<SettingsCoordinatorProtocol> coordinator = m_deps.coordinator.lock();
    if (row == SettingsMenu::LogOut) {
        // The question leaves the highlight where it was.
        Alert alert;
        alert.title = logoutConfirmationTitle();
        alert.message = logoutConfirmationMessage();
        alert.accessibilityIdentifier = QStringLiteral("logoutConfirmation");
        alert.buttons.append(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
        alert.buttons.append(
            AlertButton{SettingsTextConstants::logOut(), AlertButton::Style::destructive, [weak = m_deps.coordinator] {
                            if (const auto c = weak.lock())
                                c->performLogout();
                        }});
        if (!m_environment->presentAlert(alert))
            m_alerts->present(std::move(alert));
        return;
    }
    setSelected(row);
    if (!coordinator)
        return;
    switch (row) {
    case SettingsMenu::Profile:
        coordinator->showProfileView();
        break;
    case SettingsMenu::Preferences:
        coordinator->showPreferencesView();
        break;
    case SettingsMenu::LoginAndSecurity:
        coordinator->showLoginDetailsView();
        break;
    case SettingsMenu::Support:
        coordinator->showSupportView();
        break;
    case SettingsMenu::TermsAndPolicies:
        coordinator->showTermsOfServiceView();
        break;
    case SettingsMenu::LogOut:
        break;
    }
}

} // namespace kv
