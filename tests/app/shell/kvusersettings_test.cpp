/*
 * Checks where KVUserSettings keeps each setting and under which key. Credentials go to the
 * keychain, per-user flags to the standard defaults, and the shift view to the shared suite that
 * the keychain gateway was given. Keys are put together from the user id, the client id or the
 * stored user name at the moment of each call, so a test can change user by changing the session
 * and use the same settings object on.
 */
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"
#include "shell/user/usersettingssession.h"

#include "shelltestsupport.h"

#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The session facts as the test sets them.
class TestSession final : public UserSettingsSession {
public:
    QString userIdString() override { return userId; }
    QString clientIdString() override { return clientId; }
    bool shouldShowStartUpForm() override { return true; }
    std::optional<QString> authorizationValue() override { return authorization; }

    QString userId = QStringLiteral("77");
    QString clientId = QStringLiteral("4021");
    std::optional<QString> authorization = QStringLiteral("token-A");
};

// The settings object borrows the defaults and the gateway gets the shared suite as a plain
// pointer, so the fixture owns both stores. Members are destroyed in reverse order, which makes
// the settings and the gateway go before the stores they point to.
class UserSettingsTest : public testing::Test {
protected:
    UserSettingsTest()
    {
        backend = std::make_shared<InMemoryKeychainBackend>();
        keychain = std::make_shared<KeychainGateway>(backend);
        // The settings object is never handed the shared suite itself; this is how the shift view
        // finds its way there.
        keychain->setDefaults(group.get());
        QCoro::waitFor(keychain->load());
        settings = std::make_unique<KVUserSettings>(keychain, *standard, session);
    }

    std::unique_ptr<DefaultsStore> standard = test::freshDefaults(u"settings-standard"_s);
    std::unique_ptr<DefaultsStore> group = test::freshDefaults(u"settings-group"_s);
    std::shared_ptr<InMemoryKeychainBackend> backend;
    std::shared_ptr<KeychainGateway> keychain;
    std::shared_ptr<TestSession> session = std::make_shared<TestSession>();
    std::unique_ptr<KVUserSettings> settings;
};

TEST_F(UserSettingsTest, CredentialsLiveInTheKeychainAndNoneRemovesThem)
{
    settings->setUsername(u"ann.ng"_s);
    settings->setPassword(u"Harbour-42"_s);
    settings->setIdmUsername(u"ann@idm.example"_s);
    EXPECT_EQ(settings->username(), u"ann.ng"_s);
    EXPECT_EQ(settings->password(), u"Harbour-42"_s);
    EXPECT_EQ(settings->idmUsername(), u"ann@idm.example"_s);
    EXPECT_FALSE(standard->contains(u"password"_s)) << "secrets never go to the defaults";

    settings->setPassword(std::nullopt);
    EXPECT_FALSE(settings->password());
    EXPECT_EQ(settings->username(), u"ann.ng"_s);
    settings->setUsername(std::nullopt);
    EXPECT_FALSE(settings->username());
}

TEST_F(UserSettingsTest, AKeychainRefusalKeepsThePreviousItemAndReportsNothing)
{
    settings->setPassword(u"first"_s);
    // Makes the backend refuse the password item. The caller hears nothing of it and notices only
    // that the old value is read back.
    backend->failOn(u"password"_s, KeychainError(KeychainError::Kind::accessDenied, u"refused"_s));
    settings->setPassword(u"second"_s);
    EXPECT_EQ(settings->password(), u"first"_s);
}

TEST_F(UserSettingsTest, PerUserFlagsUseTheUserIdInTheirKeys)
{
    EXPECT_TRUE(settings->hasSeenFirstLoginChangeAvailabilityAlert()) << "never stored counts as seen";
    settings->setHasSeenFirstLoginChangeAvailabilityAlert(false);
    EXPECT_FALSE(settings->hasSeenFirstLoginChangeAvailabilityAlert());
    // The two flags build their keys differently: here the id follows the name after a dot, while
    // the shift location flag puts the id in front, as in 77shiftLocation. Changing either form
    // would lose the values already stored.
    EXPECT_TRUE(standard->contains(u"hasSeenFirstLoginChangeAvailabilityAlert.77"_s));

    EXPECT_FALSE(settings->shiftLocationNotification());
    settings->setShiftLocationNotification(true);
    EXPECT_TRUE(standard->contains(u"77shiftLocation"_s));

    // Nothing is stored for 78, so each flag falls back to its own default, true for the alert and
    // false for the notification, and the values of 77 do not leak through.
    session->userId = u"78"_s;
    EXPECT_TRUE(settings->hasSeenFirstLoginChangeAvailabilityAlert());
    EXPECT_FALSE(settings->shiftLocationNotification());
    EXPECT_TRUE(settings->isFirstLogin());
}

