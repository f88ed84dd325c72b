#pragma once

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class AlertPresenter;
class NotificationCenter;
class PreferencesCacheLayerProtocol;
class PreferencesServiceProtocol;
class SettingsInfoManagerProtocol;
class SettingsStoreProtocol;
class UserProfileServiceProtocol;

/** A photo as the screens draw it: a data address of its PNG; empty for none (the placeholder shows). */
[[nodiscard]] QUrl profilePhotoSource(const QImage &image);

/**
 * The signed-in user's profile as the settings show it: the photo with the name, roles and a note while a
 * new photo awaits approval, the e-mail banner while it awaits confirmation, the two show/hide switches
 * (which save at once) and the address. Reloads whenever it shows and whenever a settings screen saved.
 */
class ProfileViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the profile module makes the profile screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QUrl photo READ photo NOTIFY changed)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    Q_PROPERTY(QString roles READ roles NOTIFY changed)
    Q_PROPERTY(bool isPhotoApprovalShown READ isPhotoApprovalShown NOTIFY changed)
    Q_PROPERTY(bool isEmailStatusShown READ isEmailStatusShown NOTIFY changed)
    Q_PROPERTY(QString emailStatusText READ emailStatusText NOTIFY changed)
    Q_PROPERTY(QString emailValue READ emailValue NOTIFY changed)
    Q_PROPERTY(QString phoneValue READ phoneValue NOTIFY changed)
    /** The switches show the negation of the server's "isShow", as the stored preferences expect. */
    Q_PROPERTY(bool emailIsOn READ emailIsOn WRITE setEmailIsOn NOTIFY changed)
    Q_PROPERTY(bool phoneIsOn READ phoneIsOn WRITE setPhoneIsOn NOTIFY changed)
    Q_PROPERTY(bool hasStreetFirst READ hasStreetFirst NOTIFY changed)
    Q_PROPERTY(QString streetFirst READ streetFirst NOTIFY changed)
    Q_PROPERTY(bool hasStreetSecond READ hasStreetSecond NOTIFY changed)
    Q_PROPERTY(QString streetSecond READ streetSecond NOTIFY changed)
    Q_PROPERTY(QString cityStateCode READ cityStateCode NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<UserProfileServiceProtocol> service;
        std::shared_ptr<PreferencesServiceProtocol> preferencesService;
        std::shared_ptr<PreferencesCacheLayerProtocol> preferencesCache;
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        /** Not owned; lives for the run. */
        SettingsStoreProtocol *store = nullptr;
        /** Opens the profile editor. */
        std::function<void()> openEditor;
        /** Where the app says it became active again; not owned, may be none. */
        NotificationCenter *center = nullptr;
    };

    explicit ProfileViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~ProfileViewModel() override;

    [[nodiscard]] QUrl photo() const { return m_photo; }
    [[nodiscard]] QString fullName() const { return m_fullName; }
    [[nodiscard]] QString roles() const { return m_roles; }
    [[nodiscard]] bool isPhotoApprovalShown() const;
    [[nodiscard]] bool isEmailStatusShown() const;
    [[nodiscard]] QString emailStatusText() const;
    [[nodiscard]] QString emailValue() const { return m_email; }
    [[nodiscard]] QString phoneValue() const { return m_phone; }
    [[nodiscard]] bool emailIsOn() const { return m_emailIsOn; }
    [[nodiscard]] bool phoneIsOn() const { return m_phoneIsOn; }
    /** The user's change of a switch: sent at once; a refused one springs back. */
    void setEmailIsOn(bool value);
    void setPhoneIsOn(bool value);
    [[nodiscard]] bool hasStreetFirst() const { return m_streetFirst.has_value(); }
    [[nodiscard]] QString streetFirst() const { return m_streetFirst.value_or(QString()); }
    [[nodiscard]] bool hasStreetSecond() const { return m_streetSecond.has_value(); }
    [[nodiscard]] QString streetSecond() const { return m_streetSecond.value_or(QString()); }
    [[nodiscard]] QString cityStateCode() const { return m_cityStateCode; }
    [[nodiscard]] bool isBusy() const { return m_load.isBusy() || m_save.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** Loads the profile (a fresh enough one answers), its photo and the show/hide preferences. */
    Q_INVOKABLE void loadUpdateProfileData();
    Q_INVOKABLE void edit();

Q_SIGNALS:
    void changed();
    void busyChanged();

protected:
    void viewWillAppear() override;

private:
    QCoro::Task<void> loadSteps();
    void savePreference(std::int64_t prefId, bool isOn);
    void publishProfile();

    Dependencies m_d;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    ScreenRequest m_save;
    QUrl m_photo;
    QString m_fullName;
    QString m_roles;
    QString m_email;
    QString m_phone;
    bool m_emailIsOn = false;
    bool m_phoneIsOn = false;
    std::optional<QString> m_streetFirst;
    std::optional<QString> m_streetSecond;
    QString m_cityStateCode;
    bool m_reloadWaiting = false;
};

} // namespace kv
