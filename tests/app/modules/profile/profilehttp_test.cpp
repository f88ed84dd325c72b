// The profile's server road through the app's own graph against the loopback demo store: the profile load and
// an edit saved and read back, the show/hide switches saved as the server keeps them (a refused one springs
// back), the photo upload that leaves the held profile alone until the server took it, the photo's address
// kept on the server's own host, the login changes with the set-up or, without saved answers, the credentials
// alone, which refusal reads "Username is not unique", the birthday picked and saved, the alerts recorded, and
// an uploaded photo the demo manager approves.
#include "profile/editlogindetailsenvironment.h"
#include "profile/editprofileviewmodel.h"
#include "profile/logindetailsviewmodel.h"
#include "profile/profileviewmodel.h"
#include "profile/userprofileservice.h"

#include "approvals/approvalsservice.h"
#include "main/appgraph.h"
#include "services/shiftsservice.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"
#include "shell/registry/registry.h"
#include "uicore/reveal/shellnotifications.h"

#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/notificationcenter.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "app/shell/shelltestsupport.h"
#include "app/support/launchedgraph.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QImageReader>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kv {

// A throwing task would leave a blocking wait waiting for ever: the throw becomes none.
QCoro::Task<std::optional<bool>> profileLoadOrNoneWhenThrown(std::shared_ptr<UserProfileServiceProtocol> service)
{
    // Three outcomes leave here: true and false are the service's own answer, none means that the
    // call or the wait for it threw. The service is taken by value, so the coroutine's frame keeps
    // it alive while the load is suspended.
    try {
        auto load = service->loadUserProfile(RefreshPolicy::reload);
        const bool loaded = co_await std::move(load);
        co_return loaded;
    } catch (...) {
        co_return std::nullopt;
    }
}

namespace {

// The stack the login-details editor is on: only whether it was closed.
class ClosingLoginEditor final : public EditLoginDetailsEnvironment {
public:
    // The flag belongs to the test and is held by reference, so it must outlive the editor that
    // holds this object; the tests declare it first.
    explicit ClosingLoginEditor(bool &closed) : m_closed(closed) {}
    void close() override { m_closed = true; }
    void openPicker(EditLoginDetailsViewModel * /*editor*/) override {}
    void back() override {}

private:
    bool &m_closed;
};

// Each test gets a server and an app of its own, signed in as the employee. A failed step in SetUp
// skips the test's body, but TearDown still runs.
class ProfileServerRoad : public testing::Test {
protected:
    void SetUp() override
    {
        // The store's routes are in place before the app connects. Some tests later add a route
        // for the same path and count on the newer one answering.
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"profile-http"_s));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    }

    void TearDown() override { app.shutDown(); }

    // The graph is looked up on each call, since some tests shut the app down and launch it again;
    // a reference taken before that must not be used after it.
    [[nodiscard]] Registry &registry() const { return app.graph->registry(); }

    // Copies of the matching requests, in the order the server lists them. The path must match in
    // full, so a route with an id in its path needs a search of its own.
    [[nodiscard]] std::vector<testserver::Request> sent(const QByteArray &method, const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                out.push_back(request);
        return out;
    }

    /** The task's value; it runs the event loop while it waits. */
    template <class T> [[nodiscard]] static T wait(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }

    [[nodiscard]] std::shared_ptr<UserProfileServiceProtocol> service() const
    {
        return registry().resolve<UserProfileServiceProtocol>();
    }

    // Builds the editor from the app's registered parts and hands it back once its rows are
    // loaded. Without the analytics argument the client is null.
    [[nodiscard]] std::unique_ptr<EditLoginDetailsViewModel> loginEditor(
        bool &closed, std::shared_ptr<ProductAnalyticsClient> analytics = {}) const
    {
        EditLoginDetailsViewModel::Dependencies deps;
        deps.analytics = std::move(analytics);
        deps.service = service();
        deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
        deps.auth = registry().resolveOptional<AuthorizationProtocol>();
        deps.cache = registry().resolve<SecurityQuestionAnswerCacheLayerProtocol>();
        deps.store = registry().resolve<SettingsStoreProtocol>().get();
        auto model = std::make_unique<EditLoginDetailsViewModel>(
            std::make_shared<ClosingLoginEditor>(closed), std::move(deps));
        model->loadData();
        // Not being busy could also mean that the load has not begun, so the rows must be there
        // too. EXPECT is used because an ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isBusy() && !model->answers().empty(); }, 20000));
        return model;
    }

    // The server is declared first and so is destroyed last, after the app that talks to it.
    testserver::TestServer server;
    test::LaunchedGraph app;
};

