// The store switcher: the rows' order and filter, the console entry that opens a page instead of switching
// (its address carries a token and is never logged), a switch and what it clears, and the remembered
// store read in either of the two forms builds have stored it in.

#include "fixedauthorization.h"
#include "shelltestsupport.h"

#include "authorization/authservice.h"
#include "shell/selectstore/selectstoreenvironment.h"
#include "shell/selectstore/selectstoreviewmodel.h"
#include "shell/selectstore/storeswitchrequests.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// Holds the credentials in public optionals, so a test can change them through the shared pointer,
// as the console test does with a wrong password. The shift view and location notification setters
// discard what they are given.
class FixedUserSettings final : public UserSettingsProtocol {
public:
    std::optional<QString> name = u"ann.ng"_s;
    std::optional<QString> secret = u"Harbour-42"_s;

    std::optional<QString> username() const override { return name; }
    void setUsername(const std::optional<QString> &value) override { name = value; }
    std::optional<QString> password() const override { return secret; }
    void setPassword(const std::optional<QString> &value) override { secret = value; }
    std::optional<QString> selectedShiftView() const override { return std::nullopt; }
    void setSelectedShiftView(const std::optional<QString> &) override {}
    bool isShiftLocationNotificationEnabled() const override { return false; }
    void setIsShiftLocationNotificationEnabled(bool) override {}
};

// Both overloads append to one list, so an entry's index is its place in the order of calls. An
// event logged without properties is kept with empty ones.
class CountingLogger final : public AnalyticsLoggerProtocol {
public:
    std::vector<std::pair<AnalyticsEvent, AnalyticsEventProperties>> entries;
    void log(AnalyticsEvent event) override { entries.emplace_back(event, AnalyticsEventProperties{}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        entries.emplace_back(event, properties);
    }
};

// Keeps the order of the rows, so one comparison checks both which stores are listed and how they
// are sorted.
QStringList namesOf(const QList<StoreItem> &stores)
{
    QStringList names;
    for (const StoreItem &store : stores)
        names << store.name();
    return names;
}

// The server address and idiom as the test sets them; the cache purge and the task-list start are recorded.
class RecordingSelectStore final : public SelectStoreEnvironment {
public:
    RecordingSelectStore(QString serviceURL, bool pad, QStringList &log)
        : steps(log), m_serviceURL(std::move(serviceURL)), m_pad(pad)
    {
    }

    QString kelvaroServiceURL() override { return m_serviceURL; }
    bool isPad() override { return m_pad; }
    void purgeAllCachedData() override { steps << u"purge"_s; }
    void synchronizeTaskLists() override { steps << u"synchronize"_s; }

    // A reference to the fixture's list, not a copy: the purge, the synchronization and the
    // store-changed notice land in one sequence whose order can be compared. The list must outlive
    // this object.
    QStringList &steps;

private:
    QString m_serviceURL;
    bool m_pad;
};

// A bus for the picker requests: `ask()` reaches each listener on a later turn, as the schedule's does.
class RequestBus final : public StoreSwitchRequests {
public:
    // The returned connection is empty, so disconnecting it has no effect. What ends a
    // subscription is the destruction of its context, which turns the stored QPointer null; the
    // entry itself stays in the list.
    QMetaObject::Connection subscribe(const QObject *context, std::function<void()> listener) override
    {
        m_listeners.emplace_back(QPointer<const QObject>(context), std::move(listener));
        return {};
    }
    void ask()
    {
        // A null context is skipped. For a live one the call is queued, so ask() returns before a
        // listener has run, and Qt drops the queued call if the context is destroyed in the
        // meantime. The cast is there because invokeMethod takes a non-const object.
        for (const auto &[context, listener] : m_listeners)
            if (context)
                QMetaObject::invokeMethod(const_cast<QObject *>(context.data()), listener, Qt::QueuedConnection);
    }

private:
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> m_listeners;
};

class SelectStoreTest : public testing::Test {
protected:
    SelectStoreTest()
    {
        harness.setOnline(true);
        // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed
        // sign-in throws, which fails the test before its body runs.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        // Listed neither by name nor by id. Sorted by name they read Alpha, alpha2, beta; sorted
        // by id they would read beta, alpha2, Alpha, so the two orders cannot be confused.
        auth->clients = std::vector<ClientItem>{ClientItem(kv::StoreId(9), u"beta"_s),
            ClientItem(kv::StoreId(4021), u"Alpha"_s), ClientItem(kv::StoreId(12), u"alpha2"_s)};
        // The notice is written to the same list as the environment's steps, which is what lets
        // the switch test see that it comes last.
        center.observe(u"KVRevealFrontDidStoreChangedNotification"_s, &center,
            [this](const Notification &) { steps.steps << u"storeChanged"_s; });
    }

