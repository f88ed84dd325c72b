// Drives the real app offscreen against the demo store: the demo employee opens Staff from the side menu,
// finds his coworkers in sections by letter, narrows them with a two-word search, opens one and calls,
// texts and e-mails her through the desktop's handlers, and writes her a message behind the terms of use.
// In a store too large for one screen, a letter of the index brings its own section to the top, and a
// reload leaves the open person readable.

#include "app/main/demoappscreentest.h"
#include "app/modules/myschedule/road/daydetailsurlrecorder.h"

#include "contacts/staffviewcontroller.h"
#include "messages/messagingcomposeviewcontroller.h"

#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/olderroad.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

constexpr int staffModule = 16;
const QString staffBookPath = u"/kv/rest/contacts/getAllContactsBySchedule/"_s;

class StaffScreen : public test::DemoAppScreenTest {
protected:
    [[nodiscard]] StaffViewController *staff() const
    {
        QQuickItem *screen = item(u"staffModuleScreen"_s);
        return screen ? screen->property("controller").value<StaffViewController *>() : nullptr;
    }

    void snap(const QString &name)
    {
        QTest::qWait(500);
        picture(u"contacts"_s, u"staff-"_s + name);
    }

    /** The demo's contact book with coworkers added under letters it lacks, two each: longer than a screen. */
    void serveLargeStaffBook()
    {
        server.addRoute(
            testserver::Method::Get, staffBookPath,
            [host = &server](const testserver::Request &request) {
                if (auto refused = testserver::unlessHeader(request, "Content-type", "text/xml"))
                    return *refused;
                if (auto refused = testserver::unlessUsersPod(testserver::AuthDirectory::ensure(*host), request))
                    return *refused;
                QByteArray book = testserver::demoContactsXml(*host).value_or(QByteArray());
                QByteArray added;
                int id = 9601;
                for (const char *first : {"Bea", "Bruno", "Cleo", "Cyrus", "Dana", "Dario", "Fay", "Felix", "Gus",
                         "Greta", "Hana", "Hugo", "Ida", "Igor", "Kai", "Kira", "Nadia", "Nils", "Olga", "Omar", "Rhea",
                         "Rolf", "Uma", "Ugo", "Vera", "Viktor", "Wes", "Wanda"})
                    added += "<contact id=\"" + QByteArray::number(id++) + "\" firstName=\"" + first
                        + "\" lastName=\"Extra\" sharedRole=\"true\" active=\"true\" phone=\"(207)555-0199\"/>";
                book.replace(QByteArrayView("</envelope>"), QByteArray(added + "</envelope>"));
                return testserver::Response::xml(book);
            },
            testserver::TestServer::Access::Protected);
    }

    /** How far below the list's top edge an item of the list is drawn. */
    [[nodiscard]] qreal belowListTop(const QString &objectName) const
    {
        QQuickItem *row = item(objectName);
        QQuickItem *list = item(u"staffList"_s);
        return row && list ? row->mapToItem(list, QPointF(0, 0)).y() : -1000;
    }

    /** Whether the app's analytics log holds `text`, once it has been written out. */
    [[nodiscard]] static bool analyticsLogShows(const QByteArray &text)
    {
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        return QTest::qWaitFor(
            [&] {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains(text);
            },
            10000);
    }

    [[nodiscard]] QStringList shownPeople() const
    {
        QStringList ids;
        for (const StaffRow &row : staff()->listRows().items())
            if (!row.isHeader)
                ids << row.contactId;
        return ids;
    }
};

