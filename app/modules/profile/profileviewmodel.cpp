/*
 * Loads the signed-in user's profile, photo and show/hide preferences, and turns them into the
 * values the profile page binds to. Showing the page, a settings action and the app becoming
 * active all lead to the same reload, which runs as a chain of awaited steps and signals the page
 * twice. The switches work the other way: they change at once, send the preference and go back if
 * it is not accepted. Loading and saving use separate requests, so either can run while the other
 * does, and both feed one busy state.
 */
#include "profileviewmodel.h"

#include "profileforms.h"
#include "userprofileservice.h"

#include "services/shiftsservice.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"
#include "uicore/reveal/shellnotifications.h"

#include "foundation/localized.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QBuffer>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The preference ids of the two switches.
constexpr std::int64_t profileEmailPreferenceId = 1;
constexpr std::int64_t profilePhonePreferenceId = 0;

// The placeholder must match exactly: "no email" gives the localized text of "NoEmail", while "No
// Email" would be shown as it came.
QString profileShownValue(const QString &value, const QString &none, const char *noneKey)
{
    return value.isEmpty() || value == none ? localized(noneKey) : value;
}

} // namespace

QUrl profilePhotoSource(const QImage &image)
{
    if (image.isNull())
        return {};
    // The PNG is encoded in memory and travels inside the URL, so the page needs neither a file
    // nor an image provider.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QUrl(u"data:image/png;base64,"_s + QString::fromLatin1(bytes.toBase64()));
}

