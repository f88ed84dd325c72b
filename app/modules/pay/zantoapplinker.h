#pragma once

#include "zantobanner.h"

#include <QCoro/QCoroFwd>
#include <QUrl>

#include <functional>
#include <memory>

namespace kv {

class KeychainBackend;

/**
 * Sends the user to the companion pay-card app or its store page. For the phone's own platform the
 * onboarding token goes first into the hand-off keychain item the companion app reads (Secret Service
 * only; replaced on every write, never logged or kept elsewhere).
 */
class ZantoAppLinker {
public:
    /** Asks the desktop to open a link; false when nothing handles it. */
    using OpenUrl = std::function<bool(const QUrl &)>;

    ZantoAppLinker(std::shared_ptr<KeychainBackend> keychain, OpenUrl openUrl);

    /**
     * Android: the Play Store page. The phone's own platform: the token handed over (a failing write is
     * ignored), then the companion app, or its App Store page when no app takes "zanto://". The link
     * that was opened; none when nothing could be.
     */
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> linkToZantoApp(
        ZantoOrganizationConfigDTO config, AppPlatform platform);

private:
    std::shared_ptr<KeychainBackend> m_keychain;
    OpenUrl m_openUrl;
};

} // namespace kv
