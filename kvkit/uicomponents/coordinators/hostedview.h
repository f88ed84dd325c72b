#pragma once

#include <QUrl>
#include <QVariantMap>

namespace kv {

/** A declarative view: the QML page that draws it and the properties it is made with. */
struct HostedView {
    QUrl page;
    QVariantMap properties;
};

} // namespace kv