TEST_F(ProfileServerRoad, AnEditIsSavedAndReadBack)
{
    // The editor is built on the profile the service holds, so the load has to come first.
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    ASSERT_TRUE(service()->userProfile());
    EXPECT_EQ(service()->userProfile()->displayName, u"Eric"_s);
    EXPECT_EQ(service()->userProfile()->imageApprovalStatus(), 0U) << "the demo photo waits for approval";

    bool closed = false;
    EditProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    deps.store = registry().resolve<SettingsStoreProtocol>().get();
    deps.close = [&closed] { closed = true; };
    EditProfileViewModel editor(std::move(deps));
    ASSERT_TRUE(editor.isPhoneEditPerm());
    EXPECT_FALSE(editor.isPreferenceChanged());
    // The setter formats as it stores: ten bare digits become the text the next line expects, and
    // that same text goes to the server below.
    editor.setPhone(u"2075550199"_s);
    EXPECT_EQ(editor.phone(), u"(207) 555-0199"_s);
    EXPECT_TRUE(editor.isPreferenceChanged());
    editor.done();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));

    const auto saves = sent("POST", u"/kv/rest/new/userprofile/profile"_s);
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(QJsonDocument::fromJson(saves[0].body).object().value(u"phone"_s).toString(), u"(207) 555-0199"_s);
    // Reload asks the server again; the held profile alone would not prove that the edit was kept
    // there.
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    EXPECT_EQ(service()->userProfile()->phone, u"(207) 555-0199"_s);
    EXPECT_EQ(service()->userProfile()->city, u"Portland"_s) << "the other fields stay";
}

TEST_F(ProfileServerRoad, APickedBirthdayIsSavedAsItsDayAndNoLaterThanToday)
{
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    bool closed = false;
    EditProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    deps.close = [&closed] { closed = true; };
    EditProfileViewModel editor(std::move(deps));
    ASSERT_TRUE(editor.isBirthdayEditPerm());
    ASSERT_FALSE(editor.isBirthdayPlaceholder());
    EXPECT_EQ(editor.birthdayDate(), QDate(1994, 6, 12)) << "the server's day, whatever the device's zone";

    // The same day again is no change; a day that does not exist changes nothing.
    editor.setBirthdayDate(1994, 6, 12);
    editor.setBirthdayDate(1990, 2, 30);
    EXPECT_FALSE(editor.isPreferenceChanged());
    EXPECT_EQ(editor.birthdayDate(), QDate(1994, 6, 12));
    // No birthday lies ahead of the device's day, on which the picker stands.
    const QDate today = kv::test::testToday(kv::test::testDeviceZone());
    // A day that is too late is pulled back to today, unlike the impossible 30 February above,
    // which is ignored. Adding a day to the date also gets the end of a month right.
    const QDate tomorrow = today.addDays(1);
    editor.setBirthdayDate(tomorrow.year(), tomorrow.month(), tomorrow.day());
    EXPECT_EQ(editor.birthdayDate(), today);

    editor.chooseBirthday();
    EXPECT_TRUE(editor.isChoosingBirthday());
    editor.setBirthdayDate(1990, 5, 17);
    EXPECT_FALSE(editor.isChoosingBirthday()) << "a chosen day closes the wheels";
    EXPECT_EQ(editor.birthdayDate(), QDate(1990, 5, 17));
    EXPECT_TRUE(editor.isPreferenceChanged());
    editor.done();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    const auto saves = sent("POST", u"/kv/rest/new/userprofile/profile"_s);
    // The day pulled back to today was a change as well, but nothing is sent before done, so the
    // one save carries the last choice.
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(QJsonDocument::fromJson(saves[0].body).object().value(u"birthdate"_s).toString(), u"1990-05-17"_s);
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    // A second editor starts from the reloaded profile: no pending change means that the day read
    // back is its new starting point.
    EditProfileViewModel::Dependencies again;
    again.service = service();
    again.manager = registry().resolve<SettingsInfoManagerProtocol>();
    EditProfileViewModel reopened(std::move(again));
    EXPECT_EQ(reopened.birthdayDate(), QDate(1990, 5, 17));
    EXPECT_FALSE(reopened.isPreferenceChanged());
}

