#pragma once

#include <QObject>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The base of a screen's controller. The screen's QML names its controller once on its root item
 * (`ViewLifecycle.controller: root.controller`) and ViewLifecycle reports the item's life here, so no
 * QML calls a lifecycle method. Subclasses override the protected hooks they need; C++ (and tests)
 * drive the same life through the public calls below, as the item would.
 *
 * Subclasses name it `kv::ViewController` in their base list: Qt 6.4's type registrar finds a QML type's
 * base only by its full name, and without it QML tooling does not know what the subclass is.
 */
class ViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen's controller is one of its subclasses")

public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    [[nodiscard]] bool isViewLoaded() const { return m_viewLoaded; }
    /** Runs viewDidLoad() the first time; later calls do nothing. */
    void loadViewIfNeeded();
    /** Starts an appearance (viewWillAppear()) or a disappearance (viewWillDisappear()); loads first. */
    void beginAppearanceTransition(bool isAppearing);
    /** Ends the transition begun last with viewDidAppear() or viewDidDisappear(); nothing when none is open. */
    void endAppearanceTransition();

protected:
    // The hooks; the base's do nothing.
    virtual void viewDidLoad();
    virtual void viewWillAppear();
    virtual void viewDidAppear();
    virtual void viewWillDisappear();
    virtual void viewDidDisappear();

private:
    bool m_viewLoaded = false;
    std::optional<bool> m_transitionAppearing;
};

} // namespace kv
