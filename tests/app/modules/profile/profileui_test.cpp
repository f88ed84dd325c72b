// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens Settings
// from the side menu, sees his profile with the photo awaiting approval, turns the e-mail switch (a refused
// change springs back), picks and crops a new photo and saves
// it with a new phone number and a birthday turned on the day wheels (never past today) over HTTP,
// opens Login & Security, meets the current-password prompt, chooses another security question, has a
// password change refused for a wrong current password (the device keeps the password it signed in with)
// and then saved.
#include "app/main/demoappscreentest.h"
#include "support/testenv.h"
#include "testserver/handlers.h"

#include "profile/editprofileviewmodel.h"
#include "profile/profileviewmodel.h"
#include "uicore/images/imagecropcontroller.h"
#include "uicomponents/theme/uifont.h"

#include <QDate>
#include <algorithm>
#include <chrono>
#include <functional>
#include <QLocale>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_WebPagePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ProfilePlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int profileSettingsModule = 15;

class ProfileScreens : public test::DemoAppScreenTest {
protected:
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }

    /** Replaces a field's text as a user does: select all, then type. */
    void retype(const QString &fieldName, const QString &text)
    {
        ASSERT_TRUE(shows(fieldName)) << fieldName.toStdString();
        QQuickItem *field = item(fieldName);
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        type(fieldName, text);
    }

    /** The current password's prompt is off the screen (a closed pop-up leaves the scene). */
    [[nodiscard]] bool promptGone() const
    {
        const QQuickItem *prompt = item(u"currentPasswordPrompt"_s);
        return !prompt || !prompt->isVisible();
    }

    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"profile"_s, name);
    }

    [[nodiscard]] int posts(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == "POST" && request.path == path ? 1 : 0;
        return count;
    }

    /** The OK of the alert of that name, which the screen's own presenter shows. */
    void closeAlert(const QString &alertName)
    {
        ASSERT_TRUE(shows(alertName));
        QTest::qWait(300);
        QQuickItem *ok = test::findItem(item(alertName), u"alertButton_0"_s);
        ASSERT_TRUE(ok);
        test::tap(window, ok);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(alertName) || !item(alertName)->isVisible(); }, 5000));
    }
};

