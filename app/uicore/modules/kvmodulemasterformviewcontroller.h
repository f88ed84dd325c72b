#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"

namespace kv {

/** The module base of the master of a form screen. */
class KVModuleMasterFormViewController : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KVModuleMasterFormViewController(QObject *parent = nullptr);
    ~KVModuleMasterFormViewController() override;
};

} // namespace kv
