#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

namespace kv {

class RevealContainer;

/**
 * The detail side of a tablet master/detail module: its own reveal container holds the master list as
 * rear and the detail as front. The detail keeps 483 points at rest; the master widens over the rest.
 */
class DetailContainerViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::RevealContainer *revealViewController READ revealViewController CONSTANT)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QObject *embeddedViewController READ embeddedViewController WRITE setEmbeddedViewController NOTIFY
            embeddedViewControllerChanged)

public:
    static constexpr double detailRestingWidth = 483;

    explicit DetailContainerViewController(QObject *parent = nullptr);
    ~DetailContainerViewController() override;

    [[nodiscard]] RevealContainer *revealViewController() const { return m_container; }
    [[nodiscard]] QObject *embeddedViewController() const { return m_embedded.data(); }
    void setEmbeddedViewController(QObject *controller);

    /** A layout pass: reveal width = width - 483; overdraw = that value when below 483, else 0. */
    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);

    Q_INVOKABLE void swipeLeft();
    Q_INVOKABLE void swipeRight();

Q_SIGNALS:
    void widthChanged();
    void embeddedViewControllerChanged();

protected:
    /** Rests the detail without animation. */
    void viewDidLoad() override;

private:
    RevealContainer *m_container;
    QPointer<QObject> m_embedded;
    double m_width = 0;
};

} // namespace kv
