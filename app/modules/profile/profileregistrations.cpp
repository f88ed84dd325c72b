/*
 * Builds the models of the profile and login-details screens and of their two editors, and puts
 * the editors on the settings coordinator's stack. Registering the module only stores two
 * factories; a screen's dependencies are resolved from the registry when that screen is opened.
 * The first screens are returned to the coordinator, while the editors are pushed later through
 * callbacks that the screens' models hold. Control returns the same way: an editor's close or back
 * locks the coordinator and asks it to go back. The coordinator is held weakly throughout, so
 * after its end these calls do nothing.
 */
#include "profileregistrations.h"

#include "editlogindetailsenvironment.h"
#include "editprofileviewmodel.h"
#include "logindetailsviewmodel.h"
#include "profileforms.h"
#include "profileviewmodel.h"
#include "userprofileservice.h"

#include "services/shiftsservice.h"
#include "settings/settingsaccountscreens.h"
#include "settings/settingscoordinatorprotocol.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"

#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The name is appended unchecked, so it must match a QML file in the module's resources, letter
// case included.
QUrl profilePage(const QString &file)
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Profile/qml/"_s + file);
}

/** The login-details editor on the coordinator's stack: closing it and leaving its picker both go back. */
class LoginEditorOnStack final : public EditLoginDetailsEnvironment {
public:
    explicit LoginEditorOnStack(std::weak_ptr<SettingsCoordinatorProtocol> coordinator)
        : m_coordinator(std::move(coordinator))
    {
    }

    void close() override { back(); }

    // The picker's own model only forwards to the editor, which stays the editor screen's.
    void openPicker(EditLoginDetailsViewModel *editor) override
    {
        // The picker's model is made only once the lock has held; otherwise it would be allocated
        // with no stack to take it.
        if (const auto shown = m_coordinator.lock())
            shown->pushScreen(
                profilePage(u"SelectSecurityQuestionView.qml"_s), new SecurityQuestionPickerViewModel(editor));
    }

    void back() override
    {
        if (const auto c = m_coordinator.lock())
            c->goBack();
    }

private:
    // Weak, so that an editor still open does not keep the coordinator alive; it has to be locked
    // again for each call.
    std::weak_ptr<SettingsCoordinatorProtocol> m_coordinator;
};

/** Builds each screen with what it needs, and their editors on the coordinator's stack. */
class ProfileAccountScreens final : public SettingsAccountScreensProtocol {
public:
    ProfileAccountScreens(
        Registry &registry, std::shared_ptr<ProductAnalyticsClient> analytics, NotificationCenter *center)
        : m_registry(registry), m_analytics(std::move(analytics)), m_center(center)
    {
    }

    SettingsHostedScreen profileScreen(std::weak_ptr<SettingsCoordinatorProtocol> coordinator) override
    {
        Registry &r = m_registry;
        ProfileViewModel::Dependencies deps;
        deps.service = r.resolve<UserProfileServiceProtocol>();
        deps.preferencesService = r.resolve<PreferencesServiceProtocol>();
        deps.preferencesCache = r.resolve<PreferencesCacheLayerProtocol>();
        deps.manager = r.resolve<SettingsInfoManagerProtocol>();
        // Only the raw pointer goes into the model, and the shared pointer returned here ends with
        // the statement. Something else must therefore keep the store alive for as long as the
        // screen.
        deps.store = r.resolve<SettingsStoreProtocol>().get();
        // The callback holds this object by plain pointer, so the screens object must outlive the
        // models it makes; it is registered in the application scope. The coordinator is copied as
        // a weak pointer.
        deps.openEditor = [this, coordinator] { openProfileEditor(coordinator); };
        deps.center = m_center;
        return {profilePage(u"ProfileView.qml"_s), new ProfileViewModel(std::move(deps))};
    }

    SettingsHostedScreen loginDetailsScreen(std::weak_ptr<SettingsCoordinatorProtocol> coordinator) override
    {
        Registry &r = m_registry;
        LoginDetailsViewModel::Dependencies deps;
        deps.service = r.resolve<UserProfileServiceProtocol>();
        deps.manager = r.resolve<SettingsInfoManagerProtocol>();
        deps.store = r.resolve<SettingsStoreProtocol>().get();
        deps.spinner = r.resolve<SpinnerPresenterProtocol>();
        // The photo is handed over when the editor opens, so the editor starts with the picture
        // the login-details screen passes.
        deps.openEditor = [this, coordinator](const QUrl &photo) { openLoginEditor(coordinator, photo); };
        return {profilePage(u"LoginDetailsView.qml"_s), new LoginDetailsViewModel(std::move(deps))};
    }

