#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

namespace kv {

class RevealContainer;

/**
 * Moves the reveal container nearest to a master list as the list is used: on tablets the master/detail
 * container inside the front, on phones the side-menu container itself.
 */
class RevealViewControllerHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the master base screens")

public:
    /** Interface orientations (landscape is 3 or 4; 0 when not known). */
    static constexpr int unknownOrientation = 0;
    static constexpr int landscapeRight = 3;
    static constexpr int landscapeLeft = 4;

    explicit RevealViewControllerHelper(RevealContainer *container, QObject *parent = nullptr);
    ~RevealViewControllerHelper() override;

    [[nodiscard]] RevealContainer *revealViewController() const { return m_container.data(); }

    Q_INVOKABLE void didTapMasterView();
    Q_INVOKABLE void didTapMasterViewCell();
    Q_INVOKABLE void didTapMasterViewHeader();
    Q_INVOKABLE void willBeginEditingMasterView();
    Q_INVOKABLE void willBeginSearchingMasterView();
    /** Tablets only: widens the master list. */
    Q_INVOKABLE void scrollViewWillBeginDragging();
    /** The master's screen appeared; tablets only: widens the master list at once and sets the front's shadow. */
    void viewDidAppear(int orientation);
    Q_INVOKABLE void didRotateFromInterfaceOrientation(int orientation);
    /** Landscape: radius 0.5, offset (0, 1); otherwise radius 2.5, offset (0, 2.5). */
    Q_INVOKABLE void updateFrontViewShadow(int orientation);

private:
    QPointer<RevealContainer> m_container;
};

} // namespace kv
