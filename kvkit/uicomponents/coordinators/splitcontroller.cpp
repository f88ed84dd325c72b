/*
 * Holds the primary, secondary and presented screens of a split and works out which columns are
 * visible. Setters swap the stored screens first, pass the old ones to release() and then emit the
 * signals that make QML read the page and visibility properties again. Visibility is not stored:
 * showsPrimary() and showsSecondary() compute it on each read from the columns, the collapsed
 * flag, the display mode and the delegate's answer.
 */
#include "uicomponents/coordinators/splitcontroller.h"

#include <QJSEngine>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Longer than any column or sheet transition.
constexpr std::chrono::milliseconds replacedColumnGrace{1000};

} // namespace

SplitControllerDelegate::~SplitControllerDelegate() = default;

SplitController::SplitController(QObject *parent) : QObject(parent)
{
    // Keeps the QML engine from deleting an object whose lifetime belongs to shared pointers.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

SplitController::~SplitController() = default;

HostedView SplitController::hostedView() const
{
    return {QUrl(u"qrc:/qt/qml/Kelvaro/UIComponents/qml/SplitControllerWrapper.qml"_s),
        {{u"splitVC"_s, QVariant::fromValue(const_cast<SplitController *>(this))}}};
}

void SplitController::setDelegate(std::weak_ptr<SplitControllerDelegate> delegate)
{
    m_delegate = std::move(delegate);
    // The delegate's answer feeds showsPrimary() and showsSecondary(), so a new delegate can
    // change what is visible.
    Q_EMIT layoutChanged();
}

void SplitController::setPreferredDisplayMode(DisplayMode mode)
{
    m_displayMode = mode;
    Q_EMIT layoutChanged();
}

SplitNavigator::Screens SplitController::viewControllers() const
{
    // Unset columns are left out rather than returned as null: with only a secondary column set,
    // the list has one entry and it is at index 0.
    Screens columns;
    if (m_primary)
        columns.append(m_primary);
    if (m_secondary)
        columns.append(m_secondary);
    return columns;
}

void SplitController::setViewControllers(Screens columns)
{
    // value() yields a null pointer past the end of the list, so a list of one screen sets the
    // primary column and clears the secondary. Both columns are swapped before the first signal,
    // so no handler sees a new primary beside an old secondary.
    release(std::exchange(m_primary, columns.value(0)));
    release(std::exchange(m_secondary, columns.value(1)));
    Q_EMIT primaryChanged();
    Q_EMIT secondaryChanged();
    Q_EMIT layoutChanged();
}

void SplitController::showDetailViewController(std::shared_ptr<ScreenContainer> screen)
{
    if (!screen)
        return;
    release(std::exchange(m_secondary, std::move(screen)));
    Q_EMIT secondaryChanged();
    Q_EMIT layoutChanged();
}

void SplitController::present(std::shared_ptr<ScreenContainer> screen, bool)
{
    if (!screen)
        return;
    release(std::exchange(m_presented, std::move(screen)));
    Q_EMIT presentedChanged();
}

void SplitController::dismiss(bool)
{
    if (!m_presented)
        return;
    // m_presented is already null when the signal goes out, so presentedPage() then reads as an
    // empty URL.
    release(std::exchange(m_presented, nullptr));
    Q_EMIT presentedChanged();
}

void SplitController::release(std::shared_ptr<ScreenContainer> screen)
{
    // The old page may still be on screen for its transition; what it shows lives on until then.
    if (screen)
        QTimer::singleShot(replacedColumnGrace, this, [screen = std::move(screen)] {});
}

QUrl SplitController::primaryPage() const
{
    return m_primary ? m_primary->hostedView().page : QUrl();
}

QVariantMap SplitController::primaryProperties() const
{
    return m_primary ? m_primary->hostedView().properties : QVariantMap();
}

QUrl SplitController::secondaryPage() const
{
    return m_secondary ? m_secondary->hostedView().page : QUrl();
}

QVariantMap SplitController::secondaryProperties() const
{
    return m_secondary ? m_secondary->hostedView().properties : QVariantMap();
}

QUrl SplitController::presentedPage() const
{
    return m_presented ? m_presented->hostedView().page : QUrl();
}

QVariantMap SplitController::presentedProperties() const
{
    return m_presented ? m_presented->hostedView().properties : QVariantMap();
}

void SplitController::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT layoutChanged();
}

bool SplitController::dropsSecondaryWhenCollapsed() const
{
    // Without a delegate the secondary column takes the width, as the platform does.
    const std::shared_ptr<SplitControllerDelegate> delegate = m_delegate.lock();
    // The delegate is locked for the length of the call and asked again on each read; its answer
    // is not cached.
    return delegate && delegate->collapseSecondaryOntoPrimary(*const_cast<SplitController *>(this));
}

bool SplitController::showsPrimary() const
{
    if (!m_primary)
        return false;
    // Collapsed with both columns set, exactly one shows: a delegate answering true gives primary
    // true and secondary false, and false or no delegate gives the reverse. A column that is alone
    // shows whatever the delegate says.
    if (m_collapsed)
        return !m_secondary || dropsSecondaryWhenCollapsed();
    // Side by side, only primaryHidden hides the primary column, and only while there is a
    // secondary one to fill the space.
    return m_displayMode != DisplayMode::primaryHidden || !m_secondary;
}

bool SplitController::showsSecondary() const
{
    if (!m_secondary)
        return false;
    if (m_collapsed)
        return !m_primary || !dropsSecondaryWhenCollapsed();
    return true;
}

} // namespace kv
