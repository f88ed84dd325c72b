/*
 * Keeps an editable copy of the user's profile and sends it to the service when the user confirms.
 * The constructor fills the fields from the service's profile, the setters pass typed text through
 * `PreferenceProfileType::accepted`, and `isPreferenceChanged` compares the result with
 * `m_profile`. A new photo takes its own path: source question, prepared file, cropper, then a
 * JPEG whose path waits in `m_pendingPhotoPath`. `done` validates and starts `updateProfile`,
 * which sends that photo before the fields. The first photo download and the save both run through
 * `m_request`, which also drives `busy`.
 */
#include "editprofileviewmodel.h"

#include "profileforms.h"
#include "profileviewmodel.h"
#include "userprofileservice.h"

#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"

#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/images/imagecropcontroller.h"
#include "foundation/clock.h"
#include "uicore/photos/photoattachments.h"
#include "uicomponents/images/imagedecoder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimeZone>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QLocale>
#include <QPointer>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// With a library and an album but no camera the result is just `photoLibrary`; with none of the
// three it is empty.
std::vector<ImageSourceType> imageSourceTypes(bool hasCamera, bool hasLibrary, bool hasAlbum)
{
    std::vector<ImageSourceType> sources;
    if (hasCamera)
        sources.push_back(ImageSourceType::camera);
    // The album is a part of the library: it is offered only where the library is not.
    if (hasLibrary)
        sources.push_back(ImageSourceType::photoLibrary);
    else if (hasAlbum)
        sources.push_back(ImageSourceType::photosAlbum);
    return sources;
}

QString PreferenceProfileType::title(Kind kind)
{
    // Indexed by `Kind`, so the twelve keys must stay in the order of the enum: `Username` is 8
    // and picks the ninth key. A kind added to the enum needs an entry here and in `maxLength`.
    static const char *const keys[] = {"Email", "Phone", "Birthday", "StreetAddress1", "StreetAddress2", "City",
        "State", "Zip Code", "Username", "Current Password", "New Password", "Confirm New Password"};
    return localized(keys[kind]);
}

QString PreferenceProfileType::placeholder(Kind kind)
{
    switch (kind) {
    case Email:
        return localized("NoEmail");
    case Phone:
        return localized("NoNumber");
    case CurrentPassword:
    case NewPassword:
    case ConfirmNewPassword:
        // The password rows show their own title as the hint, where the other kinds say that
        // nothing is listed.
        return title(kind);
    default:
        return localized("None Listed");
    }
}

int PreferenceProfileType::maxLength(Kind kind)
{
    // In the order of `Kind`, like the titles. `accepted` applies these limits with
    // `QString::left`, so they count UTF-16 units: a character outside the basic plane uses up
    // two.
    static const int lengths[] = {64, 15, 100, 30, 30, 30, 30, 10, 100, 100, 100, 100};
    return lengths[kind];
}

bool PreferenceProfileType::isSecure(Kind kind)
{
    return kind == CurrentPassword || kind == NewPassword || kind == ConfirmNewPassword;
}

QString PreferenceProfileType::accepted(Kind kind, const QString &typed)
{
    // The cut comes before the formatting, so the 15 of a phone number limits what was typed; the
    // formatted text is not cut again.
    QString text = typed.left(maxLength(kind));
    if (kind == Phone)
        text = formatPhoneNumber(text);
    return text;
}

namespace {

/** One picture at a time, kept whole (the cropper scales it) in the folder of the photos waiting to be sent. */
PhotoAttachments::Options editProfilePhotoOptions(const QDir &folder)
{
    PhotoAttachments::Options options;
    options.unreadableTitle = localized("Error");
    options.unreadableMessage = localized("The photo could not be read.");
    options.preparation.maximumSide = 0;
    options.preparation.jpegQuality = 95;
    options.preparation.folder = folder.absolutePath();
    return options;
}

} // namespace

