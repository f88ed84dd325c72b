#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"

namespace kv {

/** The module base of table master lists with their own table. */
class KVModuleMasterViewController : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KVModuleMasterViewController(QObject *parent = nullptr);
    ~KVModuleMasterViewController() override;
};

} // namespace kv
