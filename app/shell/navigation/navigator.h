#pragma once

#include <QUrl>
#include <QVariantMap>

namespace kv {

/**
 * How C++ coordinators and controllers move between the app's top-level screens. The root window's
 * StackView implements it (StackViewNavigator); tests record the calls.
 */
class Navigator {
public:
    virtual ~Navigator();
    /** Shows a screen over the current one (a segue to a full-screen scene). */
    virtual void push(const QUrl &page, const QVariantMap &properties = {}) = 0;
    /** Presents a screen as a sheet over the current one. */
    virtual void present(const QUrl &page, const QVariantMap &properties = {}) = 0;
    /** Dismisses the presented sheet, if any. */
    virtual void dismiss() = 0;
    /** Dismisses everything over the root screen. */
    virtual void popToRoot() = 0;
};

} // namespace kv
