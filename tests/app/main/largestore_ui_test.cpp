// The real app offscreen against the large demo store, on a phone: the demo employee and the demo manager
// sign in and open every module of their side menus by taps, and each module shows the large store's data
// where it lists it (its people, messages, documents, approvals). The large store is the process's, so
// these tests run in an executable of their own.
#include "app/main/demoappscreentest.h"

#include "testserver/fixtures.h"
#include "uicore/reveal/sidemenumodel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QWheelEvent>

#include <map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** What shows a module's data of the large store: at least `atLeast` shown texts holding one of its marks. */
struct LargeStoreMarks {
    QStringList marks;
    int atLeast = 1;
};

class LargeStoreScreens : public test::DemoAppScreenTest {
protected:
    void SetUp() override { testserver::setDemoStoreSize(testserver::DemoStoreSize::large); }

    /** The large store's people beyond the small store's eight, as "First Last". */
    [[nodiscard]] static QStringList largeStorePeople()
    {
        QStringList names;
        for (const QJsonValue &person : testserver::fixtureArray(u"demo/employees.json"_s))
            if (person[u"id"_s].toInteger() > 1000)
                names.append(QString(person[u"firstname"_s].toString() + u' ' + person[u"lastname"_s].toString()));
        return names;
    }

    /** The side menu's modules, headers left out, in its order. */
    [[nodiscard]] std::vector<std::pair<int, QString>> menuModules() const
    {
        std::vector<std::pair<int, QString>> modules;
        SideMenuModel *model = graph->sideMenu()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (!model->data(index, SideMenuModel::IsHeaderRole).toBool())
                modules.emplace_back(model->data(index, SideMenuModel::ModuleIdRole).toInt(),
                    model->data(index, SideMenuModel::TitleRole).toString());
        }
        return modules;
    }

    /** The texts the user sees: of shown items that lie in the window. */
    [[nodiscard]] QStringList shownTexts() const
    {
        QStringList texts;
        const QRectF inWindow(0, 0, window->width(), window->height());
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            const QString text = item->property("text").toString();
            if (!text.isEmpty() && item->mapRectToScene(item->boundingRect()).intersects(inWindow))
                texts.append(text);
            const auto children = item->childItems();
            for (QQuickItem *child : children)
                visit(child);
        };
        visit(window->contentItem());
        return texts;
    }

    [[nodiscard]] bool showsMarks(const LargeStoreMarks &wanted, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                int found = 0;
                for (const QString &text : shownTexts())
                    found
                        += std::ranges::any_of(wanted.marks, [&](const QString &mark) { return text.contains(mark); });
                return found >= wanted.atLeast;
            },
            timeoutMs);
    }

    /**
     * Opens each module of the menu by a tap on its row and waits for its screen (a row that opens no screen of
     * its own, a link out of the app, keeps the module before it); where `data` names the module, its marks
     * must show.
     */
    void openEveryModule(const std::map<int, LargeStoreMarks> &data)
    {
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(menu);
        RevealContainer *container = menu->revealViewController();
        const auto modules = menuModules();
        ASSERT_FALSE(modules.empty());
        QSet<int> checked;
        for (const auto &[id, title] : modules) {
            SCOPED_TRACE(title.toStdString());
            ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
            const QString row = u"sideMenuRow_%1"_s.arg(id);
            ASSERT_TRUE(shows(row));
            tap(row);
            if (!QTest::qWaitFor([&] { return menu->selectedModuleId() == id; }, 10000))
                continue;
            ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
            ASSERT_TRUE(shows(u"moduleContent"_s));
            if (const auto wanted = data.find(id); wanted != data.end()) {
                EXPECT_TRUE(showsMarks(wanted->second))
                    << "the large store's data: " << shownTexts().join(u" | "_s).left(600).toStdString();
                checked.insert(id);
            }
        }
        for (const auto &[id, marks] : data)
            EXPECT_TRUE(checked.contains(id)) << "module " << id << " was not in the menu";
    }
};

