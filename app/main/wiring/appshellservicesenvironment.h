#pragma once

#include "shell/launch/shellservicesenvironment.h"

#include <QPointer>

#include <memory>

namespace kv {

class KVAppDelegate;
class KVAuthorization;
class OfferedShiftsPresenter;
class UpdatePromptController;

/**
 * The shell's services over the graph's objects. The app delegate, the update prompt and the offered
 * shifts' presenter are made before the shell. The session and its facade come only after launch, whose
 * steps go through the shell (and the facade's environment takes the device links, made over the shell):
 * their slots are read when asked, and answer nothing before then.
 */
class AppShellServicesEnvironment final : public ShellServicesEnvironment {
public:
    /**
     * The graph's objects and the slots of those made later. The slots outlive this environment; the
     * objects may go first as the graph is taken down, and are then left alone.
     */
    struct Objects {
        const std::shared_ptr<AuthCacheLayer> &session;
        const std::shared_ptr<KVAuthorization> &authorization;
        KVAppDelegate &appDelegate;
        UpdatePromptController &updatePrompt;
        OfferedShiftsPresenter &offersPresenter;
        /** The offered shifts are shown by the start-up prompts only when the app runs them. */
        bool startUpPrompts = false;
    };

    explicit AppShellServicesEnvironment(Objects objects);

    [[nodiscard]] std::shared_ptr<AuthCacheLayer> session() override;
    [[nodiscard]] QString userIdString() override;
    [[nodiscard]] bool isApplicationActive() override;
    void routeAsTap(const QVariantMap &userInfo) override;
    [[nodiscard]] QCoro::Task<void> presentUpdateRequiredIfNeeded() override;
    void presentOfferedShiftsIfNeeded() override;

private:
    // Ends once the prompt has closed, or at once when none is due.
    [[nodiscard]] static QCoro::Task<void> presentUpdateRequired(QPointer<UpdatePromptController> prompt);

    const std::shared_ptr<AuthCacheLayer> &m_session;
    const std::shared_ptr<KVAuthorization> &m_authorization;
    QPointer<KVAppDelegate> m_appDelegate;
    QPointer<UpdatePromptController> m_updatePrompt;
    QPointer<OfferedShiftsPresenter> m_offersPresenter;
    bool m_startUpPrompts;
};

} // namespace kv
