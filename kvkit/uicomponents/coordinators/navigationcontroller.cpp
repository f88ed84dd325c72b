/*
 * Keeps the list of screens in a navigation flow and tells the QML view about changes through
 * signals. A change is made to the list first and signalled afterwards, so a handler that reads
 * depth(), pageAt() or propertiesAt() sees the new stack. Screens that leave are held for a grace
 * period, because their pages may still be animating.
 */
#include "uicomponents/coordinators/navigationcontroller.h"

#include <QJSEngine>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Longer than any StackView transition.
constexpr std::chrono::milliseconds leavingScreenGrace{1000};

} // namespace

NavigationController::NavigationController(QObject *parent) : QObject(parent)
{
    // Shared pointers own it; QML only shows it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

NavigationController::~NavigationController() = default;

HostedView NavigationController::hostedView() const
{
    // The cast is needed because this method is const while QML gets a mutable pointer to call and
    // observe.
    return {QUrl(u"qrc:/qt/qml/Kelvaro/UIComponents/qml/NavigationStackView.qml"_s),
        {{u"navigationController"_s, QVariant::fromValue(const_cast<NavigationController *>(this))}}};
}

void NavigationController::setViewControllers(Screens screens, bool animated)
{
    // Nulls are dropped here and refused in pushViewController(), which is why pageAt() and
    // propertiesAt() can dereference entries after a mere range check.
    screens.removeAll(nullptr);
    Screens leaving = std::exchange(m_screens, std::move(screens));
    Q_EMIT stackReset(animated);
    Q_EMIT depthChanged();
    QTimer::singleShot(leavingScreenGrace, this, [leaving = std::move(leaving)] {});
}

void NavigationController::pushViewController(std::shared_ptr<ScreenContainer> screen, bool animated)
{
    if (!screen)
        return;
    // Read before the move on the next line, which leaves `screen` null.
    const HostedView view = screen->hostedView();
    m_screens.append(std::move(screen));
    Q_EMIT pushed(view.page, view.properties, animated);
    Q_EMIT depthChanged();
}

void NavigationController::popViewController(bool animated)
{
    // With one screen the depth stays 1 and no signal is sent; an empty stack is covered too, so
    // takeLast() has something to take.
    if (m_screens.size() <= 1)
        return;
    std::shared_ptr<ScreenContainer> leaving = m_screens.takeLast();
    Q_EMIT popped(animated);
    Q_EMIT depthChanged();
    // The page still shows while the StackView animates it away; what it shows lives on until then.
    QTimer::singleShot(leavingScreenGrace, this, [leaving = std::move(leaving)] {});
}

QUrl NavigationController::pageAt(int index) const
{
    return index >= 0 && index < m_screens.size() ? m_screens.at(index)->hostedView().page : QUrl();
}

QVariantMap NavigationController::propertiesAt(int index) const
{
    return index >= 0 && index < m_screens.size() ? m_screens.at(index)->hostedView().properties : QVariantMap();
}

} // namespace kv