ProfileViewModel::ProfileViewModel(Dependencies dependencies, QObject *parent)
    : kv::ViewController(parent)
    , m_d(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_load(this, m_alerts)
    , m_save(this, m_alerts)
    , m_cityStateCode(localized("None Listed"))
{
    // isBusy joins both requests, so a change in either has to make the page read it again.
    connect(&m_load, &ScreenRequest::busyChanged, this, &ProfileViewModel::busyChanged);
    connect(&m_save, &ScreenRequest::busyChanged, this, &ProfileViewModel::busyChanged);
    if (m_d.store)
        connect(m_d.store, &SettingsStoreProtocol::actionSent, this, [this] { loadUpdateProfileData(); });
    // Back in the app: what changed meanwhile shows (a profile loaded within five minutes still answers).
    if (m_d.center)
        m_d.center->observe(ShellNotifications::applicationDidBecomeActive(), this,
            [this](const Notification &) { loadUpdateProfileData(); });
}

ProfileViewModel::~ProfileViewModel() = default;

// This and the two getters below read the service's current profile and not a field set by
// loadSteps, yet the page reads them again only after changed.
bool ProfileViewModel::isPhotoApprovalShown() const
{
    return profilePhotoApprovalShown(m_d.service->userProfile());
}

bool ProfileViewModel::isEmailStatusShown() const
{
    return profileEmailStatusShown(m_d.service->userProfile());
}

QString ProfileViewModel::emailStatusText() const
{
    return profileEmailStatusMessage(profileEmailText(m_d.service->userProfile()));
}

void ProfileViewModel::viewWillAppear()
{
    loadUpdateProfileData();
}

void ProfileViewModel::edit()
{
    if (m_d.openEditor)
        m_d.openEditor();
}

void ProfileViewModel::loadUpdateProfileData()
{
    // A reload asked for while one runs follows it, so the last save always shows.
    if (!m_load.run([this] { return loadSteps(); },
            [this] {
                // The flag is cleared before the next load starts, so that load does not repeat
                // itself. Three calls during one load set the same flag and lead to one further
                // load, not three.
                if (std::exchange(m_reloadWaiting, false))
                    loadUpdateProfileData();
            }))
        m_reloadWaiting = true;
}

QCoro::Task<void> ProfileViewModel::loadSteps()
{
    auto load = m_load.attempt(m_d.service->loadUserProfile(RefreshPolicy::useCache));
    const std::optional<bool> loaded = co_await std::move(load);
    if (!loaded)
        co_return;
    // A plain false carries no error of its own, so one is thrown here; the photo and texts of the
    // last load stay untouched.
    if (!*loaded)
        throw errorWith(KVErr::code0);
    auto photo = m_load.attempt(m_d.service->fetchProfileImage(m_d.manager->kelvaroServiceUrl()));
    const std::optional<std::optional<QImage>> image = co_await std::move(photo);
    // The outer optional is empty when the attempt gave no result, the inner one when there is no
    // photo. Both clear the picture and let the load go on.
    m_photo = image && *image ? profilePhotoSource(**image) : QUrl();
    // Signalled early so that the photo need not wait for the preferences.
    Q_EMIT changed();
    auto preferencesLoad
        = m_load.attempt(m_d.preferencesCache->getShowHidePreferences(RefreshPolicy::useCache, m_d.manager->userId()));
    const std::optional<ShowHidePreferencesDTO> preferences = co_await std::move(preferencesLoad);
    if (!preferences)
        co_return;
    // Copied after the last wait, so the texts below come from the profile as it is now, including
    // a change made during the waits.
    const std::optional<older::UserProfileDTO> profile = m_d.service->userProfile();
    m_fullName = profileFullName(profile);
    m_roles = profileRoles(profile);
    m_email = profileShownValue(profile ? profile->email.value_or(QString()) : QString(), u"no email"_s, "NoEmail");
    m_phone = profileShownValue(profile ? profile->phone.value_or(QString()) : QString(), u"no number"_s, "NoNumber");
    // The first preference of each id sets its switch; without one the switch stays as it was.
    bool emailSet = false;
    bool phoneSet = false;
    for (const ShowHidePreferenceDTO &preference : preferences->preferences) {
        // The id is tested first, so only a matching entry uses up its flag. Two entries with id
        // 1, shown and then hidden, leave the e-mail switch off, as the first one says.
        if (preference.id == profileEmailPreferenceId && !std::exchange(emailSet, true))
            m_emailIsOn = !preference.isShow;
        else if (preference.id == profilePhonePreferenceId && !std::exchange(phoneSet, true))
            m_phoneIsOn = !preference.isShow;
    }
    const ProfileAddressLines address = profileAddressLines(profile);
    m_streetFirst = address.streetFirst;
    m_streetSecond = address.streetSecond;
    m_cityStateCode = address.cityStateCode;
    Q_EMIT changed();
}

void ProfileViewModel::setEmailIsOn(bool value)
{
    // Writing the present value sends nothing; springBack in savePreference also relies on this,
    // taking the old value to be the opposite of the new one.
    if (value == m_emailIsOn)
        return;
    m_emailIsOn = value;
    Q_EMIT changed();
    savePreference(profileEmailPreferenceId, value);
}

void ProfileViewModel::setPhoneIsOn(bool value)
{
    if (value == m_phoneIsOn)
        return;
    m_phoneIsOn = value;
    Q_EMIT changed();
    savePreference(profilePhonePreferenceId, value);
}

void ProfileViewModel::savePreference(std::int64_t prefId, bool isOn)
{
    const auto springBack = [this, prefId, isOn] {
        (prefId == profileEmailPreferenceId ? m_emailIsOn : m_phoneIsOn) = !isOn;
        Q_EMIT changed();
    };
    // The server keeps "shown"; the switch says "hidden".
    const bool sent = m_save.run(
        [this, prefId, isOn] {
            // Turning the e-mail switch on sends id 1 with false, that is, not shown; if this
            // fails, the switch returns to off.
            return m_d.preferencesService->updateShowHidePreferences(m_d.manager->userId(), prefId, !isOn);
        },
        [] {}, [springBack](const std::exception_ptr &) { springBack(); });
    // Both switches share one request. A change that could not be started is undone, not kept for
    // later as a reload is.
    if (!sent)
        springBack();
}

} // namespace kv