    // Each call builds a new model over the same shared services. What a test changes in them
    // beforehand is what the new model starts from, and recorded events add up across models.
    std::unique_ptr<SelectStoreViewModel> make(bool pad = false)
    {
        SelectStoreViewModel::Services s;
        s.session = auth;
        s.userSettings = user;
        // A real service over the harness's network, unlike the fixed ones around it: the console
        // token is asked for over HTTP with the credentials of the user settings.
        s.consoleTokens = std::make_shared<AuthService>(harness.network, harness.session);
        s.analyticsLogger = logger;
        s.analytics = analytics;
        s.notifications = &center;
        // The notification center and the defaults are passed as bare pointers and stay owned by
        // the fixture. The tests keep their models in local variables, so a model is gone before
        // either of them.
        s.standardDefaults = defaults.get();
        // Without its trailing slash the address can be joined to a path such as /kv/asc without
        // doubling the slash.
        s.environment = std::make_shared<RecordingSelectStore>(
            harness.server.baseUrl().toString(QUrl::StripTrailingSlash), pad, steps.steps);
        s.storeSwitchRequests = requests;
        return std::make_unique<SelectStoreViewModel>(std::move(s));
    }

    SessionHarness harness;
    std::shared_ptr<FixedAuthorization> auth = std::make_shared<FixedAuthorization>();
    std::shared_ptr<FixedUserSettings> user = std::make_shared<FixedUserSettings>();
    std::shared_ptr<CountingLogger> logger = std::make_shared<CountingLogger>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    NotificationCenter center;
    // The defaults directory is named after the running test. The test info is already set while
    // the fixture's members are being built.
    std::unique_ptr<DefaultsStore> defaults
        = freshDefaults(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
    StepLog steps;
    std::shared_ptr<RequestBus> requests = std::make_shared<RequestBus>();
};

// "Switch Stores" on the schedule asks on the bus; the picker opens, and a released model listens no more.
TEST_F(SelectStoreTest, ARequestOnTheScheduleBusOpensThePicker)
{
    auto model = make();
    EXPECT_FALSE(model->showingSelectStorePicker());
    requests->ask();
    EXPECT_FALSE(model->showingSelectStorePicker()) << "the request arrives on a later turn";
    // Runs the event loop until the queued request has been delivered, for at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->showingSelectStorePicker(); }, 2000));
    model->clear();
    EXPECT_FALSE(model->showingSelectStorePicker());
    // Destroying the model empties the bus's pointer to it, so the next ask() has no live context
    // to post to.
    model.reset();
    requests->ask();
    // Delivers whatever is still queued; a listener still tied to the released model would run
    // here.
    QCoreApplication::processEvents();
}

TEST_F(SelectStoreTest, RowsAreSortedByNameAndFilteredCaseSensitively)
{
    // Two names that differ in case alone. A sort by character code would give Alpha, Burger Town,
    // alpha2, beta, burger town; the expected order ignores case and puts the capitalized one of
    // the pair first.
    auth->clients->push_back(ClientItem(kv::StoreId(30), u"Burger Town"_s));
    auth->clients->push_back(ClientItem(kv::StoreId(31), u"burger town"_s));
    const auto model = make();
    EXPECT_EQ(namesOf(model->displayStores()),
        QStringList({u"Alpha"_s, u"alpha2"_s, u"beta"_s, u"Burger Town"_s, u"burger town"_s}));
    ASSERT_TRUE(model->selectedStore());
    EXPECT_EQ(model->selectedStore()->id(), kv::StoreId(4021));
    EXPECT_TRUE(model->isMultipleStore());
    // The row of store 4021 is called Alpha, so this name comes from the session and not from the
    // selected row.
    EXPECT_EQ(model->storeName(), u"Elm Street"_s);
    // Up to here the model has only been built and read, so the single event belongs to opening
    // the screen.
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, u"view_item"_s);
    EXPECT_EQ(textProperty(analytics->events()[0], u"item_category"_s), u"Store Switch Screen"_s);

    // The search is stricter than the sort: "Bur" matches "Burger Town" but not "burger town".
    model->setSearchString(u"Bur"_s);
    EXPECT_EQ(namesOf(model->displayStores()), QStringList({u"Burger Town"_s}));
    // Opened first so that clear() has something to close. It also drops the search, which brings
    // back the five rows.
    model->setShowingSelectStorePicker(true);
    model->clear();
    EXPECT_EQ(model->displayStores().size(), 5);
    EXPECT_FALSE(model->showingSelectStorePicker());

