#pragma once

#include <QCoro/QCoroFwd>
#include <QUrl>

#include <memory>

class QObject;

namespace kv {

class SettingsCoordinatorProtocol;

/** A screen another module gives the settings: its page and the model it shows, which goes with the screen. */
struct SettingsHostedScreen {
    QUrl page;
    QObject *model = nullptr;
};

/**
 * The profile and login-details screens, which live in a module of their own; the settings coordinator
 * shows them as its own detail screens and they ask it for the screens they open.
 */
class SettingsAccountScreensProtocol {
public:
    virtual ~SettingsAccountScreensProtocol();

    [[nodiscard]] virtual SettingsHostedScreen profileScreen(std::weak_ptr<SettingsCoordinatorProtocol> coordinator)
        = 0;
    [[nodiscard]] virtual SettingsHostedScreen loginDetailsScreen(
        std::weak_ptr<SettingsCoordinatorProtocol> coordinator)
        = 0;
    /** The signed-in user's profile fetched afresh from the server: false for a refusal; throws what went wrong. */
    [[nodiscard]] virtual QCoro::Task<bool> refreshProfile() = 0;
};

} // namespace kv
