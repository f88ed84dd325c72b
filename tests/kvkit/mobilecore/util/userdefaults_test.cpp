/*
 * Checks the UserDefaults accessors against the process-wide standard store, both through the
 * accessors themselves and by raw key string in the DefaultsStore behind them. A parameterised
 * table pins the spelling of the keys, while the fixture tests write on one side, through a setter
 * or straight into the store, and read on the other. The fixture empties the shared store around
 * each of its tests, so none depends on what another left behind. The group suite test works in a
 * temporary folder chosen by an environment variable and puts the hosted app id and that variable
 * back when it is done.
 */
#include "foundation/utils.h"
#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/hostedappbundle.h"
#include "mobilecore/util/userdefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

using Keys = UserDefaults::Keys;

// The standard store is one object for the whole process with a file behind it, so values would
// leak from test to test and from run to run without clearing. Clearing in SetUp as well covers an
// earlier run that ended before its TearDown.
class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override { UserDefaults::standard().clear(); }
    void TearDown() override { UserDefaults::standard().clear(); }
    static DefaultsStore &store() { return UserDefaults::standard(); }
};

// One row of the key table. The name becomes part of the generated test's name, so it has to be
// unique and hold no spaces or punctuation. The parameter is the variable part of a key and stays
// empty for fixed keys.
struct KeyCase {
    const char *name;
    Keys key;
    const char *parameter;
    const char *expected;
};

class UserDefaultsKeyName : public testing::TestWithParam<KeyCase> {};

TEST_P(UserDefaultsKeyName, IsSpelledExactly)
{
    const auto &c = GetParam();
    // Keys are written to disk, so a changed spelling would leave the values already stored under
    // the old one unread.
    EXPECT_EQ(UserDefaults::keyName(c.key, QString::fromUtf8(c.parameter)), QString::fromUtf8(c.expected));
}