    // A session without a client list is not the same as one with an empty list: stores() is then
    // absent, while displayStores() is still a list, with no rows.
    auth->clients.reset();
    const auto alone = make(true);
    EXPECT_FALSE(alone->stores());
    EXPECT_TRUE(alone->displayStores().isEmpty());
    EXPECT_FALSE(alone->isMultipleStore());
}

TEST_F(SelectStoreTest, TheConsoleIsFirstOnATabletUntilASearchReordersTheRows)
{
    auth->ascAccess = true;
    // Sorts before "Above Store Console", since "Aa" comes before "Ab". The console can therefore
    // only be first by being put there, not by its name.
    auth->clients->push_back(ClientItem(kv::StoreId(40), u"Aardvark Mall"_s));
    EXPECT_EQ(namesOf(make(false)->displayStores()).first(), u"Aardvark Mall"_s) << "no console on a phone";
    const auto model = make(true);
    const auto rows = model->displayStores();
    ASSERT_EQ(rows.first().type(), StoreItemType::storeConsole);
    EXPECT_EQ(rows.first().id(), kv::StoreId(0));
    EXPECT_EQ(rows.first().name(), u"Above Store Console"_s);
    // Setting any search text rebuilds the rows by name, and clearing it does not move the console
    // back: Aardvark, Above, Alpha.
    model->setSearchString(u"A"_s);
    model->setSearchString(QString());
    EXPECT_EQ(namesOf(model->displayStores()).mid(0, 3),
        QStringList({u"Aardvark Mall"_s, u"Above Store Console"_s, u"Alpha"_s}));
    // The console needs both the access right and a tablet. The phone above had the right without
    // the tablet; this is the tablet without the right.
    auth->ascAccess = false;
    EXPECT_EQ(make(true)->displayStores().first().type(), StoreItemType::storeClient);
}

TEST_F(SelectStoreTest, TheConsoleOpensItsPageWithoutSwitchingAndItsAddressIsNeverLogged)
{
    auth->ascAccess = true;
    const auto model = make(true);
    // Declared after the model, so the captured text starts with the opening of the console page.
    // The capture lasts until the end of the test.
    const LogCapture log;
    await(model->manageStore(model->displayStores().first()));
    ASSERT_TRUE(model->aboveStoreURL());
    const QString address = model->aboveStoreURL()->toString();
    const QString prefix = harness.server.baseUrl().toString(QUrl::StripTrailingSlash) + u"/kv/asc?token="_s;
    ASSERT_TRUE(address.startsWith(prefix)) << qPrintable(address);
    // What follows the prefix is the token itself, the text that must not turn up in the log.
    const QString token = address.mid(prefix.size());
    EXPECT_FALSE(token.isEmpty());
    EXPECT_TRUE(auth->switches.isEmpty());
    EXPECT_EQ(model->selectedStore()->id(), kv::StoreId(4021)) << "the selection returns to the current store";
    EXPECT_FALSE(LogCapture::text().contains(token));
    EXPECT_FALSE(model->error());

    // The settings object is shared, so the second model asks for its token with the wrong
    // password. The refusal must surface as an error and leave no address to open.
    user->secret = u"wrong"_s;
    const auto refused = make(true);
    await(refused->manageStore(refused->displayStores().first()));
    EXPECT_TRUE(refused->error());
    EXPECT_FALSE(refused->aboveStoreURL());
}

TEST_F(SelectStoreTest, ASwitchRemembersTheStoreClearsTheCachesAndTellsTheShell)
{
    const auto model = make();
    await(model->manageStore(StoreItem(kv::StoreId(4021), u"Alpha"_s, StoreItemType::storeClient)));
    EXPECT_TRUE(auth->switches.isEmpty()) << "the current store: nothing happens";

    // Set before the switch, so that the model can show the new name only by reading the session
    // again afterwards.
    auth->storeName = u"Mill Lane"_s;
    await(model->manageStore(StoreItem(kv::StoreId(9), u"beta"_s, StoreItemType::storeClient)));
    EXPECT_EQ(auth->switches, QStringList({u"9"_s}));
    // The order matters: the caches are emptied before the new store's task lists are started, and
    // the shell hears of the change last.
    EXPECT_EQ(steps.steps, QStringList({u"purge"_s, u"synchronize"_s, u"storeChanged"_s}));
    // The key is the fixed prefix followed by the user name, so each user has a remembered store
    // of their own. The type is checked apart from the text because a stored number 9 would also
    // read as "9".
    const QVariant stored = defaults->value(u"lastSelectedStoreForann.ng"_s);
    EXPECT_EQ(stored.typeId(), QMetaType::QString) << "written as text";
    EXPECT_EQ(stored.toString(), u"9"_s);
    EXPECT_EQ(model->storeName(), u"Mill Lane"_s);
    EXPECT_EQ(model->selectedStore()->id(), kv::StoreId(9));

    // A refused switch leaves everything as it was and keeps its error through clear().
    auth->onSwitch = [](const QString &) { throw KVBasicError::genericError(u"Store closed"_s, u"Error"_s, 409); };
    // Opened so that clear() below has a picker it could close; with an error pending it must
    // leave it open.
    model->setShowingSelectStorePicker(true);
    await(model->manageStore(StoreItem(kv::StoreId(12), u"alpha2"_s, StoreItemType::storeClient)));
    ASSERT_TRUE(model->error());
    EXPECT_EQ(defaults->value(u"lastSelectedStoreForann.ng"_s).toString(), u"9"_s);
    // Still the three steps of the successful switch: the refused one added no purge,
    // synchronization or notice.
    EXPECT_EQ(steps.steps.size(), 3);
    EXPECT_EQ(model->selectedStore()->id(), kv::StoreId(9));
    model->clear();
    EXPECT_TRUE(model->showingSelectStorePicker()) << "the failure stays visible";
}

TEST_F(SelectStoreTest, TheScreenEventsNameTheSelection)
{
    const auto model = make();
    model->logSelectStoreViewed();
    model->logSelectStoreDoneButtonClicked();
    // With no selection the event still carries the store property, as an empty text.
    model->setSelectedStore(std::nullopt);
    model->logSelectStoreCancelButtonClicked();
    ASSERT_EQ(logger->entries.size(), 3u);
    EXPECT_EQ(logger->entries[0].first, AnalyticsEvent::pageViewed);
    // The name of the selected row, not the session's store name, which is Elm Street here.
    EXPECT_EQ(logger->entries[0].second.at(AnalyticsProperty::selectedStore), u"Alpha"_s);
    EXPECT_EQ(logger->entries[1].second.at(AnalyticsProperty::buttonName), u"Done"_s);
    EXPECT_EQ(logger->entries[2].second.at(AnalyticsProperty::selectedStore), QString());
    EXPECT_EQ(logger->entries[2].second.at(AnalyticsProperty::buttonName), u"Cancel"_s);
}

TEST(LastSelectedStore, IsReadAsTextOrNumberAndWrittenAsText)
{
    struct Case {
        QVariant stored;
        std::optional<QString> read;
    };
    // Text is trimmed, and a double counts only when it is whole: 4021.0 reads as 4021, while
    // 4021.5 is refused rather than cut. 9000000001 does not fit in 32 bits. The fourth text has a
    // letter O in it, and a bool is refused although QVariant could turn it into a number.
    const Case cases[] = {{u"4021"_s, u"4021"_s}, {u" 77 "_s, u"77"_s}, {4021, u"4021"_s},
        {qlonglong(9000000001), u"9000000001"_s}, {4021.0, u"4021"_s}, {4021.5, std::nullopt},
        {u"4O21"_s, std::nullopt}, {QVariant(), std::nullopt}, {true, std::nullopt}};
    auto defaults = freshDefaults(u"last-selected-store"_s);
    for (const Case &c : cases) {
        defaults->setValue(u"lastSelectedStoreForann.ng"_s, c.stored);
        // For the invalid case the key is removed, so the read meets a missing entry and not a
        // stored empty one.
        if (!c.stored.isValid())
            defaults->remove(u"lastSelectedStoreForann.ng"_s);
        EXPECT_EQ(SelectStoreViewModel::lastSelectedStore(*defaults, u"ann.ng"_s), c.read)
            << qPrintable(c.stored.toString());
        // The settings class has its own reading of the stored value, and both must agree on each
        // case.
        EXPECT_EQ(KVUserSettings::storeIdText(c.stored), c.read) << qPrintable(c.stored.toString());
    }
    SelectStoreViewModel::setLastSelectedStore(*defaults, std::nullopt, kv::StoreId(12));
    EXPECT_EQ(defaults->value(u"lastSelectedStoreFor"_s), QVariant(u"12"_s)) << "no user name counts as empty";
}

} // namespace
} // namespace kv::test