TEST_F(ProfileServerRoad, TheEditorsAlertsAreRecordedAsTheUserMeetsThem)
{
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    auto analytics = std::make_shared<test::RecordingAnalytics>();
    bool closed = false;
    EditProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    deps.close = [&closed] { closed = true; };
    deps.analytics = analytics;
    EditProfileViewModel editor(std::move(deps));

    // Cancel with nothing changed closes without an alert or an event.
    editor.cancel();
    // The close callback just sets the flag here, so the editor can go on being used for the steps
    // below.
    EXPECT_TRUE(closed);
    EXPECT_TRUE(analytics->events().empty());

    // The unsaved-changes question is recorded as it shows; an error alert once its OK is pressed.
    editor.setCity(u"Bangor"_s);
    editor.cancel();
    ASSERT_TRUE(editor.alerts()->isVisible());
    ASSERT_EQ(analytics->events().size(), 1U);
    // Pressing the question's first button adds no event of its own: the count is still one when
    // the next alert shows.
    editor.alerts()->trigger(0);
    // "eric@x" has no dot and ending after the at sign, so done stops at the check and shows an
    // alert instead of saving.
    editor.setEmail(u"eric@x"_s);
    editor.done();
    ASSERT_TRUE(editor.alerts()->isVisible());
    EXPECT_EQ(analytics->events().size(), 1U) << "not before the user closed it";
    editor.alerts()->trigger(0);

    const auto events = analytics->events();
    ASSERT_EQ(events.size(), 2U);
    // Each pair holds the keys of the alert's title and message. Both go through localized before
    // the comparison, as the events carry the shown wording and not the keys.
    const QStringList expected[] = {{u"EditProfile"_s, u"EditProfileCancelConfirm"_s},
        {u"Email Invalid"_s, u"Please enter a valid email address."_s}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, u"Alert"_s);
        EXPECT_EQ(test::textProperty(events[i], u"item_category"_s), u"Alert"_s);
        EXPECT_EQ(test::textProperty(events[i], u"select_content"_s), localized(expected[i][0].toUtf8().constData()));
        EXPECT_EQ(test::textProperty(events[i], u"item_name"_s), localized(expected[i][1].toUtf8().constData()));
    }
    EXPECT_TRUE(sent("POST", u"/kv/rest/new/userprofile/profile"_s).empty());
}

TEST_F(ProfileServerRoad, AnInvalidPhoneNeverReachesTheServer)
{
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    EditProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    EditProfileViewModel editor(std::move(deps));
    // Both fields are wrong: the e-mail lacks an ending and the phone has eight digits, so the
    // title below tells which check runs first.
    editor.setEmail(u"eric@x"_s);
    editor.setPhone(u"12345678"_s);
    editor.done();
    // The alert is looked for without a wait, so the check has to happen inside done itself.
    ASSERT_TRUE(editor.alerts()->isVisible());
    EXPECT_EQ(editor.alerts()->title(), u"Email Invalid"_s) << "the e-mail is checked first";
    EXPECT_TRUE(sent("POST", u"/kv/rest/new/userprofile/profile"_s).empty());
}

TEST_F(ProfileServerRoad, APhotoReachesTheHeldProfileOnlyThroughTheServer)
{
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    const std::optional<QString> before = service()->userProfile()->imagePath();
    // Declared ahead of the editor, so the folder with the pending photo is removed only after the
    // editor is gone.
    QTemporaryDir folder;
    bool closed = false;
    EditProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    deps.photoFolder = QDir(folder.path());
    deps.close = [&closed] { closed = true; };
    EditProfileViewModel editor(std::move(deps));
    // The size serves as a mark: the picture fetched at the end must again be 64 by 64.
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    editor.saveProfileImage(photo);
    EXPECT_TRUE(editor.isPhotoApprovalShown());
    EXPECT_FALSE(editor.pendingPhotoPath().isEmpty());
    EXPECT_EQ(service()->userProfile()->imagePath(), before) << "the shared profile keeps its photo until sent";

    editor.done();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    const auto uploads = sent("POST", u"/kv/rest/new/userprofile/setAvatarWithCustom"_s);
    ASSERT_EQ(uploads.size(), 1U);
    // These bytes open a JPEG file, so the photo travels as the request's body and is not wrapped
    // in a form or in JSON.
    EXPECT_TRUE(uploads[0].body.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")));
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    EXPECT_NE(service()->userProfile()->imagePath(), before);
    EXPECT_EQ(service()->userProfile()->imageApprovalStatus(), 0U);
    const std::optional<QImage> shown = wait(service()->fetchProfileImage(app.serverAddress));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(64, 64));
}

