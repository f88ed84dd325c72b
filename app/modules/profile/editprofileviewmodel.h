#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "models/userprofiledto.h"
#endif

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"
#include "foundation/clock.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AlertPresenter;
class ImageCropController;
class PhotoAttachments;
struct PreparedPhoto;
class ProductAnalyticsClient;
class SettingsInfoManagerProtocol;
class SettingsStoreProtocol;
class UserProfileServiceProtocol;

/** The field kinds of the profile and login forms: their titles, placeholders and length limits. */
class PreferenceProfileType : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a kind of field")

public:
    enum Kind {
        Email,
        Phone,
        Birthday,
        StreetAddressOne,
        StreetAddressTwo,
        City,
        State,
        ZipCode,
        Username,
        CurrentPassword,
        NewPassword,
        ConfirmNewPassword
    };
    Q_ENUM(Kind)

    [[nodiscard]] static QString title(Kind kind);
    [[nodiscard]] static QString placeholder(Kind kind);
    [[nodiscard]] static int maxLength(Kind kind);
    [[nodiscard]] static bool isSecure(Kind kind);
    /** The text a row of that kind keeps of what was typed: cut to its length, a phone number formatted. */
    [[nodiscard]] static QString accepted(Kind kind, const QString &typed);
};

/** Where a new profile photo can come from, in the order the photo question offers them. */
enum class ImageSourceType { camera, photoLibrary, photosAlbum };

/** The sources a device offers: the camera when it has one, then the library, or the album without one. */
[[nodiscard]] std::vector<ImageSourceType> imageSourceTypes(bool hasCamera, bool hasLibrary, bool hasAlbum);

/**
 * The profile editor: e-mail, phone, birthday and address, each as the user's rights allow, and a new photo.
 * It works on its own copy: nothing reaches the profile the app holds until the server took it, the
 * photo first (a refused photo keeps the fields from being sent).
 */
class EditProfileViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the profile module makes the profile editor")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicore/images/imagecropcontroller.h")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")

    Q_PROPERTY(QUrl photo READ photo NOTIFY photoChanged)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    Q_PROPERTY(QString roles READ roles CONSTANT)
    Q_PROPERTY(bool isPhotoApprovalShown READ isPhotoApprovalShown NOTIFY photoChanged)
    Q_PROPERTY(bool isEmailStatusShown READ isEmailStatusShown CONSTANT)
    Q_PROPERTY(QString emailStatusText READ emailStatusText CONSTANT)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString streetAddressOne READ streetAddressOne WRITE setStreetAddressOne NOTIFY fieldsChanged)
    Q_PROPERTY(QString streetAddressTwo READ streetAddressTwo WRITE setStreetAddressTwo NOTIFY fieldsChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY fieldsChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY fieldsChanged)
    Q_PROPERTY(QString zipCode READ zipCode WRITE setZipCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString birthdayText READ birthdayText NOTIFY fieldsChanged)
    Q_PROPERTY(bool isBirthdayPlaceholder READ isBirthdayPlaceholder NOTIFY fieldsChanged)
    /** The start of the day the birthday wheels start at: the birthday, or today while none is known. */
    Q_PROPERTY(QDateTime birthdayStart READ birthdayStart NOTIFY fieldsChanged)
    /** The start of the latest day a birthday may be: today. */
    Q_PROPERTY(QDateTime latestBirthdayStart READ latestBirthdayStart NOTIFY birthdayChooserChanged)
    Q_PROPERTY(bool isChoosingBirthday READ isChoosingBirthday NOTIFY birthdayChooserChanged)
    Q_PROPERTY(bool isEmailEditPerm READ isEmailEditPerm CONSTANT)
    Q_PROPERTY(bool isPhoneEditPerm READ isPhoneEditPerm CONSTANT)
    Q_PROPERTY(bool isBirthdayEditPerm READ isBirthdayEditPerm CONSTANT)
    Q_PROPERTY(bool isAddressEditPerm READ isAddressEditPerm CONSTANT)
    Q_PROPERTY(bool isImageUploadPerm READ isImageUploadPerm CONSTANT)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The cropper over a chosen photo while it is open (square mask, 130 points from its centre); null otherwise. */
    Q_PROPERTY(kv::ImageCropController *photoEditor READ photoEditor NOTIFY photoEditorChanged)
    /** The device's pictures a new photo is chosen from, as the app's other screens choose them. */
    Q_PROPERTY(kv::PhotoAttachments *photos READ photos CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<UserProfileServiceProtocol> service;
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        /** Not owned; lives for the run. */
        SettingsStoreProtocol *store = nullptr;
        /** Where picked photos are kept until they are sent (the caches' "Settings" folder). */
        QDir photoFolder;
        /** Closes the editor. */
        std::function<void()> close;
        /** Where the alerts the user met are recorded; may be null. */
        std::shared_ptr<ProductAnalyticsClient> analytics;
    };

    explicit EditProfileViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~EditProfileViewModel() override;

    [[nodiscard]] QUrl photo() const { return m_photo; }
    [[nodiscard]] QString fullName() const;
    [[nodiscard]] QString roles() const;
    [[nodiscard]] bool isPhotoApprovalShown() const;
    [[nodiscard]] bool isEmailStatusShown() const;
    [[nodiscard]] QString emailStatusText() const;
    [[nodiscard]] QString email() const { return m_email; }
    void setEmail(const QString &value);
    [[nodiscard]] QString phone() const { return m_phone; }
    void setPhone(const QString &value);
    [[nodiscard]] QString streetAddressOne() const { return m_street1; }
    void setStreetAddressOne(const QString &value);
    [[nodiscard]] QString streetAddressTwo() const { return m_street2; }
    void setStreetAddressTwo(const QString &value);
    [[nodiscard]] QString city() const { return m_city; }
    void setCity(const QString &value);
    [[nodiscard]] QString state() const { return m_state; }
    void setState(const QString &value);
    [[nodiscard]] QString zipCode() const { return m_zip; }
    void setZipCode(const QString &value);
    [[nodiscard]] QString birthdayText() const;
    [[nodiscard]] bool isBirthdayPlaceholder() const { return !m_birthday.has_value(); }
    [[nodiscard]] QDate birthdayDate() const;
    [[nodiscard]] static QDate latestBirthday() { return clockToday(); }
    [[nodiscard]] QDateTime birthdayStart() const { return birthdayDate().startOfDay(); }
    [[nodiscard]] static QDateTime latestBirthdayStart() { return latestBirthday().startOfDay(); }
    [[nodiscard]] bool isChoosingBirthday() const { return m_isChoosingBirthday; }
    /** The birthday as the app holds it; none while the placeholder shows. */
    [[nodiscard]] std::optional<Instant> birthday() const { return m_birthday; }
    [[nodiscard]] bool isEmailEditPerm() const;
    [[nodiscard]] bool isPhoneEditPerm() const;
    [[nodiscard]] bool isBirthdayEditPerm() const;
    [[nodiscard]] bool isAddressEditPerm() const;
    [[nodiscard]] bool isImageUploadPerm() const;
    [[nodiscard]] bool isBusy() const { return m_request.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    [[nodiscard]] bool isPreferenceChanged() const;
    [[nodiscard]] bool isEmailValid() const;
    [[nodiscard]] bool isPhoneValid() const;
    /** The local file of the photo waiting to be sent; empty when none. */
    [[nodiscard]] QString pendingPhotoPath() const { return m_pendingPhotoPath; }

    /** The cropped photo: kept as a JPEG file until the save sends it. */
    void saveProfileImage(const QImage &image);
    [[nodiscard]] ImageCropController *photoEditor() const { return m_photoEditor; }
    /**
     * A photo the user chose (a local image file): opens the cropper over it, turned as the file says. A file
     * that is not a readable image says so and changes nothing; so does a user without the upload right.
     */
    Q_INVOKABLE void openPhoto(const QUrl &file);
    [[nodiscard]] PhotoAttachments *photos() const { return m_photos; }
    /**
     * A tap on the photo block: with the upload right, asks where the photo comes from (the photo library:
     * the pictures folder; without one, the camera roll: the camera's folder in it); the pictures of that
     * folder are then offered. This device takes no pictures.
     */
    Q_INVOKABLE void choosePhotoSource();
    /** A tap on the birthday row: with the right to edit it, the day wheels open. */
    Q_INVOKABLE void chooseBirthday();
    /**
     * The day the wheels came to rest on, as the birthday (at the start of that day on this device, as the
     * server's dates are read). A day after today becomes today; a day that does not exist changes nothing.
     */
    Q_INVOKABLE void setBirthdayDate(int year, int month, int day);
    Q_INVOKABLE void closeBirthdayChooser();
    /** Records an alert the user was shown, as the settings screens record every alert. */
    void logAlertEvent(const QString &title, const QString &message) const;
    /** "Cancel": closes, asking first when something changed. */
    Q_INVOKABLE void cancel();
    /** "Done": the e-mail, then the phone are checked; then the photo and the fields are sent. */
    Q_INVOKABLE void done();

Q_SIGNALS:
    void photoChanged();
    void photoEditorChanged();
    void birthdayChooserChanged();
    void fieldsChanged();
    void busyChanged();
    void saved();

protected:
    void viewDidLoad() override;

private:
    QCoro::Task<bool> updateProfile();
    void showAlert(const QString &title, const QString &message, bool confirm);
    void setField(QString &field, int kind, const QString &value);

    void closePhotoEditor();
    void photoPrepared(const PreparedPhoto &photo);

    Dependencies m_d;
    AlertPresenter *m_alerts;
    ImageCropController *m_photoEditor = nullptr;
    PhotoAttachments *m_photos;
    ScreenRequest m_request;
    std::optional<older::UserProfileDTO> m_profile;
    QUrl m_photo;
    QString m_email;
    QString m_phone;
    QString m_street1;
    QString m_street2;
    QString m_city;
    QString m_state;
    QString m_zip;
    std::optional<Instant> m_birthday;
    QString m_pendingPhotoPath;
    bool m_isImageChanged = false;
    bool m_isChoosingBirthday = false;
};

} // namespace kv
