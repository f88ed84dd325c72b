#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

class QQuickItem;

namespace kv {

/**
 * Tells a screen's controller of its item's life. A screen names its controller once, on its root item:
 *
 *     ViewLifecycle.controller: root.controller
 *
 * The controller then gets viewDidLoad() once the item and everything in it is complete, and its
 * appearance calls in order, never twice in a row:
 * - a page of a StackView follows its StackView status: activating gives viewWillAppear(), activated
 *   viewDidAppear(), deactivating viewWillDisappear(), deactivated viewDidDisappear() (an immediate
 *   push or pop gives both calls at once; a page made first follows its StackView from its push);
 * - any other item appears when it is visible in a window and disappears when it is hidden, leaves the
 *   window or is destroyed.
 */
class ViewLifecycle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to a screen's root item as ViewLifecycle.controller")
    QML_ATTACHED(kv::ViewLifecycle)

    Q_PROPERTY(kv::ViewController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit ViewLifecycle(QObject *attachee = nullptr);
    ~ViewLifecycle() override;

    [[nodiscard]] static ViewLifecycle *qmlAttachedProperties(QObject *object);

    [[nodiscard]] ViewController *controller() const { return m_controller.data(); }
    void setController(ViewController *controller);

Q_SIGNALS:
    void controllerChanged();

private Q_SLOTS:
    void itemCompleted();
    void update();

private:
    enum class Appearance { hidden, appearing, shown, disappearing };

    [[nodiscard]] Appearance itemAppearance() const;
    void followStackView();
    // Brings the controller from `from` to `to` with the calls in between.
    static void drive(ViewController *controller, Appearance from, Appearance to);

    QPointer<QQuickItem> m_item;
    QPointer<ViewController> m_controller;
    QPointer<QObject> m_stackAttached;
    bool m_completed = false;
    Appearance m_appearance = Appearance::hidden;
};

} // namespace kv