    QCoro::Task<bool> refreshProfile() override
    {
        // The reload policy asks the data cache to load even when its profile is still fresh. The
        // service may be released while the task runs, because its coroutine holds a guarded
        // pointer to the cache and not the service.
        return m_registry.resolve<UserProfileServiceProtocol>()->loadUserProfile(RefreshPolicy::reload);
    }

private:
    static std::function<void()> backOn(std::weak_ptr<SettingsCoordinatorProtocol> coordinator)
    {
        return [coordinator = std::move(coordinator)] {
            if (const auto c = coordinator.lock())
                c->goBack();
        };
    }

    void openProfileEditor(const std::weak_ptr<SettingsCoordinatorProtocol> &coordinator)
    {
        // Locked before anything is resolved: with the coordinator gone there is no stack to push
        // on, and no model is made.
        const auto c = coordinator.lock();
        if (!c)
            return;
        Registry &r = m_registry;
        EditProfileViewModel::Dependencies deps;
        deps.service = r.resolve<UserProfileServiceProtocol>();
        deps.manager = r.resolve<SettingsInfoManagerProtocol>();
        deps.store = r.resolve<SettingsStoreProtocol>().get();
        // Names a "Settings" folder below the app's cache location. Building the QDir does not
        // create the folder on disk.
        deps.photoFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/Settings"_s);
        deps.close = backOn(coordinator);
        deps.analytics = m_analytics;
        c->pushScreen(profilePage(u"EditProfileView.qml"_s), new EditProfileViewModel(std::move(deps)));
    }

    void openLoginEditor(const std::weak_ptr<SettingsCoordinatorProtocol> &coordinator, const QUrl &photo)
    {
        const auto c = coordinator.lock();
        if (!c)
            return;
        Registry &r = m_registry;
        EditLoginDetailsViewModel::Dependencies deps;
        deps.service = r.resolve<UserProfileServiceProtocol>();
        deps.manager = r.resolve<SettingsInfoManagerProtocol>();
        deps.auth = r.resolve<AuthorizationProtocol>();
        deps.cache = r.resolve<SecurityQuestionAnswerCacheLayerProtocol>();
        deps.store = r.resolve<SettingsStoreProtocol>().get();
        deps.spinner = r.resolve<SpinnerPresenterProtocol>();
        deps.analytics = m_analytics;
        deps.photo = photo;
        // Must come before the move of deps below, since it reads through deps.service. The name
        // is a copy from this moment; with no profile held, profileFullName receives an empty
        // optional.
        deps.fullName = profileFullName(deps.service->userProfile());
        c->pushScreen(profilePage(u"EditLoginDetailsView.qml"_s),
            new EditLoginDetailsViewModel(std::make_shared<LoginEditorOnStack>(coordinator), std::move(deps)));
    }

    // A reference, so the registry must live longer than this object, which the registry's own
    // factory makes.
    Registry &m_registry;
    std::shared_ptr<ProductAnalyticsClient> m_analytics;
    NotificationCenter *m_center;
};

} // namespace

EditLoginDetailsEnvironment::~EditLoginDetailsEnvironment() = default;

void registerProfileModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    // The data cache is the session's: read when the service is made.
    registry.registerService<UserProfileService, UserProfileServiceProtocol>(
        Scope::graph, [app = &services](Resolver &r) {
            // The services are reached through a pointer, so they must still exist when this
            // factory runs. Reading the data cache here and not at registration lets a service
            // made later receive the cache of that moment.
            return std::make_shared<UserProfileService>(
                app->network, r.resolve<AuthCacheLayer>(), r.resolve<AuthorizationProtocol>(), app->dataCache);
        });
    // Unlike the data cache above, analytics and the notification center are copied now, so a
    // later change of those two fields would not reach the screens. The registry is captured by
    // reference because the screens go on resolving from it after they are made.
    registry.registerService<ProfileAccountScreens, SettingsAccountScreensProtocol>(
        Scope::application, [&registry, analytics = services.analytics, center = services.notifications](Resolver &) {
            return std::make_shared<ProfileAccountScreens>(registry, analytics, center);
        });
}

} // namespace kv