// Members are initialised in the order the header declares them: `m_d` first, because the photo
// options and the profile are read from it after `dependencies` was moved away, and `m_alerts`
// before `m_photos` and `m_request`, which are both given it. Reordering the declarations would
// hand them uninitialised values.
EditProfileViewModel::EditProfileViewModel(Dependencies dependencies, QObject *parent)
    : kv::ViewController(parent)
    , m_d(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_photos(new PhotoAttachments(editProfilePhotoOptions(m_d.photoFolder), m_alerts, this))
    , m_request(this, m_alerts)
    , m_profile(m_d.service->userProfile())
{
    connect(&m_request, &ScreenRequest::busyChanged, this, &EditProfileViewModel::busyChanged);
    connect(m_photos, &PhotoAttachments::prepared, this, &EditProfileViewModel::photoPrepared);
    // Read through the same helpers as in `isPreferenceChanged`, so that an untouched form
    // compares equal to the profile.
    m_email = profileEmailText(m_profile);
    m_phone = profilePhoneText(m_profile);
    // Without a profile the address fields stay empty and the birthday stays unset.
    if (m_profile) {
        m_street1 = m_profile->streetAddr1.value_or(QString());
        m_street2 = m_profile->streetAddr2.value_or(QString());
        m_city = m_profile->city.value_or(QString());
        m_state = m_profile->state.value_or(QString());
        m_zip = m_profile->zipCode.value_or(QString());
        m_birthday = m_profile->birthdate;
    }
}

EditProfileViewModel::~EditProfileViewModel() = default;

void EditProfileViewModel::viewDidLoad()
{
    // The photo shown is the one the server has, downloaded once per path.
    m_request.run([this] { return m_d.service->fetchProfileImage(m_d.manager->kelvaroServiceUrl()); },
        [this](const std::optional<QImage> &image) {
            // The download may finish after the user has cropped a new photo; the new one then
            // stays on screen.
            if (m_isImageChanged)
                return;
            m_photo = image ? profilePhotoSource(*image) : QUrl();
            Q_EMIT photoChanged();
        });
}

QString EditProfileViewModel::fullName() const
{
    return profileFullName(m_profile);
}

QString EditProfileViewModel::roles() const
{
    return profileRoles(m_profile);
}

bool EditProfileViewModel::isPhotoApprovalShown() const
{
    // A photo that waits in a local file counts as well, so the notice appears as soon as a crop
    // was written and not just after the server has it.
    return profilePhotoApprovalShown(m_profile) || !m_pendingPhotoPath.isEmpty();
}

bool EditProfileViewModel::isEmailStatusShown() const
{
    return profileEmailStatusShown(m_profile);
}

QString EditProfileViewModel::emailStatusText() const
{
    // Describes the address in the profile, not the one being typed, which is why the property can
    // be constant while `email` changes.
    return profileEmailStatusMessage(profileEmailText(m_profile));
}

// The shared path of the text setters. `field` is the member to change and `kind` picks its limit.
// A 12-character zip code is cut to 10; if those 10 are what the field already holds, nothing is
// stored, but the signal still goes out so that the row drops the two extra characters.
void EditProfileViewModel::setField(QString &field, int kind, const QString &value)
{
    const QString kept = PreferenceProfileType::accepted(PreferenceProfileType::Kind(kind), value);
    if (kept == field) {
        // The row shows what was kept, not what was typed.
        if (kept != value)
            Q_EMIT fieldsChanged();
        return;
    }
    field = kept;
    Q_EMIT fieldsChanged();
}

void EditProfileViewModel::setEmail(const QString &value)
{
    setField(m_email, PreferenceProfileType::Email, value);
}

void EditProfileViewModel::setPhone(const QString &value)
{
    setField(m_phone, PreferenceProfileType::Phone, value);
}

void EditProfileViewModel::setStreetAddressOne(const QString &value)
{
    setField(m_street1, PreferenceProfileType::StreetAddressOne, value);
}

void EditProfileViewModel::setStreetAddressTwo(const QString &value)
{
    setField(m_street2, PreferenceProfileType::StreetAddressTwo, value);
}

void EditProfileViewModel::setCity(const QString &value)
{
    setField(m_city, PreferenceProfileType::City, value);
}

void EditProfileViewModel::setState(const QString &value)
{
    setField(m_state, PreferenceProfileType::State, value);
}

void EditProfileViewModel::setZipCode(const QString &value)
{
    setField(m_zip, PreferenceProfileType::ZipCode, value);
}

QString EditProfileViewModel::birthdayText() const
{
    if (!m_birthday)
        return localized("None Listed");
    // The pattern fixes the order of the parts, as in "March 4, 1990"; the month's name comes from
    // the default locale.
    return QLocale().toString(birthdayDate(), u"MMMM d, yyyy"_s);
}

QDate EditProfileViewModel::birthdayDate() const
{
    // The server's day is read as the start of that day on this device; so it is shown.
    if (!m_birthday)
        return clockToday();
    // Milliseconds since the epoch are turned into a date in the device's time zone, the reverse
    // of what `setBirthdayDate` does with `startOfDay`, so a chosen day is read back as the same
    // day.
    return QDateTime::fromMSecsSinceEpoch(qint64(m_birthday->toUDate())).date();
}

void EditProfileViewModel::chooseBirthday()
{
    // A second tap while the wheels are open does nothing, so the signal marks a real change.
    if (!isBirthdayEditPerm() || m_isChoosingBirthday)
        return;
    m_isChoosingBirthday = true;
    Q_EMIT birthdayChooserChanged();
}

void EditProfileViewModel::closeBirthdayChooser()
{
    if (!m_isChoosingBirthday)
        return;
    m_isChoosingBirthday = false;
    Q_EMIT birthdayChooserChanged();
}

void EditProfileViewModel::setBirthdayDate(int year, int month, int day)
{
    // The right is checked again here because this can be called from QML without going through
    // `chooseBirthday`.
    if (!isBirthdayEditPerm())
        return;
    QDate date(year, month, day);
    // February 30, for example, makes an invalid `QDate`; the method then returns with the wheels
    // still open.
    if (!date.isValid())
        return;
    // If today is June 10, a choice of June 11 is stored as June 10.
    date = std::min(date, latestBirthday());
    const Instant start = Instant::fromMilliseconds(double(date.startOfDay().toMSecsSinceEpoch()));
    // Closes before the comparison, so that resting on the day already stored also shuts the
    // wheels, without a `fieldsChanged`.
    closeBirthdayChooser();
    if (m_birthday && m_birthday->toUDate() == start.toUDate())
        return;
    m_birthday = start;
    Q_EMIT fieldsChanged();
}

void EditProfileViewModel::logAlertEvent(const QString &title, const QString &message) const
{
    if (m_d.analytics)
        m_d.analytics->track(
            u"Alert"_s, {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, title}, {u"item_name"_s, message}});
}

