#pragma once

#include <QAbstractItemModel>
#include <qqmlregistration.h>

namespace kv {

// Describes Qt's item model base to QML tooling, so the kit's list models made in QML pass qmllint.
struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace kv
