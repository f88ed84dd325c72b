#pragma once

#include "shell/launch/shellservicesenvironment.h"

#include <memory>

namespace kv {

class KVAppDelegate;
class KVAuthorization;
class OfferedShiftsPresenter;
class UpdatePromptController;

/**
 * The shell's services over the graph's objects. Each is made after the services, so its place is read
 * when asked; what does not exist yet answers nothing.
 */
class AppShellServicesEnvironment final : public ShellServicesEnvironment {
public:
    /** The graph's places of the objects; they outlive this. */
    struct Objects {
        const std::shared_ptr<AuthCacheLayer> *session = nullptr;
        const std::shared_ptr<KVAuthorization> *authorization = nullptr;
        const std::unique_ptr<KVAppDelegate> *appDelegate = nullptr;
        const std::unique_ptr<UpdatePromptController> *updatePrompt = nullptr;
        const std::unique_ptr<OfferedShiftsPresenter> *offersPresenter = nullptr;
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
    [[nodiscard]] static QCoro::Task<void> presentUpdateRequired(UpdatePromptController *prompt);

    Objects m_objects;
};

} // namespace kv
