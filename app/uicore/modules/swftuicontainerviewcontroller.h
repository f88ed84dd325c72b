#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"

namespace kv {

/**
 * The host of a coordinator-built module inside its front: it carries the module's root screen and knows
 * nothing of it, runs the first-load sequence after login (launch pop-ups, then the update check and the
 * rating) and, when the app becomes active, sends a single-sign-on session that lost its token to the
 * logout. It has no store-change or activation hooks of its own.
 */
class SwftUIContainerViewController : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SwftUIContainerViewController(QObject *parent = nullptr);
    ~SwftUIContainerViewController() override;
};

} // namespace kv
