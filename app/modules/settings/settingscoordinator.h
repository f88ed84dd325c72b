#pragma once

#include "settingscoordinatorprotocol.h"

#include "shell/registry/modulecoordinator.h"

#include "uicomponents/coordinators/hostedview.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class EngagementMessaging;
class NavigationController;
class Registry;
class RevealFrontViewController;
class SettingsScreen;
class ShiftsCalendarSyncProxy;
class StackViewNavigator;

/**
 * Builds the settings module and every step inside it: the root menu, beside the chosen entry's screen on
 * a tablet (the Preferences column keeps its own stack there), or with each screen over the one before it
 * on a phone; and the way out to the login screen. One per opening of the module; the module front keeps it
 * and its screens alive, and each screen's model lives as long as its screen.
 */
class SettingsCoordinator final : public QObject,
                                  public SettingsCoordinatorProtocol,
                                  public std::enable_shared_from_this<SettingsCoordinator> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coordinator factory makes the settings coordinator")
    Q_MOC_INCLUDE("uicomponents/coordinators/navigationcontroller.h")
    Q_MOC_INCLUDE("uicore/reveal/revealfrontviewcontroller.h")

    /** The root menu's stack; a phone's screens are pushed onto it. */
    Q_PROPERTY(kv::NavigationController *primary READ primary CONSTANT)
    /** The tablet's detail column; none on a phone. */
    Q_PROPERTY(kv::NavigationController *secondary READ secondary NOTIFY secondaryChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The front that shows the module: the way to the side menu's log-out. */
    Q_PROPERTY(kv::RevealFrontViewController *revealFrontViewController READ revealFrontViewController WRITE
            setRevealFrontViewController NOTIFY revealFrontViewControllerChanged)
    /** The model of the store-aware title; none when the app has none to give. */
    Q_PROPERTY(kv::SelectStoreViewModelProtocol *selectStoreViewModel READ selectStoreViewModel CONSTANT)
    Q_PROPERTY(kv::SpinnerPresenterProtocol *selectStoreSpinner READ selectStoreSpinner CONSTANT)

public:
    struct Dependencies {
        /** Resolves each screen's collaborators when it is built; not owned. */
        Registry *registry = nullptr;
        UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
        /** Server pages are shown (not in the screen tests, which run without the browser engine). */
        bool webContent = true;
        /** The calendar sync the reminder and switch start; not owned. */
        ShiftsCalendarSyncProxy *calendarSync = nullptr;
        QPointer<EngagementMessaging> messaging;
        /** The app window's sheet, where the module's modal shows; none: those screens are pushed instead. */
        StackViewNavigator *sheets = nullptr;
    };

    [[nodiscard]] static std::shared_ptr<SettingsCoordinator> create(Dependencies dependencies);
    ~SettingsCoordinator() override;

    /** The module's first screen: the root menu, and on a tablet the detail column beside it. */
    [[nodiscard]] ModuleRootScreen startFlow();

    [[nodiscard]] NavigationController *primary() const;
    [[nodiscard]] NavigationController *secondary() const;
    [[nodiscard]] bool isPad() const { return m_deps.idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] RevealFrontViewController *revealFrontViewController() const;
    void setRevealFrontViewController(RevealFrontViewController *front);
    [[nodiscard]] SelectStoreViewModelProtocol *selectStoreViewModel() const { return m_selectStore.get(); }
    [[nodiscard]] SpinnerPresenterProtocol *selectStoreSpinner() const { return m_selectStoreSpinner.get(); }

    void showSupportView() override;
    void showTermsOfServiceView() override;
    void showProfileView() override;
    void showPreferencesView() override;
    void showLoginDetailsView() override;
    void showCalendarSync(bool isPad) override;
    void showNotifications(bool isPad) override;
    void showHomeScreen(bool isPad) override;
    void showShiftView() override;
    void performLogout() override;
    void goBack() override;
    void pushScreen(const QUrl &page, QObject *model) override;
    /** Takes the modal and the screens inside it away; nothing when none shows. */
    void dismissModal();
    /** The back button of a screen. */
    Q_INVOKABLE void back() { goBack(); }

    /** The module's pages. */
    [[nodiscard]] static QUrl moduleScreenPage();

Q_SIGNALS:
    void secondaryChanged();
    void revealFrontViewControllerChanged();

private:
    explicit SettingsCoordinator(Dependencies dependencies);
    /** A screen with the model it shows; the model goes with the screen. */
    [[nodiscard]] std::shared_ptr<SettingsScreen> screen(
        const QString &page, QObject *model, bool showsBack, QVariantMap extra = {});
    [[nodiscard]] std::shared_ptr<SettingsScreen> screen(
        const QUrl &page, QObject *model, bool showsBack, QVariantMap extra = {});
    void showDetail(const QUrl &page, QObject *model);
    void showDetail(const QString &page, QObject *model, QVariantMap extra = {});
    /** On a tablet inside the Preferences column, else as the detail. */
    void showInPreferences(bool isPad, const QString &page, QObject *model);
    void showPlaceholder(const QString &title);
    void modalClosed();

    Dependencies m_deps;
    std::shared_ptr<NavigationController> m_primary;
    std::shared_ptr<NavigationController> m_secondary;
    std::weak_ptr<NavigationController> m_preferencesNC;
    /** The stack in the window's sheet while the module's modal shows. */
    std::shared_ptr<NavigationController> m_modal;
    QPointer<RevealFrontViewController> m_front;
    // The title's own store switcher, one for each opening of the module.
    std::shared_ptr<SelectStoreViewModelProtocol> m_selectStore;
    std::shared_ptr<SpinnerPresenterProtocol> m_selectStoreSpinner;
};

/** The settings module's first screen as the module front asks for it. */
class SettingsModuleCoordinator final : public ModuleCoordinator {
public:
    explicit SettingsModuleCoordinator(std::shared_ptr<SettingsCoordinator> coordinator)
        : m_coordinator(std::move(coordinator))
    {
    }
    [[nodiscard]] ModuleRootScreen startFlow() override { return m_coordinator->startFlow(); }

private:
    std::shared_ptr<SettingsCoordinator> m_coordinator;
};

} // namespace kv