TEST_P(ProfileScreens, ProfileEditAndLoginDetailsOverHttp)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"profile"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(profileSettingsModule));
    ASSERT_TRUE(shows(u"settingsView"_s));
    // A tablet shows the profile beside the menu; a phone opens it from its row.
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowProfile"_s));
    }
    ASSERT_TRUE(shows(u"profileView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"profileFullName"_s) == u"Eric Chen"_s; }, 20000));
    EXPECT_TRUE(shows(u"profilePhotoApproval"_s)) << "the demo photo waits for the manager";
    EXPECT_EQ(textOf(u"profileRoles"_s), u"Cashier, Barista"_s);
    snap(u"profile"_s);

    // A new photo: its source asked, the file chooser answered (the platform's own dialog), cropped.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"profileEditButton"_s));
    ASSERT_TRUE(shows(u"editProfileView"_s));
    auto *editor = item(u"editProfileView"_s)->property("viewModel").value<EditProfileViewModel *>();
    ASSERT_TRUE(editor);
    // A tap that comes while the editor still slides in can be lost on a loaded machine: tap again until the
    // question shows (a question already up is never tapped over).
    bool sourceAsked = false;
    for (int attempt = 0; attempt < 4 && !sourceAsked; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfilePhoto"_s));
        sourceAsked = shows(u"editProfilePhotoSource"_s, 8000);
    }
    ASSERT_TRUE(sourceAsked);
    snap(u"edit-photo-source"_s);
    // The library alone: the camera roll is a part of it, and this device has no camera.
    QQuickItem *secondChoice = test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_1"_s);
    ASSERT_TRUE(secondChoice);
    EXPECT_EQ(secondChoice->property("text").toString(), u"Cancel"_s);
    EXPECT_FALSE(test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_2"_s));
    // A source's name is too long for half the question: the two buttons are stacked, each read whole.
    QQuickItem *firstChoice = test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_0"_s);
    ASSERT_TRUE(firstChoice);
    EXPECT_GT(secondChoice->y(), firstChoice->y());
    // The library is the pictures folder: a photo, and a file that only looks like one.
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    ASSERT_TRUE(pictures.mkpath(u"."_s));
    QImage picture(900, 600, QImage::Format_RGB32);
    picture.fill(QColor(0x7f, 0xb3, 0xd5));
    ASSERT_TRUE(picture.save(pictures.filePath(u"beach.jpg"_s), "JPEG"));
    QFile text(pictures.filePath(u"notes.jpg"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QQuickItem *library = test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_0"_s);
    ASSERT_TRUE(library);
    test::tap(window, library);
    ASSERT_TRUE(shows(u"editProfilePhotoChooser"_s));
    snap(u"edit-photo-chooser"_s);
    // The pictures by name: the beach, then the notes, which cannot be read.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfilePhotoChoice 1"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(editor->alerts()->message(), u"The photo could not be read."_s);
    ASSERT_NO_FATAL_FAILURE(closeAlert(u"alertCard"_s));
    EXPECT_FALSE(editor->photoEditor()) << "an unreadable file opens no cropper";
    // The photo block again, the library again, the beach.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfilePhoto"_s));
    ASSERT_TRUE(shows(u"editProfilePhotoSource"_s));
    library = test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_0"_s);
    ASSERT_TRUE(library);
    test::tap(window, library);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfilePhotoChoice 0"_s));
    // The shared crop screen, under its square mask of 260 points; "Save" keeps the square under it.
    ASSERT_TRUE(shows(u"imageCropPage"_s));
    EXPECT_EQ(textOf(u"cropTitle"_s), u"Edit Photo"_s);
    QQuickItem *cropPage = item(u"imageCropPage"_s);
    EXPECT_EQ(cropPage->mapToScene({0, 0}), QPointF(0, 0)) << "a full-screen cover, over the bars and the menu";
    EXPECT_EQ(cropPage->size(), window->contentItem()->size());
    // The keyboard stays on the cover: Tab lands on its buttons, not on the editor beneath.
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *focused = window->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(cropPage->isAncestorOf(focused)) << qPrintable(focused->objectName());
    ASSERT_TRUE(editor->photoEditor());
    EXPECT_EQ(editor->photoEditor()->maskShape(), ImageCropController::MaskShape::Square);
    EXPECT_DOUBLE_EQ(editor->photoEditor()->maskRadius(), 130);
    snap(u"edit-photo-crop"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"cropSaveButton"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !editor->photoEditor() && !editor->pendingPhotoPath().isEmpty(); }, 60000));
    const QImage kept(editor->pendingPhotoPath());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept.width(), kept.height()) << "the square under the mask";
    EXPECT_LT(kept.width(), 900) << "a part of the photo, not the whole of it";

    // The whole block is the one control a screen reader reads as "Edit Photo": a tap on the picture asks for
    // the source as well.
    const test::ScreenReaderView read = test::readAsScreenReader(item(u"editProfilePhotoBlock"_s));
    EXPECT_EQ(read.role, QAccessible::Button);
    EXPECT_EQ(read.name, u"Edit Photo"_s);
    QQuickItem *photoFrame = test::findItem(item(u"editProfileView"_s), u"profilePhoto"_s);
    ASSERT_TRUE(photoFrame);
    // A 52-point photo with round corners in a square 1-point black edge.
    EXPECT_EQ(photoFrame->width(), 54);
    EXPECT_EQ(photoFrame->property("radius").toReal(), 0);
    test::tap(window, photoFrame);
    ASSERT_TRUE(shows(u"editProfilePhotoSource"_s));
    QQuickItem *cancelSource = test::findItem(item(u"editProfilePhotoSource"_s), u"alertButton_1"_s);
    ASSERT_TRUE(cancelSource);
    test::tap(window, cancelSource);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->alerts()->isVisible(); }, 5000));
    EXPECT_FALSE(editor->photoEditor());

    // A new phone number, formatted as it is typed and saved over HTTP with the photo.
    ASSERT_NO_FATAL_FAILURE(retype(u"editProfilePhone"_s, u"2075550199"_s));
    EXPECT_EQ(textOf(u"editProfilePhone"_s), u"(207) 555-0199"_s);
    snap(u"edit-profile"_s);

    // The birthday from the kit's wheels, turned by a finger: month, day and year, opening at the day held.
    const QString heldDay = QLocale().toString(QDate(1994, 6, 12), u"MMMM d, yyyy"_s);
    EXPECT_EQ(textOf(u"editProfileBirthdayValue"_s), heldDay);
    const auto wheel = [&](int at) {
        QQuickItem *picker = item(u"editProfileBirthdayPicker"_s);
        return picker ? test::findItem(picker, u"dateWheel_"_s + QString::number(at)) : nullptr;
    };
    // The day the wheels show across their middle line.
    const auto wheelsShow = [&] {
        const QString month = test::tumblerMiddleText(wheel(0));
        for (int m = 1; m <= 12; ++m)
            if (QLocale().standaloneMonthName(m, QLocale::LongFormat) == month)
                return QDate(test::tumblerMiddleText(wheel(2)).toInt(), m, test::tumblerMiddleText(wheel(1)).toInt());
        return QDate();
    };
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfileBirthday"_s));
    ASSERT_TRUE(shows(u"editProfileBirthdayPicker"_s));
    ASSERT_TRUE(wheel(0) && wheel(1) && wheel(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wheelsShow() == QDate(1994, 6, 12); }, 5000));
    // Turned on into the present year and on to its last month, the wheels spring back to no later than today.
    const QDate today = test::testToday(test::testDeviceZone());
    // A finger's stroke turns some twenty years: the user strokes again until the wheel ends.
    for (int stroke = 0; stroke < 5 && wheelsShow().year() < today.year(); ++stroke)
        ASSERT_TRUE(test::turnWheel(window, wheel(2), 20));
    ASSERT_TRUE(test::turnWheel(window, wheel(0), 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wheelsShow().isValid() && wheelsShow() <= today; }, 5000))
        << wheelsShow().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(wheelsShow().year(), today.year());
    snap(u"edit-birthday-latest"_s);
    // Cancel writes nothing.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfileBirthdayCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isChoosingBirthday(); }, 5000));
    EXPECT_EQ(textOf(u"editProfileBirthdayValue"_s), heldDay);
    // Again from the day held: a month back, some days on, some years back; Done keeps the day they rest on.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfileBirthday"_s));
    ASSERT_TRUE(shows(u"editProfileBirthdayPicker"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wheelsShow() == QDate(1994, 6, 12); }, 5000));
    ASSERT_TRUE(test::turnWheel(window, wheel(0), -1));
    ASSERT_TRUE(test::turnWheel(window, wheel(1), 5));
    ASSERT_TRUE(test::turnWheel(window, wheel(2), -4));
    const QDate turned = wheelsShow();
    ASSERT_TRUE(turned.isValid());
    EXPECT_LT(turned, QDate(1994, 6, 1));
    snap(u"edit-birthday"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfileBirthdayDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isChoosingBirthday(); }, 5000));
    EXPECT_EQ(textOf(u"editProfileBirthdayValue"_s), QLocale().toString(turned, u"MMMM d, yyyy"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editProfileDone"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posts(u"/kv/rest/new/userprofile/profile"_s) == 1; }, 20000));
    EXPECT_EQ(posts(u"/kv/rest/new/userprofile/setAvatarWithCustom"_s), 1) << "the cropped photo went first";
    for (const auto &request : server.requests()) {
        if (request.method == "POST" && request.path == u"/kv/rest/new/userprofile/profile"_s) {
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value(u"birthdate"_s).toString(),
                turned.toString(Qt::ISODate));
        }
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *view = item(u"profileView"_s);
            auto *model = view ? view->property("viewModel").value<ProfileViewModel *>() : nullptr;
            return model && model->phoneValue() == u"(207) 555-0199"_s && !item(u"editProfileView"_s);
        },
        20000));
    snap(u"profile-saved"_s);

    // Login & Security.
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsBackButton"_s));
    }
    // As with Edit Photo: a tap while the menu still slides back can be lost, so the row is tapped again.
    bool detailsShown = false;
    for (int attempt = 0; attempt < 4 && !detailsShown; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowLoginAndSecurity"_s));
        detailsShown = shows(u"loginDetailsView"_s, 8000);
    }
    ASSERT_TRUE(detailsShown);
    snap(u"login-details"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"loginDetailsEditButton"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));
    ASSERT_TRUE(shows(u"securityQuestionRow_1"_s));
    snap(u"edit-login-details"_s);

    // Nothing changed: the editor asks for the current password; cancelling leaves it open.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginDone"_s));
    ASSERT_TRUE(shows(u"currentPasswordPrompt"_s));
    snap(u"password-prompt"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"currentPasswordPromptCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return promptGone(); }, 5000));

    // The second question becomes the one nobody holds.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"securityQuestionRow_1"_s));
    ASSERT_TRUE(shows(u"selectSecurityQuestionView"_s));
    ASSERT_TRUE(shows(u"securityQuestionChoice_0"_s));
    snap(u"security-questions"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"securityQuestionChoice_0"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));

    // A wrong current password is refused by the server (no password of this user is kept on the device to
    // judge it) and the editor stays.
    ASSERT_NO_FATAL_FAILURE(retype(u"editLoginCurrentPassword"_s, u"Wrong1"_s));
    ASSERT_NO_FATAL_FAILURE(retype(u"editLoginNewPassword"_s, u"Harbour22"_s));
    ASSERT_NO_FATAL_FAILURE(retype(u"editLoginConfirmPassword"_s, u"Harbour22"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginDone"_s));
    ASSERT_TRUE(shows(u"alertCard"_s, 20000));
    EXPECT_TRUE(test::findItem(item(u"alertCard"_s), u"alertMessage"_s)
                    ->property("text")
                    .toString()
                    .contains(u"current password"_s));
    snap(u"password-refused"_s);
    ASSERT_NO_FATAL_FAILURE(closeAlert(u"alertCard"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));

    // The right one saves the new password with the new question and closes the editor.
    ASSERT_NO_FATAL_FAILURE(retype(u"editLoginCurrentPassword"_s, u"Harbour-Demo-2"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginDone"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"editLoginDetailsView"_s) && item(u"loginDetailsView"_s); }, 20000));
    const auto setups = server.requests();
    QJsonObject last;
    for (const auto &request : setups)
        if (request.path == u"/kv/rest/new/userprofile/loginSetup"_s)
            last = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(last.value(u"password"_s).toString(), u"Harbour22"_s);
    EXPECT_EQ(last.value(u"securityQuestions"_s).toArray().at(1).toObject().value(u"securityQuestionId"_s).toInt(), 2);
    snap(u"login-details-saved"_s);
}

// The current-password prompt keeps what was typed when cancelled and shows it again; its OK empties it and sends
// at once, without another Done. Cancel on the editor after a change closes it without a question and the login
// details keep the saved user name.
TEST_P(ProfileScreens, ThePasswordPromptKeepsItsTextUntilOkWhichSendsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"profile-prompt"_s, false));
    const auto shownUserName = [&] {
        QQuickItem *row = item(u"loginDetailsUsername"_s);
        return row ? row->property("value").toString() : QString();
    };
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(profileSettingsModule));
    ASSERT_TRUE(shows(u"settingsView"_s));
    bool detailsShown = false;
    for (int attempt = 0; attempt < 4 && !detailsShown; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowLoginAndSecurity"_s));
        detailsShown = shows(u"loginDetailsView"_s, 8000);
    }
    ASSERT_TRUE(detailsShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownUserName() == u"eric.employee"_s; }, 20000));

    // Cancel after a change: closed at once, the saved name stays.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"loginDetailsEditButton"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));
    ASSERT_NO_FATAL_FAILURE(retype(u"editLoginUsername"_s, u"eric.changed"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"editLoginDetailsView"_s); }, 10000));
    EXPECT_FALSE(item(u"alertCard"_s) && item(u"alertCard"_s)->isVisible());
    EXPECT_EQ(shownUserName(), u"eric.employee"_s);

    // A fresh editor: nothing typed survives; Done asks for the current password.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"loginDetailsEditButton"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));
    ASSERT_TRUE(shows(u"securityQuestionRow_1"_s));
    EXPECT_EQ(textOf(u"editLoginUsername"_s), u"eric.employee"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginDone"_s));
    ASSERT_TRUE(shows(u"currentPasswordPrompt"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"currentPasswordPromptField"_s, u"Harbour-"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"currentPasswordPromptCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return promptGone(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"editLoginDone"_s));
    ASSERT_TRUE(shows(u"currentPasswordPrompt"_s));
    EXPECT_EQ(textOf(u"currentPasswordPromptField"_s), u"Harbour-"_s) << "cancelled, the prompt keeps its text";

    const auto sends = [&] {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path.startsWith(u"/kv/rest/new/userprofile/login"_s)
                || request.path.contains(u"credentials"_s, Qt::CaseInsensitive);
        return count;
    };
    const int before = sends();
    ASSERT_NO_FATAL_FAILURE(type(u"currentPasswordPromptField"_s, u"Demo-2"_s));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"currentPasswordPromptOk"_s));
    EXPECT_TRUE(textOf(u"currentPasswordPromptField"_s).isEmpty()) << "OK empties the prompt";
    ASSERT_TRUE(QTest::qWaitFor([&] { return sends() > before; }, 20000)) << "OK sends without another Done";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"editLoginDetailsView"_s) && item(u"loginDetailsView"_s); }, 20000));
    EXPECT_EQ(shownUserName(), u"eric.employee"_s);
}

