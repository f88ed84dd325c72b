// The pages the older roster opens, driven without their QML: the filter's draft over given day parts and
// schedules, and, over the demo store's day, the tablet's notes pop-over and an employee's detail with its
// contact actions.
#include "roster/older/olderrostercontacts.h"
#include "roster/older/olderrosterdetailcontroller.h"
#include "roster/older/olderrosterenvironment.h"
#include "roster/older/olderrosterfiltercontroller.h"
#include "roster/older/olderrosterlistviewcontroller.h"
#include "roster/older/olderrosternotescontroller.h"
#include "roster/older/olderrostertexts.h"
#include "roster/older/daynotesrequest.h"
#include "roster/older/rosterdatamanager.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/registry/registry.h"
#include "uicomponents/alerts/alert.h"

#include "dto/account/kvperm.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/defaultsstore.h"
#include "foundation/deviceenvironment.h"
#include "kvkit/foundation/pinneddevice.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "support/testenv.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// ---------------------------------------------------------------- the filter

class OlderRosterFilterPage : public testing::Test {
protected:
    std::vector<older::ClientShift> parts{{u"p1"_s, u"Morning"_s}, {u"p2"_s, u"Midday"_s}, {u"p3"_s, u"Evening"_s}};
    std::vector<QString> roles{u"Front"_s, u"Kitchen"_s};
    // The controller gets functions that read the fixture's lists when called, not copies of them.
    // It is declared after both lists, so they already exist when it is constructed.
    OlderRosterFilterController filter{{[this] { return parts; }, [this] { return roles; }}};
};

TEST_F(OlderRosterFilterPage, OpensOnTheStoredChoice)
{
    struct Case {
        const char *what;
        // Absent means nothing was stored. A list holds day-part ids here and schedule names in
        // the next field, since that is how each is identified.
        std::optional<QStringList> dayPartIds;
        std::optional<QStringList> roleNames;
        // Index 0 stands for all day parts, so the store's own start at 1: `p2`, the second of
        // three, is expected at index 2.
        int dayPart;
        QList<bool> rolesOn;
    };
    // In the last case neither stored value is found. The day part falls back to index 0, and the
    // schedules all come on, since the draft does not go without at least one.
    const Case cases[] = {
        {"nothing stored: every day part and schedule", std::nullopt, std::nullopt, 0, {true, true}},
        {"a day part and one schedule", QStringList{u"p2"_s}, QStringList{u"Kitchen"_s}, 2, {false, true}},
        {"an empty day-part list is every day part", QStringList{}, QStringList{u"Front"_s}, 0, {true, false}},
        {"what the store no longer has", QStringList{u"p9"_s}, QStringList{u"Seasonal"_s}, 0, {true, true}},
    };
    for (const Case &c : cases) {
        // The same controller is opened again without being closed, so every case also shows that
        // `begin` leaves nothing of the draft before it.
        filter.begin(c.dayPartIds, c.roleNames);
        EXPECT_TRUE(filter.filterShown()) << c.what;
        EXPECT_EQ(filter.filterDayPartIndex(), c.dayPart) << c.what;
        EXPECT_EQ(filter.filterRolesOn(), c.rolesOn) << c.what;
    }
    // "All Day Parts" first, then the store's.
    EXPECT_EQ(filter.filterDayParts().mid(1), (QStringList{u"Morning"_s, u"Midday"_s, u"Evening"_s}));
    // One entry for all day parts plus the three of the store. The first entry's text is not
    // compared, only its place.
    EXPECT_EQ(filter.filterDayParts().size(), 4);
    EXPECT_EQ(filter.filterRoles(), (QStringList{u"Front"_s, u"Kitchen"_s}));
}