// The profile photo is decoded under the same pixel limit as every other picture from the server: a few
// kilobytes of PNG must not become hundreds of megabytes of pixels.
TEST_F(ProfileServerRoad, APhotoFromTheServerAboveThePictureLimitIsNotShown)
{
    // An upload first gives the profile a photo path of its own; the route replaced below then
    // serves the test's pictures for it.
    QImage photo(32, 32, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(wait(service()->updateProfileImage(photo)));
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    ASSERT_TRUE(service()->userProfile()->imagePath());

    // One bit a pixel: Qt's own allocation limit lets the large one through.
    struct Case {
        QSize size;
        bool shown;
    };
    // The small picture is the control: it proves that the route and the decoding work, so a
    // missing large one comes from its size.
    for (const Case c : {Case{{64, 48}, true}, Case{{5000, 5000}, false}}) {
        // 5000 by 5000 is 25 million pixels: about 3 MB at one bit each, but 100 MB at four bytes
        // each.
        QImage picture(c.size, QImage::Format_Mono);
        picture.fill(1);
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        // The file stays under a megabyte, so a refusal is about pixels and not about the length
        // of the download.
        ASSERT_LT(png.size(), 1024 * 1024);
        // The bytes are captured by copy because the server keeps the handler after this pass has
        // ended. The name in the path is left open, so whichever photo the profile points to gets
        // this picture.
        server.addRoute(testserver::Method::Get, u"/kv/rest/demo/photos/{name}"_s,
            [png](const testserver::Request &) { return testserver::Response(200, png, "image/png"); });
        const std::optional<QImage> shown = wait(service()->fetchProfileImage(app.serverAddress));
        EXPECT_EQ(shown.has_value(), c.shown) << c.size.width() << " x " << c.size.height();
        if (shown)
            EXPECT_EQ(shown->size(), c.size);
        // Qt's own reader, as Qt Quick's pictures from the server use it, holds the same limit in the app.
        QBuffer read(&png);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(!QImageReader(&read).read().isNull(), c.shown) << c.size.width() << " x " << c.size.height();
    }
}

TEST_F(ProfileServerRoad, AnUploadedPhotoWaitsForTheManagerWhoseApprovalReachesTheProfile)
{
    QImage photo(48, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkMagenta);
    ASSERT_TRUE(wait(service()->updateProfileImage(photo)));
    // The employee's app goes before the manager's is launched, so one graph runs at a time; the
    // photo waits on the server, which lives on.
    app.shutDown();

    // The demo manager finds it among the photos waiting in her inbox, beside the one already there.
    const auto ericsPhoto = [](const ApprovalsData &loaded) -> std::optional<std::int64_t> {
        // An inbox without a photo list counts as an empty one. The first match by name is taken,
        // and its id is copied out, so it stays usable after the loaded data is gone.
        for (const auto &image : loaded.requestsForApproval.imageApprovals.value_or(std::vector<ImageApprovalDTO>{}))
            if (image.firstName == u"Eric"_s && image.lastName == u"Chen"_s)
                return image.imagePrefId;
        return std::nullopt;
    };
    {
        // The manager's graph lives in a block of its own and is shut down there, before the
        // employee's app starts again.
        test::LaunchedGraph manager;
        ASSERT_TRUE(manager.launch(server, u"profile-http-manager"_s));
        ASSERT_TRUE(manager.signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        const auto approvals = manager.graph->registry().resolve<ApprovalsServiceProtocol>();
        const ApprovalsData before = wait(approvals->loadData());
        const std::optional<std::int64_t> id = ericsPhoto(before);
        ASSERT_TRUE(id);
        EXPECT_EQ(before.requestsForApproval.imageApprovals->size(), 2U);
        wait(approvals->approveImage(*id));
        EXPECT_FALSE(ericsPhoto(wait(approvals->loadData()))) << "a decided photo leaves the inbox";
        manager.shutDown();
    }

    // The employee's next profile load tells the photo is approved: the note goes.
    ASSERT_TRUE(app.launch(server, u"profile-http-again"_s));
    ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    ASSERT_TRUE(wait(service()->loadUserProfile(RefreshPolicy::reload)));
    // A waiting photo has status 0 in the tests above; 1 stands for approved.
    EXPECT_EQ(service()->userProfile()->imageApprovalStatus(), 1U);
}

TEST_F(ProfileServerRoad, TheLoginEditorsValidationAlertIsRecordedOnceClosed)
{
    auto analytics = std::make_shared<test::RecordingAnalytics>();
    bool closed = false;
    auto editor = loginEditor(closed, analytics);
    editor->setCurrentPassword(u"Harbour-Demo-2"_s);
    // Three characters are below the limit for a user name, so the editor refuses by itself and
    // the alert is there without a wait.
    editor->setUsername(u"eri"_s);
    editor->submit();
    ASSERT_TRUE(editor->alerts()->isVisible());
    // The expected wording comes from the error type itself, so a changed text does not break the
    // test; which rule was raised is what counts.
    const LoginDetailsValidationError tooShort{LoginDetailsValidationError::Case::usernameLength};
    EXPECT_EQ(editor->alerts()->title(), tooShort.title());
    EXPECT_TRUE(analytics->events().empty()) << "not before the user closed it";
    editor->alerts()->trigger(0);
    const auto events = analytics->events();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].name, u"Alert"_s);
    EXPECT_EQ(test::textProperty(events[0], u"item_category"_s), u"Alert"_s);
    EXPECT_EQ(test::textProperty(events[0], u"select_content"_s), tooShort.title());
    EXPECT_EQ(test::textProperty(events[0], u"item_name"_s), tooShort.message());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(sent("POST", u"/kv/rest/new/userprofile/loginSetup"_s).empty());
}

