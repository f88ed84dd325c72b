#pragma once

#include "uicore/reveal/kvmenuproperties.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/menuentry.h"
#include "uicore/reveal/shellcontext.h"

#include "uicomponents/scene/viewcontroller.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

class RevealFrontViewController;
class SideMenuModel;
struct Notification;

/**
 * The side menu: the rear of the reveal container, listing the modules the store has enabled in the
 * order of the app's menu definition. Choosing a row opens that module's front (or runs a special entry);
 * the menu also opens the landing module once after login, routes deep links and requests to open a
 * module, performs the logout segues and rebuilds itself when the store changes.
 */
class RevealRearViewController : public kv::ViewController {
    Q_OBJECT
    Q_MOC_INCLUDE("uicore/reveal/sidemenumodel.h")
    Q_MOC_INCLUDE("uicore/reveal/revealcontainer.h")
    QML_ELEMENT
    QML_UNCREATABLE("the shell makes the side menu")

    Q_PROPERTY(kv::SideMenuModel *model READ model CONSTANT)
    Q_PROPERTY(kv::RevealContainer *revealViewController READ revealViewController CONSTANT)
    Q_PROPERTY(int selectedMenuIndex READ selectedMenuIndex NOTIFY selectionChanged)
    Q_PROPERTY(int selectedModuleId READ selectedModuleId NOTIFY selectionChanged)

public:
    static constexpr int noModuleSelected = noMenuModuleId;
    static constexpr double menuWidth = 260;

    RevealRearViewController(ShellContext context, RevealContainer *container, QObject *parent = nullptr);
    ~RevealRearViewController() override;

    [[nodiscard]] SideMenuModel *model() const { return m_model; }
    [[nodiscard]] RevealContainer *revealViewController() const { return m_container.data(); }
    [[nodiscard]] const QList<MenuEntry> &menuItems() const { return m_menuItems; }
    [[nodiscard]] int selectedMenuIndex() const { return m_selectedMenuIndex; }
    [[nodiscard]] int selectedModuleId() const { return m_selectedModuleId; }
    [[nodiscard]] bool isFirstTime() const { return m_firstTime; }
    [[nodiscard]] KVMenuProperties &menuProps() { return m_menuProps; }

    /** The shell has left the screen (a logout): the menu stops observing, as a menu that is gone would. */
    void shellDidLeave();

    /** A tap on a row. */
    Q_INVOKABLE void didSelectRow(int row);
    /** Swipes on the menu: left rests the front, right opens it. */
    Q_INVOKABLE void swipeLeft();
    Q_INVOKABLE void swipeRight();

    /** Selects and opens the first entry of a module id; a module the menu does not list is ignored. */
    void selectModule(int moduleId, const std::optional<QVariantMap> &moduleInfo = std::nullopt);
    /** Opens one entry. */
    void didSelectMenuItem(const MenuEntry &entry, const std::optional<QVariantMap> &moduleInfo);
    /** Reloads the entries and keeps the open module's row selected. */
    void refreshData();
    /**
     * After a store switch: the menu is read again and the module in front is made anew for the new store,
     * in the design that store uses (the row of the same title); the first module opens when the new store
     * has none such.
     */
    void storeDidChange();
    /** The row of a module, -1 when the menu does not list it. */
    [[nodiscard]] int rowForModule(int moduleId) const;

Q_SIGNALS:
    void selectionChanged();

protected:
    /** Reads the menu and starts observing the shell's notifications. */
    void viewDidLoad() override;
    /** The first appearance opens the landing module (once per menu). */
    void viewDidAppear() override;

private:
    void observeNotifications();
    void rebuildRows();
    void setSelectedMenuIndex(int row);
    void presentNotImplemented(const QString &message);
    void handleAuthFailure(const Notification &notification);
    void handleDataLoadComplete(const Notification &notification);
    void handleDeepLink(const Notification &notification);
    void handleNavigateToModule(const Notification &notification);
    void animateMenuTitles();

    ShellContext m_context;
    QPointer<RevealContainer> m_container;
    SideMenuModel *m_model;
    KVMenuProperties m_menuProps;
    QList<MenuEntry> m_menuItems;
    int m_selectedMenuIndex = -1;
    int m_selectedModuleId = noModuleSelected;
    bool m_firstTime = true;
};

} // namespace kv
