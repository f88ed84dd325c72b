#pragma once

#include "uicomponents/coordinators/splitnavigator.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

namespace kv {

/**
 * The master and detail split of a coordinator's flow. SplitControllerWrapper.qml draws it with a
 * SplitView: the primary column beside the secondary one, or, in compact width (which the view reports
 * through `collapsed`), one column as the delegate decides. A presented screen covers the whole split.
 *
 * Owned by shared pointers (the coordinator only watches it), never by QML.
 */
class SplitController : public QObject, public SplitNavigator {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a coordinator makes the split")

    Q_PROPERTY(QUrl primaryPage READ primaryPage NOTIFY primaryChanged)
    Q_PROPERTY(QVariantMap primaryProperties READ primaryProperties NOTIFY primaryChanged)
    Q_PROPERTY(QUrl secondaryPage READ secondaryPage NOTIFY secondaryChanged)
    Q_PROPERTY(QVariantMap secondaryProperties READ secondaryProperties NOTIFY secondaryChanged)
    Q_PROPERTY(QUrl presentedPage READ presentedPage NOTIFY presentedChanged)
    Q_PROPERTY(QVariantMap presentedProperties READ presentedProperties NOTIFY presentedChanged)
    Q_PROPERTY(bool collapsed READ isCollapsed WRITE setCollapsed NOTIFY layoutChanged)
    Q_PROPERTY(bool showsPrimary READ showsPrimary NOTIFY layoutChanged)
    Q_PROPERTY(bool showsSecondary READ showsSecondary NOTIFY layoutChanged)

public:
    explicit SplitController(QObject *parent = nullptr);
    ~SplitController() override;

    [[nodiscard]] HostedView hostedView() const override;

    [[nodiscard]] std::weak_ptr<SplitControllerDelegate> delegate() const override { return m_delegate; }
    void setDelegate(std::weak_ptr<SplitControllerDelegate> delegate) override;
    [[nodiscard]] DisplayMode preferredDisplayMode() const override { return m_displayMode; }
    void setPreferredDisplayMode(DisplayMode mode) override;

    [[nodiscard]] Screens viewControllers() const override;
    void setViewControllers(Screens columns) override;
    void showDetailViewController(std::shared_ptr<ScreenContainer> screen) override;
    void present(std::shared_ptr<ScreenContainer> screen, bool animated) override;
    void dismiss(bool animated) override;

    [[nodiscard]] QUrl primaryPage() const;
    [[nodiscard]] QVariantMap primaryProperties() const;
    [[nodiscard]] QUrl secondaryPage() const;
    [[nodiscard]] QVariantMap secondaryProperties() const;
    [[nodiscard]] QUrl presentedPage() const;
    [[nodiscard]] QVariantMap presentedProperties() const;

    [[nodiscard]] bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    /** What shows now, from the width, the display mode and, when collapsed, the delegate's answer. */
    [[nodiscard]] bool showsPrimary() const;
    [[nodiscard]] bool showsSecondary() const;

Q_SIGNALS:
    void primaryChanged();
    void secondaryChanged();
    void presentedChanged();
    void layoutChanged();

private:
    void release(std::shared_ptr<ScreenContainer> screen);
    [[nodiscard]] bool dropsSecondaryWhenCollapsed() const;

    std::weak_ptr<SplitControllerDelegate> m_delegate;
    DisplayMode m_displayMode = DisplayMode::automatic;
    std::shared_ptr<ScreenContainer> m_primary;
    std::shared_ptr<ScreenContainer> m_secondary;
    std::shared_ptr<ScreenContainer> m_presented;
    bool m_collapsed = false;
};

} // namespace kv
