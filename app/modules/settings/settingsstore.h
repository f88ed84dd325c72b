#pragma once

#include <QObject>

namespace kv {

/** What a settings screen tells the others. */
enum class SettingsAction { reloadData };

/**
 * The settings module's event bus: an editing screen sends, the list screens reload. Nothing is kept: a
 * listener connected after a send never sees it. One for the whole run.
 */
class SettingsStoreProtocol : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SettingsStoreProtocol() override;
    virtual void send(SettingsAction action) = 0;

Q_SIGNALS:
    void actionSent(kv::SettingsAction action);
};

class SettingsStore final : public SettingsStoreProtocol {
    Q_OBJECT

public:
    using SettingsStoreProtocol::SettingsStoreProtocol;
    void send(SettingsAction action) override { Q_EMIT actionSent(action); }
};

} // namespace kv
