#pragma once

#include "webpage/browserpart.h"

#include <QObject>

namespace kv {

/** The browser engine's side of the in-app pages, loaded by `browserPart()` when the first page opens. */
class BrowserEnginePart final : public QObject, public BrowserPart {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.kelvaro.BrowserPart/1.0")
    Q_INTERFACES(kv::BrowserPart)

public:
    using QObject::QObject;

    [[nodiscard]] QObject *makeProfile(QByteArray name, HeaderValue value, QObject *parent) override;
};

} // namespace kv