// The place of the parameter differs by key: "jdoe" follows a dash in touchIdItemForUsername-jdoe,
// "7" comes first in 7|calSyncEnabled, and the last store key appends the name with no separator,
// so an empty name leaves the bare prefix.
INSTANTIATE_TEST_SUITE_P(AllKeys, UserDefaultsKeyName,
    testing::Values(KeyCase{"clientId", Keys::clientId, "", "KVAuthInfoClientID"},
        KeyCase{"baseURL", Keys::baseURL, "", "baseURL"}, KeyCase{"isSSOUser", Keys::isSSOUser, "", "IsSSOUser"},
        KeyCase{"ratingOpens", Keys::appStoreRatingPromptNumberOfOpens, "", "app_store_rating_prompt_number_of_opens"},
        KeyCase{"notifyBefore", Keys::notifyBeforeSeconds, "", "notifyBeforeSeconds"},
        KeyCase{"termsOfUse", Keys::acceptTermOfUseFlag, "", "TOUAccepted"},
        KeyCase{"availableShiftsFilter", Keys::availableShiftsFilter, "", "AvailableShiftsFilter"},
        KeyCase{"releaseOnboarding", Keys::directShiftReleaseOnboardingShown, "", "DirectShiftReleaseOnboardingShown"},
        KeyCase{"widgetAnnounce", Keys::myScheduleAnnounceWidgetViewShown, "", "MyScheduleAnnounceWidgetViewShown"},
        KeyCase{"landingPage", Keys::landingPage, "", "landingPage"},
        KeyCase{"touchIdItem", Keys::touchIdItemForUsername, "jdoe", "touchIdItemForUsername-jdoe"},
        KeyCase{"calSync", Keys::calSyncPreferenceName, "7", "7|calSyncEnabled"},
        KeyCase{"lastStore", Keys::lastSelectedStoreFor, "jdoe", "lastSelectedStoreForjdoe"},
        KeyCase{"lastStoreNoUser", Keys::lastSelectedStoreFor, "", "lastSelectedStoreFor"},
        KeyCase{"lastShownShift", Keys::lastShownShiftDefaultsKeyPrefix, "42", "lastShownShift42"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserDefaultsTest, FreshStoreReadsTheAbsentValues)
{
    EXPECT_EQ(UserDefaults::clientId(), 0);
    // Qt treats a null and an empty string as equal, so this accepts either from the getter.
    EXPECT_EQ(UserDefaults::baseURL(), QString());
    EXPECT_FALSE(UserDefaults::isSSOUser());
    EXPECT_EQ(UserDefaults::appStoreRatingPromptNumberOfOpens(), 0);
    EXPECT_EQ(UserDefaults::notifyBeforeSeconds(), 0);
    EXPECT_FALSE(UserDefaults::acceptTermOfUseFlag());
    EXPECT_FALSE(UserDefaults::availableShiftsFilter());
    EXPECT_FALSE(UserDefaults::directShiftReleaseOnboardingShown());
    EXPECT_FALSE(UserDefaults::myScheduleAnnounceWidgetViewShown());
    EXPECT_EQ(UserDefaults::getLandingPage(), QString());
    EXPECT_FALSE(UserDefaults::getTouchIdItemForUsername(QStringLiteral("jdoe")));
    EXPECT_FALSE(UserDefaults::getCalSyncPreferenceName(7));
    EXPECT_FALSE(UserDefaults::getLastSelectedStoreFor(std::nullopt));
    EXPECT_FALSE(UserDefaults::getLastShownShiftDefaultsKeyPrefix(QStringLiteral("42")));
}

TEST_F(UserDefaultsTest, ValuesRoundTripUnderTheirKeys)
{
    // This id needs more than 32 bits, so narrowing it to an int on the way in or out would fail
    // the test.
    UserDefaults::setClientId(1234567890123);
    UserDefaults::setBaseURL(QStringLiteral("https://stage.example.test/"));
    UserDefaults::setIsSSOUser(true);
    UserDefaults::setAppStoreRatingPromptNumberOfOpens(5);
    UserDefaults::setNotifyBeforeSeconds(900);
    UserDefaults::setAcceptTermOfUseFlag(true);
    // The explicit length is needed because the data starts with a zero byte, and measuring it as
    // a C string would give an empty array. The 9 bytes are 0x00, 0x01 and the seven characters of
    // {"a":1}.
    UserDefaults::setAvailableShiftsFilter(QByteArray("\x00\x01{\"a\":1}", 9));
    UserDefaults::setDirectShiftReleaseOnboardingShown(true);
    UserDefaults::setMyScheduleAnnounceWidgetViewShown(true);
    UserDefaults::setLandingPage(QStringLiteral("MY_SCHEDULE"));
    UserDefaults::setTouchIdItemForUsername(QStringLiteral("jdoe"), QStringLiteral("true"));
    UserDefaults::setCalSyncPreferenceName(7, true);
    UserDefaults::setLastSelectedStoreFor(QStringLiteral("jdoe"), QStringLiteral("512"));
    UserDefaults::setLastShownShiftDefaultsKeyPrefix(QStringLiteral("42"), QStringLiteral("9001"));

    EXPECT_EQ(UserDefaults::clientId(), 1234567890123);
    EXPECT_EQ(UserDefaults::baseURL(), QStringLiteral("https://stage.example.test/"));
    EXPECT_TRUE(UserDefaults::isSSOUser());
    EXPECT_EQ(UserDefaults::appStoreRatingPromptNumberOfOpens(), 5);
    EXPECT_EQ(UserDefaults::notifyBeforeSeconds(), 900);
    EXPECT_TRUE(UserDefaults::acceptTermOfUseFlag());
    EXPECT_EQ(UserDefaults::availableShiftsFilter(), QByteArray("\x00\x01{\"a\":1}", 9));
    EXPECT_TRUE(UserDefaults::directShiftReleaseOnboardingShown());
    EXPECT_TRUE(UserDefaults::myScheduleAnnounceWidgetViewShown());
    EXPECT_EQ(UserDefaults::getLandingPage(), QStringLiteral("MY_SCHEDULE"));
    EXPECT_EQ(UserDefaults::getTouchIdItemForUsername(QStringLiteral("jdoe")), QStringLiteral("true"));
    EXPECT_TRUE(UserDefaults::getCalSyncPreferenceName(7));
    // The id 70 starts with the digit that was set, but 70|calSyncEnabled is a different key from
    // 7|calSyncEnabled, so it still reads as off.
    EXPECT_FALSE(UserDefaults::getCalSyncPreferenceName(70));
    EXPECT_EQ(UserDefaults::getLastSelectedStoreFor(QStringLiteral("jdoe")), QStringLiteral("512"));
    EXPECT_EQ(UserDefaults::getLastShownShiftDefaultsKeyPrefix(QStringLiteral("42")), QStringLiteral("9001"));

    // What other readers of the same store see: the exact keys.
    EXPECT_TRUE(store().contains(QStringLiteral("7|calSyncEnabled")));
    EXPECT_TRUE(store().contains(QStringLiteral("touchIdItemForUsername-jdoe")));
    EXPECT_TRUE(store().contains(QStringLiteral("app_store_rating_prompt_number_of_opens")));
}

// Passing std::nullopt to these setters deletes the key instead of storing an empty value, which
// is why the store is asked with contains and not only the getter.
TEST_F(UserDefaultsTest, OptionalSettersRemoveOnlyTheirOwnKey)
{
    UserDefaults::setLastShownShiftDefaultsKeyPrefix(QStringLiteral("42"), QStringLiteral("1"));
    UserDefaults::setLastShownShiftDefaultsKeyPrefix(QStringLiteral("43"), QStringLiteral("2"));
    UserDefaults::setLastShownShiftDefaultsKeyPrefix(QStringLiteral("42"), std::nullopt);
    EXPECT_FALSE(store().contains(QStringLiteral("lastShownShift42")));
    // Both keys share the prefix lastShownShift, so removal has to match the complete key for 43
    // to keep its value.
    EXPECT_EQ(UserDefaults::getLastShownShiftDefaultsKeyPrefix(QStringLiteral("43")), QStringLiteral("2"));

    UserDefaults::setAvailableShiftsFilter(QByteArray("x"));
    UserDefaults::setAvailableShiftsFilter(std::nullopt);
    EXPECT_FALSE(store().contains(QStringLiteral("AvailableShiftsFilter")));

    UserDefaults::setTouchIdItemForUsername(QStringLiteral("jdoe"), QStringLiteral("true"));
    UserDefaults::setTouchIdItemForUsername(QStringLiteral("jdoe"), std::nullopt);
    EXPECT_FALSE(UserDefaults::getTouchIdItemForUsername(QStringLiteral("jdoe")));

    // Without a user the key is the bare prefix. A null QString leads to the same key, so what is
    // written with std::nullopt can be read back with QString().
    UserDefaults::setLastSelectedStoreFor(std::nullopt, QStringLiteral("9"));
    EXPECT_TRUE(store().contains(QStringLiteral("lastSelectedStoreFor")));
    EXPECT_EQ(UserDefaults::getLastSelectedStoreFor(QString()), QStringLiteral("9"));
    UserDefaults::setLastSelectedStoreFor(std::nullopt, std::nullopt);
    EXPECT_FALSE(store().contains(QStringLiteral("lastSelectedStoreFor")));
}

// The getters look at the stored type and do not convert. A QVariant simply asked for a number
// would turn true into 1 and the bytes "3" into 3, but here both count as absent and give 0.
TEST_F(UserDefaultsTest, ValuesOfAnotherKindReadAsAbsent)
{
    store().setValue(QStringLiteral("KVAuthInfoClientID"), QStringLiteral("store-12"));
    store().setValue(QStringLiteral("notifyBeforeSeconds"), true);
    store().setValue(QStringLiteral("app_store_rating_prompt_number_of_opens"), QByteArray("3"));
    store().setValue(QStringLiteral("baseURL"), QByteArray("https://x"));
    store().setValue(QStringLiteral("AvailableShiftsFilter"), QStringLiteral("text"));
    EXPECT_EQ(UserDefaults::clientId(), 0);
    EXPECT_EQ(UserDefaults::notifyBeforeSeconds(), 0);
    EXPECT_EQ(UserDefaults::appStoreRatingPromptNumberOfOpens(), 0);
    EXPECT_EQ(UserDefaults::baseURL(), QString());
    EXPECT_FALSE(UserDefaults::availableShiftsFilter());
}

// No explicit flush stands between the setters and the opening of a second store on the same path,
// so a value has to be visible to a new reader as soon as its setter returns.
TEST_F(UserDefaultsTest, ValuesSurviveANewReaderOfTheFile)
{
    UserDefaults::setClientId(77);
    UserDefaults::setIsSSOUser(true);
    // A second process (or a later run) reads the INI file itself.
    const DefaultsStore other(store().path());
    // QVariant converts both a typed value and its text form here, so these checks do not depend
    // on how the INI file writes numbers and flags.
    EXPECT_EQ(other.value(QStringLiteral("KVAuthInfoClientID")).toLongLong(), 77);
    EXPECT_TRUE(other.value(QStringLiteral("IsSSOUser")).toBool());
    EXPECT_TRUE(QFileInfo::exists(store().path()));
}

TEST(GroupDefaults, SuiteIsNamedAfterTheHostingAppInTheGroupFolder)
{
    QTemporaryDir dir;
    // This variable moves the group folder into the temporary directory, so it has to be set
    // before the suite is asked for. QFile::encodeName gives the path in the bytes the file system
    // expects.
    qputenv(AppGroup::overrideVariable, QFile::encodeName(dir.path()));
    DefaultsStore *suite = UserDefaults::groupHostedAppUserDefaults();
    ASSERT_NE(suite, nullptr);
    // Repeated calls give the same pointer while the app id and the folder stay as they are. The
    // calls further down, made after one of them changed, answer differently, so the pointer is
    // not fixed for the life of the process.
    EXPECT_EQ(suite, UserDefaults::groupHostedAppUserDefaults()) << "made once";
    // The file name is "group.", then the hosting app's id, then ".ini".
    EXPECT_EQ(QFileInfo(suite->path()).fileName(), QStringLiteral("group.com.kelvaro.kelvaro.ini"));
    EXPECT_EQ(QFileInfo(suite->path()).absolutePath(), QDir(dir.path()).absolutePath());

    suite->setValue(QStringLiteral("baseURL"), QStringLiteral("https://shared.example.test/"));
    // This test has no fixture, so the empty value also relies on the standard store being empty
    // at the start, which the fixture's TearDown sees to after its own tests.
    EXPECT_EQ(UserDefaults::baseURL(), QString()) << "the accessors never touch the suite";

    // An extension whose hosting app was worked out opens the app's suite, not one of its own.
    HostedAppBundle::setId(QStringLiteral("com.kelvaro.kelvaro.tarnley"));
    EXPECT_EQ(QFileInfo(UserDefaults::groupHostedAppUserDefaults()->path()).fileName(),
        QStringLiteral("group.com.kelvaro.kelvaro.tarnley.ini"));
    // The id is shared by the whole process, so the default goes back before other tests run.
    HostedAppBundle::setId(QString::fromUtf16(HostedAppBundle::defaultId));

    // A group folder that cannot be made: no suite.
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The blocker is a regular file, so no folder can be made beneath it. This fails for any
    // account, whereas a folder with its write permission removed would not stop an administrator.
    qputenv(AppGroup::overrideVariable, QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("blocker/group"))));
    EXPECT_EQ(UserDefaults::groupHostedAppUserDefaults(), nullptr);
    qunsetenv(AppGroup::overrideVariable);
}