bool EditProfileViewModel::isEmailEditPerm() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::editEmailAddress);
}

bool EditProfileViewModel::isPhoneEditPerm() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::editPhoneNumber);
}

bool EditProfileViewModel::isBirthdayEditPerm() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::editBirthday);
}

bool EditProfileViewModel::isAddressEditPerm() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::editPostalAddress);
}

bool EditProfileViewModel::isImageUploadPerm() const
{
    return m_d.manager->hasEmployeePermission(KV_PERM::uploadProfilePhoto);
}

bool EditProfileViewModel::isEmailValid() const
{
    // An empty e-mail is accepted, so a user without one can still save the other fields.
    return m_email.isEmpty() || isValidEmail(m_email);
}

bool EditProfileViewModel::isPhoneValid() const
{
    return isValidProfilePhone(m_phone);
}

// Decides whether `cancel` asks before closing. It compares values and does not track edits, so
// typing a letter and deleting it again counts as no change.
bool EditProfileViewModel::isPreferenceChanged() const
{
    // An absent address part and an empty one are treated alike, since the constructor shows both
    // as an empty string.
    const auto stored = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    if (m_email != profileEmailText(m_profile) || m_phone != profilePhoneText(m_profile))
        return true;
    // An unset birthday is no change: `setBirthdayDate` can replace the day but nothing here
    // clears it. A day set where the profile has none does count.
    if (m_birthday && (!m_profile || m_profile->birthdate != m_birthday))
        return true;
    if (m_profile) {
        if (m_street1 != stored(m_profile->streetAddr1) || m_street2 != stored(m_profile->streetAddr2)
            || m_city != stored(m_profile->city) || m_state != stored(m_profile->state)
            || m_zip != stored(m_profile->zipCode))
            return true;
    } else if (!QString(m_street1 + m_street2 + m_city + m_state + m_zip).isEmpty()) {
        return true;
    }
    // The photo has no stored value to compare with, so a flag stands for it.
    return m_isImageChanged;
}

// Called with the cropper's result. It updates the preview at once and writes the file that
// `updateProfile` later loads and sends.
void EditProfileViewModel::saveProfileImage(const QImage &image)
{
    if (image.isNull())
        return;
    m_photo = profilePhotoSource(image);
    // Makes `isPreferenceChanged` true and keeps a late answer to the download in `viewDidLoad`
    // from replacing this preview.
    m_isImageChanged = true;
    // Emptied before the write, so that an empty path below means this photo could not be stored,
    // and an earlier crop is not sent in its place.
    m_pendingPhotoPath.clear();
    // The photo waits in a file of its own; the profile the app holds keeps its path until the server took it.
    if (m_d.photoFolder.mkpath(u"."_s)) {
        // A fresh UUID names the file, so a second crop does not overwrite the first.
        const QString path = m_d.photoFolder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpg"_s);
        if (image.save(path, "JPEG", 60))
            m_pendingPhotoPath = path;
    }
    // Reached when the folder could not be made or the JPEG could not be written.
    if (m_pendingPhotoPath.isEmpty()) {
        Alert alert;
        alert.title = localized("Error");
        alert.message = localized("ProfileUpdateFailMsg");
        alert.buttons = {AlertButton::ok()};
        m_alerts->present(std::move(alert));
    }
    Q_EMIT photoChanged();
}