TEST_F(ProfileServerRoad, OnlyAConflictReadsAsATakenUserName)
{
    bool closed = false;
    auto editor = loginEditor(closed);
    ASSERT_EQ(editor->answers().size(), 2U) << "the demo's two saved answers";
    // The device keeps no password here: the server judges the current one.
    editor->setUsername(u"maria.manager"_s);
    editor->setCurrentPassword(u"Harbour-Demo-2"_s);
    editor->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->alerts()->isVisible(); }, 20000));
    EXPECT_EQ(editor->alerts()->message(), u"Username is not unique."_s);
    EXPECT_FALSE(closed);
    // The alert has to be closed here: left open, it would satisfy the next wait before the second
    // answer arrived.
    editor->alerts()->trigger(0);

    // The user's own name is put back, so what is left to refuse is the wrong current password.
    editor->setUsername(u"eric.employee"_s);
    editor->setCurrentPassword(u"not-my-password"_s);
    editor->setNewPassword(u"Harbour22"_s);
    editor->setConfirmNewPassword(u"Harbour22"_s);
    editor->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->alerts()->isVisible(); }, 20000));
    EXPECT_NE(editor->alerts()->message(), u"Username is not unique."_s) << "a 400 says the server's own text";
    EXPECT_TRUE(editor->alerts()->message().contains(u"current password"_s))
        << editor->alerts()->message().toStdString();
    const auto setups = sent("POST", u"/kv/rest/new/userprofile/loginSetup"_s);
    // Both attempts passed the editor's own checks, the wrong password too, as there was no saved
    // one to compare it with; the second entry is the one read below.
    ASSERT_EQ(setups.size(), 2U) << "complete answers send the whole set-up";
    EXPECT_EQ(
        QJsonDocument::fromJson(setups[1].body).object().value(u"currentPassword"_s).toString(), u"not-my-password"_s);
    EXPECT_FALSE(closed);
}