TEST_F(OlderRosterFilterPage, TheLastScheduleStaysOnAndDoneHandsTheChoiceBack)
{
    QSignalSpy applied(&filter, &OlderRosterFilterController::applied);
    filter.begin(std::nullopt, std::nullopt);
    // Switching off Front is accepted because Kitchen is still on. Switching off Kitchen next
    // would leave none, so that call changes nothing.
    filter.setFilterRole(0, false);
    filter.setFilterRole(1, false);
    EXPECT_EQ(filter.filterRolesOn(), (QList<bool>{false, true})) << "the last schedule on stays on";
    // These calls use indexes just outside the ranges: schedules have 0 and 1, day parts 0 to 3.
    // The day-part index must stay where it was.
    filter.setFilterRole(2, true);
    filter.chooseFilterDayPart(4);
    filter.chooseFilterDayPart(-1);
    EXPECT_EQ(filter.filterDayPartIndex(), 0) << "no such day part";
    // A valid change, made so that the cancel below has something to discard.
    filter.chooseFilterDayPart(3);

    // Cancel hands nothing back; the next opening starts again from the stored choice.
    filter.closeFilter();
    EXPECT_FALSE(filter.filterShown());
    EXPECT_EQ(applied.size(), 0);
    filter.begin(std::nullopt, std::nullopt);
    // Index 0 and not 3: the day part chosen before the cancel is gone.
    EXPECT_EQ(filter.filterDayPartIndex(), 0);

    filter.chooseFilterDayPart(3);
    filter.setFilterRole(0, false);
    filter.applyFilter();
    EXPECT_FALSE(filter.filterShown());
    ASSERT_EQ(applied.size(), 1);
    // The signal carries a list of day-part ids first and a list of schedule names second. Index 3
    // comes back as `p3`, because the leading entry for all day parts shifts the store's list by
    // one.
    EXPECT_EQ(applied[0][0].toStringList(), QStringList{u"p3"_s});
    EXPECT_EQ(applied[0][1].toStringList(), QStringList{u"Kitchen"_s});

    // "All Day Parts" hands back no day part.
    filter.begin(QStringList{u"p3"_s}, QStringList{u"Kitchen"_s});
    filter.chooseFilterDayPart(0);
    filter.applyFilter();
    ASSERT_EQ(applied.size(), 2);
    // An empty list is also what `begin` reads as every day part, so the choice survives being
    // stored and opened again.
    EXPECT_TRUE(applied[1][0].toStringList().isEmpty());
    EXPECT_EQ(applied[1][1].toStringList(), QStringList{u"Kitchen"_s});
}

// ---------------------------------------------------------------- over the demo store's day

class OlderRosterContactAsks final : public ContactActionsServiceProtocol {
public:
    // Records the request instead of reaching a phone. A missing number is written as a dash, so
    // an ask without a number would still show up in the list.
    void callPhone(const std::optional<QString> &number) override { asked << u"call "_s + number.value_or(u"-"_s); }
    void sendSms(const std::optional<QString> &number) override { asked << u"sms "_s + number.value_or(u"-"_s); }
    void sendEmail(const std::optional<QString> &address) override { asked << u"mail "_s + address.value_or(u"-"_s); }
    void sendMessage(const QString &recipient) override { asked << u"message "_s + recipient; }
    // In the order the actions were asked for, which the detail test compares as a whole.
    QStringList asked;
};

// Employee and names vary so that a test can steer how the author is found. The note belongs to
// the test's today, but its creation time is fixed: 9:00 at five hours behind UTC, which is 14:00
// UTC.
QJsonObject olderRosterPageNote(qint64 id, qint64 employee, const QJsonValue &first, const QJsonValue &last)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, 9100}, {u"employeeId"_s, employee},
        {u"createDateTime"_s, u"2026-03-02T09:00:00.000-05:00"_s}, {u"editDateTime"_s, QJsonValue::Null},
        {u"noteDate"_s, kv::test::testToday().toString(Qt::ISODate)}, {u"message"_s, u"Note %1"_s.arg(id)},
        {u"employeeFirstName"_s, first}, {u"employeeLastName"_s, last}};
}