TEST_P(ProfileScreens, TheShowHideSwitchSendsItsNegationAndSpringsBackWhenRefused)
{
    // A folder of its own: the refused preference route stays refused for the rest of the case.
    ASSERT_NO_FATAL_FAILURE(startApp(u"profile-switches"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(profileSettingsModule));
    ASSERT_TRUE(shows(u"settingsView"_s));
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowProfile"_s));
    }
    ASSERT_TRUE(shows(u"profileView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"profileFullName"_s) == u"Eric Chen"_s; }, 20000));

    // Under the avatar's 16 points of padding the first divider keeps 16 of its own.
    QQuickItem *avatarBlock = item(u"profileAvatarBlock"_s);
    QQuickItem *divider = item(u"profileContactDivider"_s);
    ASSERT_TRUE(avatarBlock && divider);
    EXPECT_DOUBLE_EQ(divider->mapToScene({0, 0}).y() - avatarBlock->mapToScene({0, avatarBlock->height()}).y(), 16.0);

    // The e-mail switch saves at once, sending the server the negation of the switch.
    QQuickItem *emailSwitch = item(u"profileEmailSwitch"_s);
    ASSERT_TRUE(emailSwitch);
    ASSERT_FALSE(emailSwitch->property("checked").toBool()) << "the demo shows the e-mail: the switch is off";
    // The row as the settings draw it: the field's name small in the brand colour, its badge's word in a box a
    // point above and below and four at the sides, red while off, in the brand colour while on.
    QQuickItem *title = item(u"profileEmailSwitchTitle"_s);
    QQuickItem *badge = item(u"profileEmailSwitchBadge"_s);
    QQuickItem *word = item(u"profileEmailSwitchBadgeText"_s);
    ASSERT_TRUE(title && badge && word);
    const QFont small = UIFont::font(UIFont::Size::body3, UIFont::CustomWeight::regular);
    EXPECT_EQ(title->property("font").value<QFont>(), small);
    EXPECT_EQ(word->property("font").value<QFont>(), small);
    EXPECT_EQ(item(u"profileEmailSwitchValue"_s)->property("font").value<QFont>(),
        UIFont::font(UIFont::Size::body2, UIFont::CustomWeight::regular));
    const auto badgeReads = [&](const QString &text, bool brand) {
        const auto colour = [](QQuickItem *i, const char *name) { return i->property(name).value<QColor>().rgba(); };
        return word->property("text").toString() == text && badge->property("radius").toReal() == 0
            && badge->width() == word->implicitWidth() + 8 && badge->height() == word->implicitHeight() + 2
            && (colour(badge, "color") == colour(title, "color")) == brand;
    };
    EXPECT_TRUE(badgeReads(u"Hide"_s, false));
    // The row keeps 16 points at both sides and the switch no inset of its own: it ends 16 from the edge.
    QQuickItem *profile = item(u"profileView"_s);
    const qreal profileLeft = profile->mapToScene({0, 0}).x();
    EXPECT_DOUBLE_EQ(title->mapToScene({0, 0}).x() - profileLeft, 16.0);
    EXPECT_DOUBLE_EQ(profileLeft + profile->width() - emailSwitch->mapToScene({emailSwitch->width(), 0}).x(), 16.0);
    const auto emailSaves = [&] {
        QStringList values;
        for (const auto &request : server.requests())
            if (request.path.startsWith(u"/kv/rest/new/userprofile/setProfileShowHidePreference/"_s)
                && request.path.section(u'/', -2, -2) == u"1"_s)
                values.append(request.path.section(u'/', -1));
        return values;
    };
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"profileEmailSwitch"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !emailSaves().isEmpty(); }, 20000));
    EXPECT_EQ(emailSaves().last(), u"false"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"profileBusy"_s)->isVisible(); }, 20000));
    EXPECT_TRUE(emailSwitch->property("checked").toBool());
    EXPECT_TRUE(badgeReads(u"Show"_s, true));

    // Refused, it springs back and the screen says why.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/setProfileShowHidePreference/{user}/{pref}/{value}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"SERVER"_s, u"Preferences are not available"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"profileEmailSwitch"_s));
    QQuickItem *refusal = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            refusal = item(u"alertCard"_s);
            return refusal && refusal->isVisible();
        },
        20000));
    EXPECT_EQ(emailSaves().last(), u"true"_s);
    EXPECT_TRUE(emailSwitch->property("checked").toBool()) << "the switch is back on";
    snap(u"profile-switch-refused"_s);
    QQuickItem *refusalOk = test::findItem(refusal, u"alertButton_0"_s);
    ASSERT_TRUE(refusalOk);
    test::tap(window, refusalOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refusal->isVisible(); }, 5000));
}