// The file names the user and the stores they work in: no other account of the machine reads it.
TEST_F(UserDefaultsTest, TheFileIsTheUsersOnlyAfterEveryWrite)
{
    // The permission bits outside the owner's own. Masking a file's permissions with them has to
    // leave nothing.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DefaultsStore own(QDir(dir.path()).filePath(QStringLiteral("defaults.ini")));
    // Each way of changing the store is checked separately, because rewriting a settings file can
    // replace it with a new one that has default permissions, and a restriction set only at
    // creation would then be lost. The order matters: remove needs the key that the first step
    // stored.
    const std::function<void()> writes[] = {
        [&] { own.setValue(QStringLiteral("lastSelectedStoreForann.ng"), QStringLiteral("4021")); },
        [&] { own.remove(QStringLiteral("lastSelectedStoreForann.ng")); },
        [&] { own.clear(); },
    };
    for (const auto &write : writes) {
        write();
        // The file has to remain even when remove and clear have left no keys in it. A missing
        // file would report no permissions at all, and the next check would then pass without
        // proving anything.
        ASSERT_TRUE(QFileInfo::exists(own.path()));
        EXPECT_EQ(QFile::permissions(own.path()) & others, QFile::Permissions())
            << std::hex << QFile::permissions(own.path());
    }
    // The standard store's folder is the app's own.
    store().setValue(QStringLiteral("baseURL"), QStringLiteral("https://example.com"));
    EXPECT_EQ(QFile::permissions(QFileInfo(store().path()).absolutePath()) & others, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(store().path()) & others, QFile::Permissions());
}