// Gives the page controllers a real manager over the demo store, so what they show has passed
// through the same requests, decoding and cache as in the app. Each test loads the day itself,
// after it has put its own routes in place.
class OlderRosterDayPages : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"olderroster-pages"_s));
        ASSERT_TRUE(app.signInThroughFacade(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        cache = app.graph->registry().resolveOptional<KVDataCache>();
        ASSERT_TRUE(cache);
        auth = app.graph->registry().resolve<AuthorizationProtocol>();
        defaults = std::make_unique<DefaultsStore>(test::makeTempDir(u"olderroster-pages"_s) + u"/defaults.ini"_s);
        RosterDataManager::Dependencies deps;
        deps.dataCache = QPointer<KVDataCache>(cache.get());
        // The notes request reaches the session through a weak reference and asks for the client
        // id through a function, which needs the sign-in above to have succeeded.
        deps.dayNotes = std::make_shared<const DayNotesRequest>(app.graph->network(),
            std::weak_ptr<AuthSession>(app.graph->registry().resolveOptional<AuthCacheLayer>()),
            [a = auth] { return a->clientId(); });
        deps.standardDefaults = defaults.get();
        deps.clientId = u"9100"_s;
        deps.userId = u"501"_s;
        manager = std::make_shared<RosterDataManager>(std::move(deps));
    }

    void TearDown() override { app.shutDown(); }

    /** Loads the demo's today with its contacts. */
    void loadToday()
    {
        (void)test::await(cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always));
        // The forced refresh asks the server again, so routes a test has just replaced take
        // effect. A failed ASSERT leaves only this helper, not the test, which is why callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(test::await(manager->rosterLoadDataWithRefresh(RosterDataManager::forcedRefresh, today)));
    }

    // Searches the whole day without schedule or day-part restriction. It returns null for an
    // unknown id, so callers assert the result before they dereference it.
    [[nodiscard]] older::ShiftPtr shift(const QString &id) const
    {
        for (const older::ShiftPtr &candidate : manager->rosterEmployeeShiftsForDate(today, std::nullopt, std::nullopt))
            if (candidate->shiftId == id)
                return candidate;
        return nullptr;
    }

    testserver::TestServer server;
    test::LaunchedGraph app;
    std::shared_ptr<KVDataCache> cache;
    std::shared_ptr<AuthorizationProtocol> auth;
    // Declared before the manager, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the manager's reference here goes first.
    std::unique_ptr<DefaultsStore> defaults;
    std::shared_ptr<RosterDataManager> manager;
    // Taken once per test, so that loading, looking up and showing all use the same day.
    const QDate today = kv::test::testToday();
};

TEST_F(OlderRosterDayPages, TheNotesNameTheirAuthorAndFollowTheDay)
{
    // One note per way of finding the author: a full name in the note, a first name only for an
    // employee who is a contact, and no name for an employee nobody knows. The route must be in
    // place before the day is loaded, since the controller reads what the manager has kept.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/dayNotes/{clientId}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::json(QJsonArray{olderRosterPageNote(1, 501, u"Maria"_s, u"Lopez"_s),
                olderRosterPageNote(2, 502, u"Ann"_s, QJsonValue::Null),
                olderRosterPageNote(3, 987654, QJsonValue::Null, QJsonValue::Null)});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(loadToday());
    // Fetched first because the expected title of the second row is built from it, and the test
    // means nothing without that contact.
    const older::ContactPtr contact = manager->rosterContactForID(u"502"_s);
    ASSERT_TRUE(contact);

    OlderRosterNotesController notes(manager, QTimeZone("America/New_York"));
    QSignalSpy changed(&notes, &OlderRosterNotesController::notesChanged);
    EXPECT_FALSE(notes.hasNotes());
    notes.showDay(today);
    // Showing a day that has notes signals exactly once.
    EXPECT_EQ(changed.size(), 1);
    ASSERT_TRUE(notes.hasNotes());
    const QVariantList rows = notes.noteRows();
    ASSERT_EQ(rows.size(), 3);
    // Rows travel as QVariant, so each has to be unpacked before its fields can be compared.
    const auto row = [&rows](int i) { return rows[i].value<OlderRosterRow>(); };
    EXPECT_EQ(row(0).title, u"Maria Lopez"_s);
    EXPECT_EQ(row(1).title, contact->firstName + u' ' + contact->lastName) << "half a name: the contact's";
    EXPECT_EQ(row(2).title, u"No Name"_s) << "no name and no contact";
    EXPECT_EQ(row(0).detail, u"Note 1"_s);
    EXPECT_TRUE(row(0).subtitle.startsWith(u"Created "_s)) << row(0).subtitle.toStdString();
    // Writes the hour with the current locale's short format, so the expectation holds on a
    // machine with a 12-hour clock as well as on one with 24 hours.
    const auto hour = [](int h) { return QLocale().toString(QTime(h, 0), QLocale::ShortFormat); };
    EXPECT_TRUE(row(0).subtitle.contains(hour(9))) << "in the store's zone: " << row(0).subtitle.toStdString();

    // Another zone reads the same creation at its own hour.
    OlderRosterNotesController utc(manager, QTimeZone::utc());
    utc.showDay(today);
    ASSERT_TRUE(utc.hasNotes());
    // 9:00 at five hours behind UTC is 14:00 UTC. The zone given to the controller decides the
    // text, not the zone of the machine.
    EXPECT_TRUE(utc.noteRows()[0].value<OlderRosterRow>().subtitle.contains(hour(14)));

    // A day without an answer has no notes.
    notes.showDay(today.addDays(5));
    EXPECT_FALSE(notes.hasNotes());
    EXPECT_TRUE(notes.noteRows().isEmpty());
    // Moving to the day without notes signals too, so a view can drop the rows it was showing.
    EXPECT_EQ(changed.size(), 2);
}