TEST_P(ProfileScreens, LoginDetailsSaysWhatWentWrongWhenTheProfileCannotLoad)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"profile-load-failures"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(profileSettingsModule));
    ASSERT_TRUE(shows(u"settingsView"_s));
    if (isPad()) {
        // The tablet's profile beside the menu has loaded before the server starts failing.
        ASSERT_TRUE(shows(u"profileView"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"profileFullName"_s) == u"Eric Chen"_s; }, 20000));
    }

    // The menu's Profile always fetches the profile from the server first, however fresh the one held.
    const auto profileLoads = [&] {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.method == "GET" && request.path == u"/kv/rest/new/userprofile/profile"_s ? 1 : 0;
        return count;
    };
    const int loadsBefore = profileLoads();
    bool refreshed = false;
    for (int attempt = 0; attempt < 4 && !refreshed; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowProfile"_s));
        refreshed = QTest::qWaitFor([&] { return profileLoads() > loadsBefore; }, 8000);
    }
    ASSERT_TRUE(refreshed);
    ASSERT_TRUE(shows(u"profileView"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !activityIndicatorShown(window->contentItem()) && textOf(u"profileFullName"_s) == u"Eric Chen"_s;
        },
        20000));
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsBackButton"_s));
    }

    struct Failure {
        const char *name;
        std::function<void(testserver::Responder)> answer;
        QString message;
    };
    const std::vector<Failure> failures{
        {"dropped", [](testserver::Responder responder) { responder.hangUp(); }, u"The network connection was lost."_s},
        {"unavailable",
            [](testserver::Responder responder) {
                responder.send(testserver::Response::error(503, u"SERVER"_s, u"Down for maintenance"_s));
            },
            u"Generic error"_s},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        server.addAsyncRoute(
            testserver::Method::Get, u"/kv/rest/new/userprofile/profile"_s,
            [answer = failure.answer](
                const testserver::Request &, testserver::Responder responder) { answer(std::move(responder)); },
            testserver::TestServer::Access::Protected);
        bool detailsShown = false;
        for (int attempt = 0; attempt < 4 && !detailsShown; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowLoginAndSecurity"_s));
            detailsShown = shows(u"loginDetailsView"_s, 8000);
        }
        ASSERT_TRUE(detailsShown);
        QQuickItem *alert = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                alert = item(u"alertCard"_s);
                return alert && alert->isVisible();
            },
            30000));
        EXPECT_EQ(test::findItem(alert, u"alertTitle"_s)->property("text").toString().toStdString(), "Error");
        EXPECT_EQ(test::findItem(alert, u"alertMessage"_s)->property("text").toString().toStdString(),
            failure.message.toStdString())
            << "a broken transfer says so; a failure status is the generic error";
        EXPECT_FALSE(item(u"loginDetailsUsername"_s)->property("value").toString().isEmpty())
            << "the names held before the load stay";
        snap(u"login-details-"_s + QString::fromLatin1(failure.name));
        QQuickItem *ok = test::findItem(alert, u"alertButton_0"_s);
        ASSERT_TRUE(ok);
        test::tap(window, ok);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }, 5000));
        if (!isPad()) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsBackButton"_s));
        }
    }

    // The menu's Profile fetches the profile afresh first: the profile opens all the same, and the alert
    // over it is the generic error of a failure status.
    // As above: a tap while the menu still slides back can be lost, so the row is tapped again.
    bool profileShown = false;
    for (int attempt = 0; attempt < 4 && !profileShown; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowProfile"_s));
        profileShown = shows(u"profileView"_s, 8000);
    }
    ASSERT_TRUE(profileShown);
    // Any alert of the window that shows the message: the window's own or a screen's.
    const auto alertSaying = [&](const QString &message) {
        std::function<bool(QQuickItem *)> walk = [&](QQuickItem *at) {
            if (at->objectName() == u"alertCard"_s && at->isVisible()) {
                QQuickItem *text = test::findItem(at, u"alertMessage"_s);
                if (text && text->property("text").toString() == message)
                    return true;
            }
            const auto children = at->childItems();
            return std::ranges::any_of(children, walk);
        };
        return walk(window->contentItem());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertSaying(u"Generic error"_s); }, 30000));
    snap(u"profile-refresh-failed"_s);
}

