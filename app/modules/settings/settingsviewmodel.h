#pragma once

#include "uicomponents/scene/viewcontroller.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class ScreenRequest;
class SettingsCoordinatorProtocol;
class SettingsMenuEnvironment;
class SpinnerPresenterProtocol;

/**
 * The settings root menu: six fixed entries in two sections ("Personal Settings": Profile, Preferences,
 * Login & Security; "More": Support, Terms & Policies, Log Out). A chosen entry opens through the
 * coordinator; Log Out asks first, more strongly while task-list writes wait to be sent.
 */
class SettingsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the root menu")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    /** The highlighted entry; -1 for none. */
    Q_PROPERTY(int selectedMenuRow READ selectedMenuRow NOTIFY selectedMenuRowChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The profile refresh before the profile opens. */
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    enum class SettingsMenu { Profile = 0, Preferences, LoginAndSecurity, Support, TermsAndPolicies, LogOut };
    Q_ENUM(SettingsMenu)

    struct Dependencies {
        std::weak_ptr<SettingsCoordinatorProtocol> coordinator;
        bool isPad = false;
        /** The app's activity indicator over the top-most screen while the profile is fetched; none: not shown. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    SettingsViewModel(
        std::shared_ptr<SettingsMenuEnvironment> environment, Dependencies dependencies, QObject *parent = nullptr);
    ~SettingsViewModel() override;

    [[nodiscard]] int selectedMenuRow() const { return m_selected ? int(*m_selected) : -1; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isBusy() const;

    /** The log-out question, read at the moment it is asked. */
    [[nodiscard]] QString logoutConfirmationTitle() const;
    [[nodiscard]] QString logoutConfirmationMessage() const;

    /** A tap on an entry. */
    Q_INVOKABLE void perform(kv::SettingsViewModel::SettingsMenu row);
    /** A row came into view: a phone shows no highlight on coming back from an entry. */
    Q_INVOKABLE void rowAppeared();

Q_SIGNALS:
    void selectedMenuRowChanged();
    void busyChanged();

protected:
    void viewWillAppear() override;

private:
    void setSelected(std::optional<SettingsMenu> row);
    [[nodiscard]] bool hasUnsentTaskListData() const;
    void refreshProfileAndOpen();
    void showFailure(const std::exception_ptr &error);

    std::shared_ptr<SettingsMenuEnvironment> m_environment;
    Dependencies m_deps;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_profileRefresh;
    std::optional<SettingsMenu> m_selected;
    bool m_pageViewLogged = false;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