void EditProfileViewModel::openPhoto(const QUrl &file)
{
    // One cropper at a time: a second photo is ignored until `closePhotoEditor` has cleared the
    // pointer.
    if (!isImageUploadPerm() || m_photoEditor)
        return;
    QImage photo;
    // A URL that is not a local file leaves `photo` null and ends in the same alert as an
    // unreadable picture.
    if (file.isLocalFile()) {
        QImageReader reader(file.toLocalFile());
        // Upright as the file says, so that the crop is cut from what the screen shows.
        reader.setAutoTransform(true);
        // Has to come before `read`, because the reader's settings take effect when it decodes.
        fitReaderToPictureLimit(reader);
        photo = reader.read();
    }
    if (photo.isNull()) {
        Alert alert;
        alert.title = localized("Error");
        alert.message = localized("The photo could not be read.");
        alert.buttons = {AlertButton::ok()};
        alert.accessibilityIdentifier = u"editProfilePhotoUnreadable"_s;
        m_alerts->present(std::move(alert));
        return;
    }
    // The cropper hands its result to the callback, while its `finished` signal, connected below,
    // closes it. As a child of this object it goes with the editor if that is destroyed first.
    m_photoEditor = new ImageCropController(
        std::move(photo), ImageCropController::MaskShape::Square,
        ImageCropController::Configuration{.maxMagnificationScale = 4, .maskRadius = 130},
        [this](std::optional<QImage> cropped) {
            // "Save" with nothing to cut keeps the photo the profile has.
            if (cropped)
                saveProfileImage(*cropped);
        },
        this);
    connect(m_photoEditor, &ImageCropController::finished, this, &EditProfileViewModel::closePhotoEditor);
    Q_EMIT photoEditorChanged();
}

void EditProfileViewModel::choosePhotoSource()
{
    if (!isImageUploadPerm() || m_photoEditor)
        return;
    // The buttons run this after the method has returned, so they hold a copy of the lambda and
    // not a reference. If the named subfolder is missing, the pictures folder itself is opened.
    const auto chooseIn = [this](const QString &subfolder) {
        const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        const QString folder = !subfolder.isEmpty() && pictures.exists(subfolder) ? pictures.filePath(subfolder)
                                                                                  : pictures.absolutePath();
        m_photos->setLibrary(folder);
        m_photos->openChooser();
    };
    const QString picturesPath = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // `writableLocation` gives an empty string when the platform has no such place, and that
    // counts as having no library.
    const bool hasLibrary = !picturesPath.isEmpty();
    const bool hasAlbum = hasLibrary && QDir(picturesPath).exists(u"Camera"_s);
    Alert alert;
    alert.title = u"Edit Photo"_s;
    for (const ImageSourceType source : imageSourceTypes(false, hasLibrary, hasAlbum)) {
        if (source == ImageSourceType::photoLibrary)
            alert.buttons.push_back(
                {localized("ChooseFromPhotoLibrary"), AlertButton::Style::defaultStyle, [chooseIn] { chooseIn({}); }});
        else if (source == ImageSourceType::photosAlbum)
            alert.buttons.push_back({localized("ChooseFromCameraRoll"), AlertButton::Style::defaultStyle,
                [chooseIn] { chooseIn(u"Camera"_s); }});
    }
    // Added last and whatever sources were found, so the question can be left without choosing.
    alert.buttons.push_back({localized("Cancel"), AlertButton::Style::cancel, {}});
    alert.accessibilityIdentifier = u"editProfilePhotoSource"_s;
    m_alerts->present(std::move(alert));
}

void EditProfileViewModel::photoPrepared(const PreparedPhoto &photo)
{
    // The chosen picture, kept upright; the cropper reads it once and the crop is what is kept.
    const QUrl file(photo.fileURL);
    // `openPhoto` decodes the picture before it returns, so the prepared file can be removed right
    // after, also when the photo was refused or unreadable.
    openPhoto(file);
    QFile::remove(file.toLocalFile());
}