/** The device as the list sees it: today by the kit's clock, alerts and screens kept from the test. */
class OlderRosterQuietDevice final : public OlderRosterEnvironment {
public:
    void presentAlert(Alert) override {}
    [[nodiscard]] QDate today() override { return kv::test::testToday(); }
    [[nodiscard]] Instant now() override { return Instant::now(); }
    void trackScreen(const QString &) override {}
};

TEST_F(OlderRosterDayPages, TheOfflineBannerWritesTheLastLoadAsMonthDayYearHourMinuteAndPeriod)
{
    ASSERT_NO_FATAL_FAILURE(loadToday());
    // The same instant is expected in the banner, so it is read from the manager instead of being
    // fixed in the test.
    const std::optional<Instant> loaded = manager->dataLoadDate();
    ASSERT_TRUE(loaded);
    OlderRosterListViewController::Dependencies deps;
    deps.manager = manager;
    deps.auth = auth;
    deps.environment = std::make_shared<OlderRosterQuietDevice>();
    deps.storeZone = QTimeZone("America/New_York");
    OlderRosterListViewController list(std::move(deps));
    // A machine with no locale of its own: Qt's default locale would write "31 Dec 2026 11:49:25".
    const QLocale locale;
    // The default locale is shared by the whole process. It is swapped around this one call and
    // put back before any assertion can leave the test.
    QLocale::setDefault(QLocale::c());
    const QString text = list.loadErrorText();
    QLocale::setDefault(locale);
    // Anchored at both ends, so extra text such as seconds fails the match. The groups are month,
    // day, two-digit year, hour, minute and period, in that order.
    const QRegularExpressionMatch match
        = QRegularExpression(u"^Last Updated (\\d{1,2})/(\\d{1,2})/(\\d{2}), (\\d{1,2}):(\\d{2})\\s(AM|PM)$"_s)
              .match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    // The device's hour: the moment the device last loaded, on its own clock.
    const QDateTime at
        = QDateTime::fromMSecsSinceEpoch(qint64(loaded->secondsSince1970 * 1000), QTimeZone::utc()).toLocalTime();
    EXPECT_EQ(match.captured(1).toInt(), at.date().month());
    EXPECT_EQ(match.captured(2).toInt(), at.date().day());
    EXPECT_EQ(match.captured(3).toInt(), at.date().year() % 100);
    // Turns the 12-hour reading into 24 hours. The remainder makes 12 into 0 first, so 12 AM gives
    // 0, 12 PM gives 12 and 3 PM gives 3 + 12 = 15.
    EXPECT_EQ(match.captured(4).toInt() % 12 + (match.captured(6) == u"PM"_s ? 12 : 0), at.time().hour());
    EXPECT_EQ(match.captured(5).toInt(), at.time().minute());
}