TEST_F(ProfileServerRoad, AQuestionIdPastTheDoublesRangeIsPickedWhole)
{
    // Past 2^53: a JavaScript number would have picked its even neighbour.
    constexpr std::int64_t bigQuestion = 9007199254740993;
    // The two ids are 2^53 + 1 and 2^53. A double cannot hold the first and rounds it to
    // 9007199254740992, which is the second question, so a lossy id would pick "Near by?" without
    // any error.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/securityQuestions"_s,
        [](const testserver::Request &) {
            // The cast to qint64 picks the integer constructor of QJsonValue, so the id is not
            // turned into a double while the answer is built.
            return testserver::Response::json(QJsonArray{
                QJsonObject{{u"id"_s, qint64(bigQuestion)}, {u"position"_s, 1}, {u"question"_s, u"Far away?"_s}},
                QJsonObject{{u"id"_s, qint64(bigQuestion - 1)}, {u"position"_s, 2}, {u"question"_s, u"Near by?"_s}}});
        },
        testserver::TestServer::Access::Protected);
    // The questions are read from the cache when it has them: a fresh device asks the server.
    app.shutDown();
    ASSERT_TRUE(app.launch(server, u"profile-http-far-question"_s));
    ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    bool closed = false;
    auto editor = loginEditor(closed);
    // This tells the editor which row the picker fills, so it comes before the picker is made.
    editor->chooseQuestion(0);
    SecurityQuestionPickerViewModel picker(editor.get());
    QAbstractItemModel *choices = picker.choices();
    ASSERT_TRUE(choices);
    QString farAway;
    // The choice is found by its question and read through the model's role name; the id comes out
    // as text, in which its last digit survives.
    for (int i = 0; i < choices->rowCount(); ++i) {
        const auto choice
            = choices->data(choices->index(i, 0), choices->roleNames().key("row")).value<SecurityQuestionChoice>();
        // Read as the page reads it.
        const QMetaObject &meta = SecurityQuestionChoice::staticMetaObject;
        if (choice.question == u"Far away?"_s)
            farAway = meta.property(meta.indexOfProperty("id")).readOnGadget(&choice).toString();
    }
    ASSERT_EQ(farAway, u"9007199254740993"_s);

    const auto before = editor->answers()[0].securityQuestionId;
    // None of these texts may move the row. The last two write the same number with a fraction or
    // an exponent, so picking needs the plain text of a whole number.
    for (const QString &foreign : {u""_s, u"abc"_s, u"9007199254740993.0"_s, u"9.007199254740993e15"_s}) {
        picker.pick(foreign);
        EXPECT_EQ(editor->answers()[0].securityQuestionId, before) << qPrintable(foreign);
    }
    picker.pick(farAway);
    EXPECT_EQ(editor->answers()[0].securityQuestionId, bigQuestion);
}

TEST_F(ProfileServerRoad, ANewPasswordIsSentAndNotKeptOnTheDevice)
{
    bool closed = false;
    auto editor = loginEditor(closed);
    // A chosen question left without its answer is refused before anything goes; answered, the whole
    // set-up goes with the new password.
    editor->setAnswer(0, QString());
    editor->setCurrentPassword(u"Harbour-Demo-2"_s);
    editor->setNewPassword(u"Harbour22"_s);
    editor->setConfirmNewPassword(u"Harbour22"_s);
    editor->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(editor->alerts()->title(), u"Security Questions Problem"_s);
    editor->alerts()->trigger(0);
    // Only the answer is put right: the passwords typed before are still in the editor when it
    // submits again.
    editor->setAnswer(0, u"Biscuit"_s);
    editor->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(sent("POST", u"/kv/rest/new/userprofile/loginSetup"_s).size(), 1U);
    // The demo store has no store console: no password of its users stays on the device.
    const auto manager = registry().resolve<SettingsInfoManagerProtocol>();
    EXPECT_TRUE(manager->password().isEmpty());

    // The server takes the new password at the next sign-in.
    app.shutDown();
    ASSERT_TRUE(app.launch(server, u"profile-http-again"_s));
    EXPECT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour22"_s));
}