void EditProfileViewModel::closePhotoEditor()
{
    if (!m_photoEditor)
        return;
    // The editor is inside its own answer: it goes once that returned.
    m_photoEditor->deleteLater();
    // Cleared before the signal, so that bindings read null and let go of the cropper while the
    // object still exists.
    m_photoEditor = nullptr;
    Q_EMIT photoEditorChanged();
}

// With `confirm` it is a No/Yes question whose Yes closes the editor; without it, a notice with a
// single button. The two are recorded at different moments: the question when it is shown, the
// notice when Ok is pressed.
void EditProfileViewModel::showAlert(const QString &title, const QString &message, bool confirm)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.accessibilityIdentifier = u"editProfileAlert"_s;
    if (confirm) {
        logAlertEvent(title, message);
        // Yes holds its own copy of `close`, so its action does not depend on this object.
        alert.buttons = {AlertButton{localized("No"), AlertButton::Style::destructive, {}},
            AlertButton{localized("Yes"), AlertButton::Style::defaultStyle, [close = m_d.close] {
                            if (close)
                                close();
                        }}};
    } else {
        // The button's action may run after the editor is gone; the `QPointer` is then null and
        // nothing is recorded.
        alert.buttons = {AlertButton{u"Ok"_s, AlertButton::Style::defaultStyle,
            [self = QPointer<const EditProfileViewModel>(this), title, message] {
                if (self)
                    self->logAlertEvent(title, message);
            }}};
    }
    m_alerts->present(std::move(alert));
}

void EditProfileViewModel::cancel()
{
    // With nothing to lose it closes without a question.
    if (!isPreferenceChanged()) {
        if (m_d.close)
            m_d.close();
        return;
    }
    showAlert(localized("EditProfile"), localized("EditProfileCancelConfirm"), true);
}

void EditProfileViewModel::done()
{
    // The first failed check ends the method, so the user meets one alert at a time and nothing is
    // sent.
    if (!isEmailValid()) {
        showAlert(localized("Email Invalid"), localized("Please enter a valid email address."), false);
        return;
    }
    if (!isPhoneValid()) {
        showAlert(localized("PhoneNumberInvalidTitle"), localized("PhoneNumberInvalidMsg"), false);
        return;
    }
    m_request.run([this] { return updateProfile(); },
        [this](bool saved) {
            if (!saved) {
                // One message covers a refused photo and refused fields alike, and the editor
                // stays open with its texts for another try.
                showAlert(localized("ProfileUpdateFailTitle"), localized("ProfileUpdateFailMsg"), false);
                return;
            }
            // The reload is requested before the editor closes, and `close` comes last, when this
            // object has nothing left to do.
            if (m_d.store)
                m_d.store->send(SettingsAction::reloadData);
            // `this->` is needed: the lambda's parameter `saved` hides the signal of the same
            // name.
            Q_EMIT this->saved();
            if (m_d.close)
                m_d.close();
        });
}

// Sends the waiting photo, if there is one, and then the fields. The result is true just when the
// field update was accepted.
QCoro::Task<bool> EditProfileViewModel::updateProfile()
{
    if (!m_pendingPhotoPath.isEmpty()) {
        QImage image;
        if (image.load(m_pendingPhotoPath)) {
            auto upload = m_request.attempt(m_d.service->updateProfileImage(image));
            const std::optional<bool> sent = co_await std::move(upload);
            // No answer and an answer of false are treated alike. The file and its path are kept,
            // so the next Done sends the photo again.
            if (!sent || !*sent)
                co_return false;
            // Forgotten as soon as the server took it: if the field update then fails, the next
            // Done sends just the fields.
            QFile::remove(m_pendingPhotoPath);
            m_pendingPhotoPath.clear();
            m_isImageChanged = false;
        }
    }
    if (!m_profile)
        co_return false;
    // Starts from the whole profile, so that what this form does not edit goes back unchanged, and
    // `m_profile` itself is not touched.
    older::UserProfileDTO copy = *m_profile;
    // While no birthday is set the copy keeps what the profile has.
    if (m_birthday)
        copy.birthdate = m_birthday;
    copy.email = m_email;
    copy.phone = m_phone;
    // Address parts are sent as the form holds them, so one that was absent goes out as an empty
    // string.
    copy.streetAddr1 = m_street1;
    copy.streetAddr2 = m_street2;
    copy.city = m_city;
    copy.state = m_state;
    copy.zipCode = m_zip;
    auto update = m_request.attempt(m_d.service->updateUserProfile(copy));
    const std::optional<bool> saved = co_await std::move(update);
    // No answer counts as not saved.
    co_return saved.value_or(false);
}

} // namespace kv