TEST_F(OlderRosterDayPages, TheDetailShowsTheShiftsEmployeeAndReachesThem)
{
    ASSERT_NO_FATAL_FAILURE(loadToday());
    // One of the day's employees with a phone among the store's contacts, and Ann Lee, who has none there.
    older::ShiftPtr reachable;
    // There is no early exit: `!reachable` is tested after each lookup and keeps the first match.
    // The owner id is trimmed before the lookup, as contacts are found by the bare id.
    for (const older::ShiftPtr &candidate : manager->rosterEmployeeShiftsForDate(today, std::nullopt, std::nullopt))
        if (const older::ContactPtr contact = manager->rosterContactForID(candidate->ownerId.trimmed());
            !reachable && contact && contact->phone)
            reachable = candidate;
    ASSERT_TRUE(reachable);
    const older::ShiftPtr ann = shift(u"7701"_s);
    ASSERT_TRUE(ann);
    // The expectations of a missing number below depend on this, so the test stops if the demo
    // store ever lists her as a contact.
    ASSERT_FALSE(manager->rosterContactForID(ann->ownerId.trimmed()));
    const auto asks = std::make_shared<OlderRosterContactAsks>();
    OlderRosterDetailController detail(manager, OlderRosterContacts({manager, auth, asks, nullptr}));
    QSignalSpy changed(&detail, &OlderRosterDetailController::detailChanged);
    EXPECT_FALSE(detail.detailShown());

    detail.show(*ann, today);
    ASSERT_TRUE(detail.detailShown());
    OlderRosterDetail shown = detail.detail();
    // With no contact behind the shift, the name has to come from the shift itself.
    EXPECT_EQ(shown.name, u"Ann Lee"_s);
    EXPECT_EQ(shown.hours, u"5.5 hours"_s);
    EXPECT_TRUE(shown.overtime.isEmpty());
    // The part name is looked up from the shift's own `partId` instead of being written out, and
    // it is expected at the end of the duration, after two spaces.
    const older::ClientShift *part
        = older::ClientShift::clientShiftForID(manager->rosterClientShiftsForDate(today), ann->partId);
    ASSERT_TRUE(part);
    EXPECT_TRUE(shown.duration.endsWith(u"  "_s + part->partName)) << shown.duration.toStdString();
    EXPECT_FALSE(shown.canCall) << "no contact, no number";
    EXPECT_FALSE(shown.canEmail);
    EXPECT_EQ(shown.phone, u"No Number"_s);
    // Whether messaging is offered depends on the signed-in account's permission. The test reads
    // that permission, so it holds for an account with or without it.
    const bool mayMessage = auth->hasEmployeePermission(KV_PERM::messageCoworkers);
    EXPECT_EQ(shown.showsMessage, mayMessage);

    // Shown straight over the previous employee, with no `clear` between, so nothing of the first
    // detail may remain: the call action must now be on.
    detail.show(*reachable, today);
    shown = detail.detail();
    const older::ContactPtr contact = manager->rosterContactForID(shown.employeeId);
    ASSERT_TRUE(contact);
    EXPECT_TRUE(shown.canCall);
    EXPECT_EQ(shown.phone, *contact->phone);
    detail.callEmployee(shown.employeeId);
    detail.textEmployee(shown.employeeId);
    // An empty id must be dropped. If it were passed on, the comparison below would find one
    // message too many.
    detail.messageEmployee(QString());
    detail.messageEmployee(shown.employeeId);
    QStringList expected{u"call "_s + *contact->phone, u"sms "_s + *contact->phone};
    // Without the permission the message must not be sent even when the action is called directly,
    // so hiding the button is not the only barrier.
    if (mayMessage)
        expected << u"message "_s + shown.employeeId;
    EXPECT_EQ(asks->asked, expected) << asks->asked.join(u", ").toStdString();

    // Past the week's 40 hours the rest shows as overtime.
    older::Shift longShift = *ann;
    // Changed on a copy, so the shift the manager remembers stays as loaded. The excess is 42.5 -
    // 40 = 2.5, while the 5.5 hours shown earlier left the overtime text empty.
    longShift.hours = 42.5F;
    detail.show(longShift, today);
    EXPECT_EQ(detail.detail().hours, u"42.5 hours"_s);
    EXPECT_EQ(detail.detail().overtime, u"2.5 overtime"_s);

    detail.clear();
    detail.clear();
    EXPECT_FALSE(detail.detailShown());
    // `show` signals each time, also when it replaces a detail. The second `clear` finds nothing
    // shown and stays silent, which makes 3 + 1 = 4.
    EXPECT_EQ(changed.size(), 4) << "three shown, one cleared";
}

// The day in the title is the locale's own arrangement of weekday, month and day, whatever the device's zone.
TEST(OlderRosterDayText, EachLocaleArrangesTheWeekdayMonthAndDay)
{
    // The two Pacific zones lie at opposite ends of the calendar, 14 hours ahead of UTC and 11
    // behind. Both must give Sunday, March 14, so a conversion through an instant that moved the
    // date would fail one of them. The German row checks that the order and the dots come from the
    // locale as well as the words.
    const struct {
        const char *zone;
        const char *locale;
        QDate day;
        const char *text;
    } cases[] = {
        {"America/Chicago", "en_US", QDate(2027, 1, 1), "Fri, Jan 1"},
        {"Europe/Berlin", "de_DE", QDate(2027, 1, 1), "Fr., 1. Jan."},
        {"Pacific/Kiritimati", "en_US", QDate(2027, 3, 14), "Sun, Mar 14"},
        {"Pacific/Pago_Pago", "en_US", QDate(2027, 3, 14), "Sun, Mar 14"},
    };
    for (const auto &c : cases) {
        // Lives for one pass of the loop, so each case is formatted under its own zone and locale
        // and the next one starts from a fresh device.
        ScopedDeviceEnvironment pinned(test::device(c.zone, c.locale));
        EXPECT_EQ(olderRosterDayText(c.day), QString::fromUtf8(c.text)) << c.locale << " in " << c.zone;
    }
    // An invalid date gives an empty title instead of a made-up day.
    EXPECT_TRUE(olderRosterDayText(QDate()).isEmpty());
}
} // namespace
} // namespace kv