TEST_F(ProfileServerRoad, WithoutSavedAnswersANewUserNameGoesAsTheCredentialsAlone)
{
    // This user never saved any answers.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    bool closed = false;
    auto editor = loginEditor(closed);
    // An empty list from the server becomes three rows that carry their own index as answer id,
    // with no question and no text.
    ASSERT_EQ(editor->answers().size(), 3U) << "three untouched rows";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(editor->answers()[i].securityAnswerId, std::int64_t(i));
        EXPECT_FALSE(editor->answers()[i].securityQuestionId);
        EXPECT_TRUE(editor->answers()[i].securityQuestionAnswer.isEmpty());
    }

    // Only a new user name, with the current password: no question is asked about, and the password stays.
    editor->setUsername(u"eric.chen"_s);
    editor->setCurrentPassword(u"Harbour-Demo-2"_s);
    editor->submit();
    // Waiting for either outcome lets a refusal end the test at once, with the alert's text in the
    // message below, instead of after the full 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed || editor->alerts()->isVisible(); }, 20000));
    ASSERT_TRUE(closed) << editor->alerts()->title().toStdString() << ": " << editor->alerts()->message().toStdString();
    EXPECT_TRUE(sent("POST", u"/kv/rest/new/userprofile/loginSetup"_s).empty()) << "the set-up needs the answers";
    const auto changes = sent("POST", u"/kv/rest/new/userprofile/credentials"_s);
    // More than one request is allowed; each has to carry the same complete set of values.
    ASSERT_FALSE(changes.empty());
    for (const auto &change : changes) {
        const QJsonObject body = QJsonDocument::fromJson(change.body).object();
        EXPECT_EQ(body.value(u"username"_s).toString(), u"eric.chen"_s);
        // With no new password typed the current one is sent in its place, so the server receives
        // a name and a password together.
        EXPECT_EQ(body.value(u"password"_s).toString(), u"Harbour-Demo-2"_s);
        EXPECT_FALSE(body.contains(u"securityQuestions"_s));
    }
    const auto manager = registry().resolve<SettingsInfoManagerProtocol>();
    EXPECT_EQ(manager->userName(), u"eric.chen"_s);
    EXPECT_TRUE(manager->password().isEmpty()) << "no password is kept for a store without the console";

    // The server takes the new name at the next sign-in.
    app.shutDown();
    ASSERT_TRUE(app.launch(server, u"profile-http-again"_s));
    EXPECT_TRUE(app.signIn(u"eric.chen"_s, u"Harbour-Demo-2"_s));
}

TEST_F(ProfileServerRoad, AProfileLoadThrowsABrokenTransferAndIsRefusedQuietlyOnAFailureStatus)
{
    struct Case {
        const char *name;
        std::function<void(testserver::Responder)> answer;
        bool thrown;
    };
    // A dropped connection never yields a status, so the load throws; a 500 or a 404 is an answer
    // from the server, and the load reports false.
    const std::vector<Case> cases{
        {"dropped", [](testserver::Responder responder) { responder.hangUp(); }, true},
        {"server error",
            [](testserver::Responder responder) {
                responder.send(testserver::Response::error(500, u"SERVER"_s, u"Broken"_s));
            },
            false},
        {"not found",
            [](testserver::Responder responder) {
                responder.send(testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile"_s));
            },
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass lays its answer over the one before. The function is captured by copy, since
        // the server may still hold the handler when the list of cases is gone.
        server.addAsyncRoute(
            testserver::Method::Get, u"/kv/rest/new/userprofile/profile"_s,
            [answer = c.answer](
                const testserver::Request &, testserver::Responder responder) { answer(std::move(responder)); },
            testserver::TestServer::Access::Protected);
        const std::optional<bool> loaded = wait(profileLoadOrNoneWhenThrown(service()));
        EXPECT_EQ(!loaded, c.thrown);
        if (loaded)
            EXPECT_FALSE(*loaded);
    }
}

TEST_F(ProfileServerRoad, TheSwitchesSaveTheirNegationAndARefusedOneSpringsBack)
{
    const auto manager = registry().resolve<SettingsInfoManagerProtocol>();
    const QString user = QString::number(manager->userId());
    // The server keeps "shown": the e-mail is shown (its switch off), the phone hidden (its switch on). A later
    // preference of the same id does not count: the first one sets the switch.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/getProfileShowHidePreferences/{userId}"_s,
        [user](const testserver::Request &request) {
            // A wrong id in the path gets a 403, so the switches load only if the app asks for the
            // signed-in user.
            if (request.param(u"userId"_s) != user)
                return testserver::Response::error(403, u"FORBIDDEN"_s, u"Preferences of another user"_s);
            return testserver::Response::json(QJsonObject{{u"preferences"_s,
                QJsonArray{QJsonObject{{u"name"_s, u"email"_s}, {u"id"_s, 1}, {u"isShow"_s, true}},
                    QJsonObject{{u"name"_s, u"phone"_s}, {u"id"_s, 0}, {u"isShow"_s, false}},
                    QJsonObject{{u"name"_s, u"email"_s}, {u"id"_s, 1}, {u"isShow"_s, false}},
                    QJsonObject{{u"name"_s, u"phone"_s}, {u"id"_s, 0}, {u"isShow"_s, true}}}}});
        },
        testserver::TestServer::Access::Protected);
    ProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.preferencesService = registry().resolve<PreferencesServiceProtocol>();
    deps.preferencesCache = registry().resolve<PreferencesCacheLayerProtocol>();
    deps.manager = manager;
    ProfileViewModel profile(std::move(deps));
    profile.loadUpdateProfileData();
    // The phone switch is the one to wait for: off could be its state before the load. It also
    // settles the repeated entries, as the last phone entry would leave the switch off and the
    // wait would run out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile.isBusy() && profile.phoneIsOn(); }, 20000));
    EXPECT_FALSE(profile.emailIsOn());

    // The value each save sent for a preference id, in order.
    const QString setPath = u"/kv/rest/new/userprofile/setProfileShowHidePreference/"_s + user + u'/';
    // Saves are GET requests with the value as the last part of the path. The slash after the id
    // keeps id 1 from matching an id such as 10.
    const auto values = [&](int prefId) {
        QStringList out;
        for (const auto &request : server.requests())
            if (request.method == "GET" && request.path.startsWith(setPath + QString::number(prefId) + u'/'))
                out.append(request.path.section(u'/', -1));
        return out;
    };
    const auto idle = [&] { return QTest::qWaitFor([&] { return !profile.isBusy(); }, 20000); };

    profile.setEmailIsOn(true);
    ASSERT_TRUE(idle());
    profile.setPhoneIsOn(false);
    ASSERT_TRUE(idle());
    EXPECT_FALSE(profile.alerts()->isVisible());
    // Checked first because last() on an empty list is undefined.
    ASSERT_FALSE(values(1).isEmpty());
    EXPECT_EQ(values(1).last(), u"false"_s) << "a switch turned on hides the e-mail";
    ASSERT_FALSE(values(0).isEmpty());
    EXPECT_EQ(values(0).last(), u"true"_s) << "a switch turned off shows the phone";
    EXPECT_TRUE(profile.emailIsOn());
    EXPECT_FALSE(profile.phoneIsOn());

    // A refused save brings the switch back to where it was, and says why.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/setProfileShowHidePreference/{user}/{pref}/{value}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"SERVER"_s, u"Preferences are not available"_s);
        },
        testserver::TestServer::Access::Protected);
    // The e-mail switch was on, so this is a change to off and sends "true"; when the refusal
    // comes, the switch must be on again.
    profile.setEmailIsOn(false);
    EXPECT_FALSE(profile.emailIsOn()) << "the switch moves at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile.alerts()->isVisible(); }, 20000));
    EXPECT_TRUE(profile.emailIsOn());
    EXPECT_EQ(values(1).last(), u"true"_s);
    EXPECT_FALSE(profile.phoneIsOn()) << "the other switch stays";
}

