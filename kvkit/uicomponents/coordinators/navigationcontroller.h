#pragma once

#include "uicomponents/coordinators/stacknavigator.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

namespace kv {

/**
 * The navigation stack of a coordinator's flow. NavigationStackView.qml draws it with a StackView that
 * follows the signals below; the stack itself is kept here, with the screens it keeps alive.
 *
 * Owned by shared pointers (the coordinator only watches it), never by QML.
 */
class NavigationController : public QObject, public StackNavigator {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a coordinator makes the navigation stack")

    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    explicit NavigationController(QObject *parent = nullptr);
    ~NavigationController() override;

    [[nodiscard]] HostedView hostedView() const override;

    [[nodiscard]] Screens viewControllers() const override { return m_screens; }
    void setViewControllers(Screens screens, bool animated) override;
    void pushViewController(std::shared_ptr<ScreenContainer> screen, bool animated) override;
    void popViewController(bool animated) override;

    [[nodiscard]] int depth() const { return int(m_screens.size()); }
    /** The page and the properties of the screen at `index` (0 is the root), for the StackView. */
    Q_INVOKABLE [[nodiscard]] QUrl pageAt(int index) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap propertiesAt(int index) const;

Q_SIGNALS:
    /** The whole stack was replaced: the view rebuilds itself from pageAt()/propertiesAt(). */
    void stackReset(bool animated);
    void pushed(const QUrl &page, const QVariantMap &properties, bool animated);
    void popped(bool animated);
    void depthChanged();

private:
    Screens m_screens;
};

} // namespace kv
