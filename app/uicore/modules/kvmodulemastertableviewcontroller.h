#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"

namespace kv {

/** The module base of the master list of a table screen. */
class KVModuleMasterTableViewController : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KVModuleMasterTableViewController(QObject *parent = nullptr);
    ~KVModuleMasterTableViewController() override;
};

} // namespace kv