// The older code reads the calendar-sync switch by its key through the toolbox: the same store.
TEST_F(UserDefaultsTest, TheOlderFlagReaderSeesWhatTheAccessorsWrite)
{
    // The older helper takes the id as text and the accessor takes it as a number, yet both have
    // to arrive at 7|calSyncEnabled.
    const QString key = Utils::calSyncPreferenceName(QStringLiteral("7"));
    EXPECT_FALSE(Utils::readDefault(key, false));
    UserDefaults::setCalSyncPreferenceName(7, true);
    EXPECT_TRUE(Utils::readDefault(key, false));
    UserDefaults::setCalSyncPreferenceName(7, false);
    // The fallback is true this time, so the answer false can only come from a stored value:
    // switching off writes false and does not remove the key.
    EXPECT_FALSE(Utils::readDefault(key, true));
    UserDefaults::setIsSSOUser(true);
    EXPECT_TRUE(Utils::readDefault(QStringLiteral("IsSSOUser"), false));
}

TEST_F(UserDefaultsTest, TheKeysOfUsersGoAndTheDevicesStay)
{
    const QStringList perUser{QStringLiteral("lastSelectedStoreForann.ng"),
        QStringLiteral("lastSelectedStoreForSSOUserann.ng"), QStringLiteral("touchIdItemForUsername-ann.ng"),
        QStringLiteral("lastShownShift81"), QStringLiteral("81|calSyncEnabled")};
    // The bare lastSelectedStoreFor is the key used when there is no user, so it stays, although
    // two of the per-user keys begin with it. A match on the prefix alone would remove it too.
    const QStringList device{QStringLiteral("baseURL"), QStringLiteral("KVAuthInfoClientID"),
        QStringLiteral("notifyBeforeSeconds"), QStringLiteral("app_store_rating_prompt_number_of_opens"),
        QStringLiteral("lastSelectedStoreFor"), QStringLiteral("wasLaunchedBefore")};
    // Both groups are in the store together, so the single call below, which is given no user
    // name, has to tell them apart by the form of the key.
    for (const QString &key : perUser + device)
        store().setValue(key, QStringLiteral("1"));
    UserDefaults::removePerUserKeys(store());
    for (const QString &key : perUser)
        EXPECT_FALSE(store().contains(key)) << key.toStdString();
    for (const QString &key : device)
        EXPECT_TRUE(store().contains(key)) << key.toStdString();
}

} // namespace
} // namespace kv