// Login & Security loads under the app's activity indicator, over the names already held; a failure status
// takes the indicator away and shows the generic error. The editor loads its questions under the indicator too.
TEST_P(ProfileScreens, LoginDetailsAndItsEditorLoadUnderTheActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"profile-login-spinner"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(profileSettingsModule));
    ASSERT_TRUE(shows(u"settingsView"_s));
    if (isPad()) {
        ASSERT_TRUE(shows(u"profileView"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(u"profileFullName"_s) == u"Eric Chen"_s; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 20000));
    }
    const auto asked = [&](const QString &path) {
        return std::ranges::count_if(
            server.requests(), [&](const auto &r) { return r.method == "GET" && r.path == path; });
    };
    const QString profilePath = u"/kv/rest/new/userprofile/profile"_s;
    const QString questionsPath = u"/kv/rest/new/userprofile/securityQuestions"_s;
    server.addAsyncRoute(testserver::Method::Get, profilePath,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) {
                return testserver::Response::error(503, u"SERVER"_s, u"Down for maintenance"_s);
            }),
        testserver::TestServer::Access::Protected);
    server.addAsyncRoute(testserver::Method::Get, questionsPath,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) { return testserver::Response::fixture(u"security/questions.json"_s); }),
        testserver::TestServer::Access::Protected);

    const auto loadsBefore = asked(profilePath);
    bool detailsShown = false;
    for (int attempt = 0; attempt < 4 && !detailsShown; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"settingsRowLoginAndSecurity"_s));
        detailsShown = shows(u"loginDetailsView"_s, 8000);
    }
    ASSERT_TRUE(detailsShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(profilePath) > loadsBefore; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the profile loads under the indicator";
    EXPECT_FALSE(item(u"loginDetailsUsername"_s)->property("value").toString().isEmpty())
        << "over the user name already held";
    ASSERT_TRUE(shows(u"alertCard"_s, 20000));
    EXPECT_EQ(test::findItem(item(u"alertCard"_s), u"alertMessage"_s)->property("text").toString(), u"Generic error"_s);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    ASSERT_NO_FATAL_FAILURE(closeAlert(u"alertCard"_s));

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"loginDetailsEditButton"_s));
    ASSERT_TRUE(shows(u"editLoginDetailsView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(questionsPath) == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the editor loads under the indicator";
    ASSERT_TRUE(shows(u"securityQuestionRow_1"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ProfileScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