TEST_P(StaffScreen, SectionsSearchDetailAndItsActions)
{
    test::DayDetailsUrlRecorder desktop({u"tel"_s, u"sms"_s, u"mailto"_s});
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff"_s, false));
    UserDefaults::standard().remove(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(shows(u"staffModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    const QAbstractItemModelTester tester(staff()->rowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(staff()->moduleTitle(), u"Staff"_s);
    EXPECT_EQ(staff()->sectionIndex(), QStringList({u"A"_s, u"E"_s, u"J"_s, u"L"_s, u"M"_s, u"P"_s, u"S"_s, u"T"_s}));
    ASSERT_TRUE(shows(u"staffSection_A"_s));
    ASSERT_TRUE(shows(u"staffRow_505"_s));
    EXPECT_FALSE(staff()->showsProblemLoading());
    snap(u"list"_s);

    // Two words: a name and a schedule, case and accents aside.
    QQuickItem *search = test::findItem(item(u"staffSearch"_s), u"searchBarField"_s);
    ASSERT_TRUE(search);
    search->forceActiveFocus();
    for (const char c : {'C', 'A', 'F', 'E'})
        QTest::keyClick(window, c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"505"_s, u"507"_s}); }, 5000));
    EXPECT_TRUE(staff()->inSearch());
    staff()->setSearchText(u"cafe LENA"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownPeople() == QStringList({u"507"_s}); }, 5000));
    staff()->setSearchText(u"lena  hoffmann"_s);
    EXPECT_TRUE(shownPeople().isEmpty()) << "two spaces match nobody";
    staff()->setSearchText(u"lena hoffmann"_s);
    ASSERT_TRUE(shows(u"staffRow_507"_s));
    snap(u"search"_s);

    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
    ASSERT_TRUE(shows(u"staffDetailName"_s));
    EXPECT_EQ(staff()->detailName(), u"Lena Hoffmann"_s);
    EXPECT_TRUE(staff()->canMessage());
    ASSERT_TRUE(shows(u"staffAction 3"_s));
    snap(u"detail"_s);

    // Call and text hand over the number's digits only; e-mail the address.
    tap(u"staffAction 0"_s);
    tap(u"staffAction 1"_s);
    tap(u"staffAction 2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.opened().size() == 3; }, 5000));
    EXPECT_EQ(desktop.opened().at(0).toString(), u"tel:(207)555-0134"_s);
    EXPECT_EQ(desktop.opened().at(1).toString(), u"sms:(207)555-0134"_s);
    EXPECT_EQ(desktop.opened().at(2).toString(), u"mailto:lena.hoffmann@demo.example"_s);

    // The first message: the terms, then the compose screen with her as the only recipient.
    tap(u"staffAction 3"_s);
    ASSERT_TRUE(shows(u"termsAcceptButton"_s));
    snap(u"terms"_s);
    tap(u"termsAcceptButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose() != nullptr; }, 5000));
    EXPECT_EQ(staff()->compose()->recipients(), QStringList({u"507"_s}));
    EXPECT_TRUE(
        UserDefaults::standard().value(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag)).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose()->recipientsText().contains(u"Lena"_s); }, 5000));
    snap(u"compose"_s);
    staff()->compose()->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->compose() == nullptr; }, 5000));
}

TEST_P(StaffScreen, TheIndexBringsItsSectionToTheTopAndAReloadKeepsThePersonReadable)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"staff-index"_s, false));
    serveLargeStaffBook();
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    ASSERT_TRUE(shows(u"staffModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff() && staff()->loaded(); }, 30000));
    ASSERT_EQ(staff()->sectionIndex().size(), 22);
    EXPECT_TRUE(analyticsLogShows(R"("item_category":"Contacts Screen")")) << "the list's screen view";

    // Down to a section in the middle, then back up to one near the start: each time that section's
    // header, not its neighbour's, meets the top edge.
    for (const QString &letter : {u"M"_s, u"C"_s, u"L"_s}) {
        SCOPED_TRACE(letter.toStdString());
        ASSERT_TRUE(shows(u"staffIndex_"_s + letter));
        tap(u"staffIndex_"_s + letter);
        EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(belowListTop(u"staffSection_"_s + letter)) < 1; }, 5000))
            << "the header lies " << belowListTop(u"staffSection_"_s + letter) << " below the top";
    }
    snap(u"index-L"_s);

    tap(u"staffRow_507"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return staff()->detailOpen(); }, 5000));
    ASSERT_TRUE(shows(u"staffDetailName"_s));
    const QString phone = staff()->phoneText();
    const QString email = staff()->emailText();
    ASSERT_FALSE(phone.isEmpty());

    // The reload replaces the contact book the person was read from.
    const int loads = requestsTo(staffBookPath);
    staff()->reload();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(staffBookPath) > loads && !staff()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(staff()->detailOpen());
    EXPECT_EQ(staff()->detailName(), u"Lena Hoffmann"_s);
    EXPECT_EQ(staff()->phoneText(), phone);
    EXPECT_EQ(staff()->emailText(), email);
    EXPECT_EQ(item(u"staffDetailName"_s)->property("text").toString(), u"Lena Hoffmann"_s);
    EXPECT_TRUE(staff()->canCall());
    snap(u"detail-after-reload"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, StaffScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
