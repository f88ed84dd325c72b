#pragma once

#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <qqmlregistration.h>

namespace kv {

class RevealFrontViewController;

/**
 * The side-menu reveal container: the menu lies behind, the front (a module front container) lies on top
 * and slides sideways to reveal it. The front rests shifted right by the rear reveal width and opens to
 * that width plus the rear overdraw. An animated move is under way until the view reports its end.
 */
class RevealContainer : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("uicore/reveal/revealfrontviewcontroller.h")
    QML_ELEMENT
    QML_UNCREATABLE("the shell makes the reveal container")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(double rearRevealWidth READ rearRevealWidth NOTIFY geometryChanged)
    Q_PROPERTY(double rearOverdraw READ rearOverdraw NOTIFY geometryChanged)
    /** Where the front's leading edge is, or is sliding to. */
    Q_PROPERTY(double frontOffset READ frontOffset NOTIFY frontOffsetChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    /** Whether the view animates the current change of frontOffset. */
    Q_PROPERTY(bool animated READ isAnimated NOTIFY movingChanged)
    Q_PROPERTY(Position position READ position NOTIFY positionChanged)
    Q_PROPERTY(Position targetPosition READ targetPosition NOTIFY positionChanged)
    Q_PROPERTY(kv::RevealFrontViewController *front READ front NOTIFY frontChanged)
    /**
     * The front the view shows: the front, from the loop's turn after it was set, so that its slide has started
     * before the view makes its screen and the slide's first step counts the time that took.
     */
    Q_PROPERTY(kv::RevealFrontViewController *shownFront READ shownFront NOTIFY shownFrontChanged)
    /** A spinner over the whole container (special menu entries). */
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(double frontShadowRadius READ frontShadowRadius NOTIFY frontShadowChanged)
    Q_PROPERTY(double frontShadowOffset READ frontShadowOffset NOTIFY frontShadowChanged)
    /**
     * Where a module screen presents what covers the whole shell (the launch pop-ups): above the menu,
     * the icon rail and the front's toolbar, below the alerts. Set by the shell's view.
     */
    Q_PROPERTY(
        QQuickItem *presentationHost READ presentationHost WRITE setPresentationHost NOTIFY presentationHostChanged)

public:
    enum class Position { Resting, Open };
    Q_ENUM(Position)

    explicit RevealContainer(UserInterfaceIdiom idiom, QObject *parent = nullptr);
    ~RevealContainer() override;

    [[nodiscard]] UserInterfaceIdiom idiom() const { return m_idiom; }
    [[nodiscard]] bool isPad() const { return m_idiom == UserInterfaceIdiom::pad; }

    [[nodiscard]] double rearRevealWidth() const { return m_rearRevealWidth; }
    [[nodiscard]] double rearOverdraw() const { return m_rearOverdraw; }
    void setRearRevealWidth(double width);
    void setRearOverdraw(double overdraw);

    /** The front's offset at a position. */
    [[nodiscard]] double offsetAt(Position position) const;
    [[nodiscard]] double frontOffset() const { return offsetAt(m_target); }

    [[nodiscard]] Position position() const { return m_position; }
    [[nodiscard]] Position targetPosition() const { return m_target; }
    [[nodiscard]] bool isMoving() const { return m_moving; }
    [[nodiscard]] bool isAnimated() const { return m_animated; }
    /** Settled at the position, not moving. */
    [[nodiscard]] bool isAt(Position position) const { return !m_moving && m_position == position; }

    /**
     * Moves the front. Without animation it arrives at once; with animation it is moving until
     * finishMove(). Tells the front it will move, and that it did.
     */
    void setFrontViewPosition(Position position, bool animated);
    /** The view reports that the slide has ended. */
    Q_INVOKABLE void finishMove();

    [[nodiscard]] RevealFrontViewController *front() const;
    [[nodiscard]] RevealFrontViewController *shownFront() const;
    /**
     * Replaces the front without animation; the container owns it and drops the previous one. Once the
     * previous one is gone, the engine of the shell's view (the presentation host's) lets go of the QML
     * types that nothing shown uses any more.
     */
    void setFrontViewController(RevealFrontViewController *front);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    /** One spinner over the current screen: shown until removed, however often it is added. */
    void addActivityIndicator();
    void removeActivityIndicator();
    /** The app's busy indicator, which the spinner is; without one only `busy` says so. Not owned. */
    void setSpinnerPresenter(SpinnerPresenterProtocol *spinner) { m_spinner = spinner; }

    /** The front's shadow (black): blur radius and downward offset in points. */
    [[nodiscard]] double frontShadowRadius() const { return m_shadowRadius; }
    [[nodiscard]] double frontShadowOffset() const { return m_shadowOffset; }
    void setFrontShadow(double radius, double offset);

    [[nodiscard]] QQuickItem *presentationHost() const { return m_presentationHost.data(); }
    void setPresentationHost(QQuickItem *host);

Q_SIGNALS:
    void presentationHostChanged();
    void frontShadowChanged();
    void geometryChanged();
    void frontOffsetChanged();
    void movingChanged();
    void positionChanged();
    void frontChanged();
    void shownFrontChanged();
    void busyChanged();
    void willMoveTo(kv::RevealContainer::Position position);
    void didMoveTo(kv::RevealContainer::Position position);

private:
    void arrive();
    void releaseUnusedTypes();

    QPointer<QQuickItem> m_presentationHost;

    UserInterfaceIdiom m_idiom;
    double m_rearRevealWidth = 0;
    double m_rearOverdraw = 0;
    Position m_position = Position::Resting;
    Position m_target = Position::Resting;
    bool m_moving = false;
    bool m_animated = false;
    QPointer<RevealFrontViewController> m_front;
    QPointer<RevealFrontViewController> m_shownFront;
    bool m_busy = false;
    QPointer<SpinnerPresenterProtocol> m_spinner;
    // The screen the spinner went on; it is taken from that one even when another came over it since.
    QPointer<QObject> m_spinnerScreen;
    double m_shadowRadius = 2.5;
    double m_shadowOffset = 2.5;
};

} // namespace kv