TEST_F(ProfileServerRoad, BackInTheAppTheProfileReloadsFromWhatIsStillFresh)
{
    // A center of its own means that the notification below reaches this screen alone; declared
    // first, it also outlives the view model that listens to it.
    NotificationCenter center;
    ProfileViewModel::Dependencies deps;
    deps.service = service();
    deps.preferencesService = registry().resolve<PreferencesServiceProtocol>();
    deps.preferencesCache = registry().resolve<PreferencesCacheLayerProtocol>();
    deps.manager = registry().resolve<SettingsInfoManagerProtocol>();
    deps.center = &center;
    ProfileViewModel profile(std::move(deps));
    profile.loadUpdateProfileData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile.isBusy() && !profile.fullName().isEmpty(); }, 20000));
    // The method matters, because saving posts to the same path.
    const auto profileLoads = [&] {
        return std::ranges::count_if(server.requests(), [](const auto &request) {
            return request.method == "GET" && request.path == u"/kv/rest/new/userprofile/profile"_s;
        });
    };
    const auto loadsBefore = profileLoads();

    // The spy starts after the first load, so its two signals are the start and the end of the
    // reload. Waiting for not busy alone could pass before the reload began.
    QSignalSpy busy(&profile, &ProfileViewModel::busyChanged);
    center.post(ShellNotifications::applicationDidBecomeActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy.count() >= 2 && !profile.isBusy(); }, 20000))
        << "the screen reloads when the app is active again";
    EXPECT_EQ(profileLoads(), loadsBefore) << "a profile loaded within five minutes still answers";
    EXPECT_FALSE(profile.alerts()->isVisible());
}

} // namespace
} // namespace kv