constexpr int contactsModule = 4;
constexpr int libraryModule = 8;
constexpr int messagesModule = 9;
constexpr int staffModule = 16;
constexpr int rosterModule = 24;
constexpr int approvalsModule = 44;

const QStringList largeMessageSubjects{u"Shift cover ("_s, u"Delivery ("_s, u"Break room ("_s, u"Training ("_s,
    u"Inventory count ("_s, u"Parking ("_s, u"Holiday hours ("_s, u"Lost and found ("_s};

TEST_P(LargeStoreScreens, TheEmployeeOpensEveryModule)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"largestore-employee"_s, false));
    ASSERT_TRUE(signIn());
    const QStringList people = largeStorePeople();
    ASSERT_EQ(people.size(), 392);
    ASSERT_NO_FATAL_FAILURE(openEveryModule({
        {staffModule, {people, 5}},
        {contactsModule, {people, 5}},
        {messagesModule, {largeMessageSubjects, 3}},
        {libraryModule, {{u"Binder "_s}, 1}},
    }));
}

TEST_P(LargeStoreScreens, TheManagerOpensEveryModule)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"largestore-manager"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const QStringList people = largeStorePeople();
    ASSERT_NO_FATAL_FAILURE(openEveryModule({
        {rosterModule, {people, 5}},
        {approvalsModule, {people, 3}},
        {messagesModule, {largeMessageSubjects, 3}},
        {libraryModule, {{u"Binder "_s}, 1}},
    }));
}

/** The rows whose object names start with `prefix` under `root`; with `inside`, only those shown within it. */
int rowsUnder(QQuickItem *root, const QString &prefix, const QQuickItem *inside = nullptr)
{
    int rows = 0;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (item->objectName().startsWith(prefix))
            rows += !inside
                || (item->isVisible()
                    && item->mapRectToScene(item->boundingRect())
                           .intersects(inside->mapRectToScene(inside->boundingRect())));
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            visit(child);
    };
    visit(root);
    return rows;
}

// The documents and contacts run to a thousand and hundreds: a list that made them all at once held the
// screen (and every tap) for most of a second after the answer came. Each list makes the rows in sight, and
// the wheel still takes it to its end.
TEST_P(LargeStoreScreens, TheLongListsMakeOnlyTheRowsInSight)
{
    struct LongList {
        int module;
        QString list;
        QString rowPrefix;
        int storeRows;
    };
    const std::vector<LongList> lists{{libraryModule, u"libraryList"_s, u"libraryDocument_"_s, 1000},
        {contactsModule, u"contactsList"_s, u"contactRow_"_s, 300}};
    ASSERT_NO_FATAL_FAILURE(startApp(u"largestore-longlists"_s, false));
    ASSERT_TRUE(signIn());
    for (const LongList &wanted : lists) {
        SCOPED_TRACE(wanted.list.toStdString());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(wanted.module));
        QQuickItem *list = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                list = item(wanted.list);
                return list && rowsUnder(list, wanted.rowPrefix, list) > 5;
            },
            30000));
        EXPECT_LT(rowsUnder(list, wanted.rowPrefix), wanted.storeRows / 4)
            << "rows made of the " << wanted.storeRows << " the store has";

        const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        quint64 stamp = 5000;
        const auto end = [&] { return list->property("contentHeight").toReal() - list->height(); };
        // Turned until the list rests at its end, as long as that takes.
        QElapsedTimer turning;
        turning.start();
        while (list->property("contentY").toReal() < end() - 1 && turning.elapsed() < 60000) {
            QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -1200), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(stamp += 300);
            QCoreApplication::sendEvent(window, &wheel);
            QTest::qWait(20);
        }
        EXPECT_GE(list->property("contentY").toReal(), end() - 1) << "the wheel reaches the list's end";
        EXPECT_GT(rowsUnder(list, wanted.rowPrefix, list), 5) << "the list's end shows its rows";
        EXPECT_LT(rowsUnder(list, wanted.rowPrefix), wanted.storeRows / 4) << "rows made once at the end";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LargeStoreScreens, testing::Values(test::phoneLayout), test::screenLayoutName);

} // namespace
} // namespace kv