TEST_F(UserSettingsTest, DefaultStoreKeysFollowTheSingleSignOnMarker)
{
    settings->setUsername(u"ann.ng"_s);
    standard->setValue(u"IsSSOUser"_s, true);
    // The marker picks the key: with IsSSOUser set the store goes under
    // lastSelectedStoreForSSOUser plus the name, without it under lastSelectedStoreFor plus the
    // name.
    settings->setDefaultStoreID(u"4022"_s);
    EXPECT_EQ(standard->value(u"lastSelectedStoreForSSOUserann.ng"_s).toString(), u"4022"_s);
    EXPECT_EQ(settings->defaultStoreID(), u"4022"_s);

    settings->removeDefaultStoreForSSOUser();
    EXPECT_FALSE(standard->contains(u"lastSelectedStoreForSSOUserann.ng"_s));
    EXPECT_FALSE(standard->contains(u"IsSSOUser"_s));
    // The marker went together with the store, so this read already looks under the other key,
    // where nothing has been written yet.
    EXPECT_FALSE(settings->defaultStoreID());

    settings->setDefaultStoreID(u"4021"_s);
    EXPECT_EQ(standard->value(u"lastSelectedStoreForann.ng"_s).toString(), u"4021"_s);
    EXPECT_EQ(settings->defaultStoreIdForUsername(u"ann.ng"_s), u"4021"_s);
    EXPECT_FALSE(settings->defaultStoreIdForUsername(u""_s));
    EXPECT_FALSE(settings->defaultStoreIdForUsername(std::nullopt));
}

TEST_F(UserSettingsTest, NoStoredUserNameOutsideSingleSignOnAnswersNoStore)
{
    standard->setValue(u"lastSelectedStoreForann.ng"_s, u"4021"_s);
    // The value is there under the right key, but no user name was ever stored in the keychain,
    // and that alone makes the answer empty.
    EXPECT_FALSE(settings->defaultStoreIdForUsername(u"ann.ng"_s));
}

TEST_F(UserSettingsTest, ShiftViewMovesOnceIntoTheSharedSuite)
{
    settings->setUsername(u"ann.ng"_s);
    EXPECT_EQ(settings->selectedShiftView(), u"JobLocationShiftView"_s);

    // Written straight into the standard defaults, as a value from before the move. The next read
    // finds none in the shared suite, takes this one and copies it over.
    standard->setValue(u"selectedShiftViewann.ng"_s, u"ScheduleJobShiftView"_s);
    EXPECT_EQ(settings->selectedShiftView(), u"ScheduleJobShiftView"_s);
    EXPECT_EQ(group->value(u"selectedShiftViewann.ng"_s).toString(), u"ScheduleJobShiftView"_s);

    settings->setSelectedShiftView(u"ScheduleLocationShiftView"_s);
    // The two stores now differ and the shared one wins; had the old value been copied again, this
    // choice would be lost.
    EXPECT_EQ(settings->selectedShiftView(), u"ScheduleLocationShiftView"_s);
    EXPECT_EQ(standard->value(u"selectedShiftViewann.ng"_s).toString(), u"ScheduleJobShiftView"_s)
        << "the standard copy is left in place";

    // The fixture's unique_ptr still owns the object, so the shared pointer gets a deleter that
    // does nothing; the usual one would delete the settings twice.
    UserSetting wrapper(std::shared_ptr<KVUserSettings>(settings.get(), [](KVUserSettings *) {}));
    EXPECT_EQ(wrapper.selectedShiftView(), u"ScheduleLocationShiftView"_s);
    wrapper.setIsShiftLocationNotificationEnabled(true);
    EXPECT_TRUE(settings->shiftLocationNotification());
}

TEST_F(UserSettingsTest, SurveyMarkerIsTheDayAndADigestOfTheSession)
{
    settings->setDateForLastSurveyCheck(u"2024-07-04"_s);
    const auto first = settings->dateForLastSurveyCheck();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->startsWith(u"2024-07-04"_s));
    EXPECT_FALSE(first->contains(u"token-A"_s));
    // Ten characters for the day and 64 for the digest, 74 in all. The token itself never reaches
    // the defaults.
    EXPECT_EQ(first->size(), 10 + 64);
    EXPECT_EQ(*first, KVUserSettings::surveyCheckMarker(u"2024-07-04"_s, u"token-A"_s));
    // The key is the setting's name, then user id 77, then client id 4021, with nothing between
    // them.
    EXPECT_TRUE(standard->contains(u"dateForLastSurveyCheck774021"_s));

    settings->setDateForLastSurveyCheck(u"2024-07-04"_s);
    // The same day and token have to give the same marker again, or a stored one could not be
    // recognised later.
    EXPECT_EQ(settings->dateForLastSurveyCheck(), first);

    session->authorization = u"token-B"_s;
    settings->setDateForLastSurveyCheck(u"2024-07-04"_s);
    // Same day, new token: the digest part changes, so a new session does not match the marker of
    // the old one.
    EXPECT_NE(settings->dateForLastSurveyCheck(), first);

    session->authorization.reset();
    settings->setDateForLastSurveyCheck(u"2024-07-05"_s);
    // The marker stored last is still there, so the optional holds a value, and it begins with the
    // earlier day.
    EXPECT_FALSE(settings->dateForLastSurveyCheck()->startsWith(u"2024-07-05"_s)) << "nothing stored without a session";
}

} // namespace
} // namespace kv
