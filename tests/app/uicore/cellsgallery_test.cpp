// The shared rows and headers laid out offscreen as a list would stack them, phone and tablet: their
// heights on screen, a contact button pressed through the row, the selected background kept or
// replaced, and pictures in the build folder's screenshots/uicore/ (cells-*.png).
#include "uicore/cells/icontextcellmodel.h"
#include "uicore/cells/kvcommentcellmodel.h"
#include "uicore/cells/kvnocommentscellmodel.h"
#include "uicore/cells/kvtableviewcell.h"
#include "uicore/cells/kvtasklistcontrolaccessoryview.h"
#include "uicore/cells/labeltextdetailcellmodel.h"
#include "uicore/cells/nodatacellmodel.h"
#include "uicore/cells/popovermenucontroller.h"
#include "uicore/cells/problemloadingpagecellmodel.h"
#include "uicore/cells/sharedcells.h"

#include "shell/contacts/contactactionsservice.h"

#include "../shell/nocontactmessaging.h"

#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/util/defaultsstore.h"
#include "support/testenv.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/image.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** Hands nothing to the desktop; records what the app would open. */
class GalleryUrlOpener final : public URLOpenerProtocol {
public:
    // Accepts just the schemes behind the three contact buttons pressed below: text message, call
    // and mail.
    [[nodiscard]] bool canOpenURL(const QUrl &url) const override
    {
        return url.scheme() == u"tel"_s || url.scheme() == u"sms"_s || url.scheme() == u"mailto"_s;
    }
    // Keeps the address in its encoded form, in the order of the calls, so a test can compare the
    // whole list at once. The options are dropped.
    void open(const QUrl &url, const QVariantMap &) override { opened.append(url.toString(QUrl::FullyEncoded)); }

    QStringList opened;
};

// The screen a test runs on. `size` is the window's size and `isPad` chooses the column width and
// the expected row heights. `name` goes into the test's name, the settings folder and the picture
// files, so it must differ between devices or one would overwrite the other's pictures.
struct GalleryDevice {
    const char *name;
    QSize size;
    bool isPad;
};

/** Every shared row, filled as the task-list, contact and comment screens fill them. */
class CellsGallery : public testing::TestWithParam<GalleryDevice> {
protected:
    // Fills the models and publishes them to QML before a test loads its scene. A fixture is built
    // anew for each test, so a hint hidden or a colour changed in one test does not reach the
    // next.
    CellsGallery()
    {
        // Lets the engine find the QML modules that the scenes import inside the program's
        // resources.
        engine.addImportPath(u"qrc:/qt/qml"_s);
        const QUrl chevron = Image::url(Image::Symbol::chevronForward);
        regular.configureCell(Image::named(u"ios7-nav-Checklist"_s), u"Opening checklist"_s,
            u"Due 9:00 AM · 12 of 18 done"_s, u"Front End"_s, chevron);
        // The middle text is left out here, and the last one holds `<`, `>` and `&`, characters
        // that rich text would treat as markup.
        small.configureCell(Image::named(u"ios7-nav-ToDo"_s), u"Restock the cooler"_s, std::nullopt,
            u"Assigned by <Dana & Co>"_s, chevron);
        // No chevron is passed, and the last text is long enough to put the large row's wrapping
        // to use.
        large.configureCell(Image::named(u"ios7-nav-events"_s), u"Spring inventory count"_s,
            u"Thursday, March 12 · 6:00 AM to 2:00 PM"_s,
            u"Bring your badge; the count starts at the loading dock and ends in aisle 14."_s);
        mail.configureCell(u"Email"_s, u"ann.ng@example.com"_s);
        mobile.configureCell(u"Mobile"_s, u"(555) 010-2200"_s);
        phone.configureCell(u"Home"_s, u"(555) 010-7788"_s);
        plain.configureCell(u"Position"_s, u"Shift Lead"_s);
        // Without a picture name the row falls back to its default tile, which
        // EmptyProblemAndCommentRows examines; the blue one below names a picture.
        noData.configureImage(std::nullopt, u"No follow-ups yet"_s, u"New follow-ups show up here"_s);
        noDataBlue.configureImage(u"ios7-nav-request"_s, u"No requests"_s, u"Pull down to look again"_s);
        // `problem` gets no date, so the dated and the undated form can stand in the same scene.
        problemDated.setLastUpdatedDate(Instant::fromSecondsSince1970(1741340700));

        // The scenes refer to the models by these names. The context stores plain pointers and
        // takes no ownership, so the models must live as long as the scene reads them.
        QQmlContext *context = engine.rootContext();
        context->setContextProperty(u"regularCell"_s, &regular);
        context->setContextProperty(u"smallCell"_s, &small);
        context->setContextProperty(u"largeCell"_s, &large);
        context->setContextProperty(u"mailCell"_s, &mail);
        context->setContextProperty(u"mobileCell"_s, &mobile);
        context->setContextProperty(u"phoneCell"_s, &phone);
        context->setContextProperty(u"plainCell"_s, &plain);
        context->setContextProperty(u"noDataCell"_s, &noData);
        context->setContextProperty(u"noDataBlueCell"_s, &noDataBlue);
        context->setContextProperty(u"problemCell"_s, &problem);
        context->setContextProperty(u"problemDatedCell"_s, &problemDated);
        context->setContextProperty(u"noCommentsCell"_s, &noComments);
        // A plain value, not an object: the rows read it once the scene loads, and it stays the
        // same for the whole test.
        context->setContextProperty(u"deviceIsPad"_s, GetParam().isPad);
    }

    /** A list's column: full width on a phone, the master column's width on a tablet. */
    [[nodiscard]] QByteArray column(const QByteArray &rows) const
    {
        // On the 1024 wide tablet the column is 420 wide and starts at (1024 - 420) / 2 = 302. On
        // the phone it takes the full 390 and starts at 0.
        const QByteArray width = GetParam().isPad ? "420" : "parent.width";
        // Returns the body of the scene's root item, with `rows` pasted in unchanged. The extra 32
        // in the content height is the 16 above the column plus as much below it.
        return "color: '#F6F6F6'\nFlickable { anchors.fill: parent; contentHeight: list.height + 32\n"
               "Column { id: list; y: 16; x: (parent.width - width) / 2; width: "
            + width + "\n" + rows + "\n}\n}";
    }

    // Saves the window as, for example, cells-rows-phone.png. It returns void because the ASSERT
    // macros need that; a failed ASSERT leaves only this method, and the calling test goes on with
    // its next line.
    void shoot(QQuickWindow *window, const QString &name)
    {
        QTest::qWait(300); // layout and pictures settle
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull());
        // Without KV_BINARY_DIR in the environment the pictures go below the current folder.
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
        // mkpath also succeeds when the folder is already there, so it does not matter which test
        // comes first.
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(
            picture.save(QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png"_s)));
    }

    // The rows reach the app's contact actions, which open addresses through the app's URL opener.
    GalleryUrlOpener opener;
    // The store gets a file in a temporary folder named after the device, so the test does not
    // work on the user's own settings. GetParam() can be used here because the parameter is set
    // before the fixture is constructed.
    DefaultsStore defaults{
        test::makeTempDir(u"cells-gallery-"_s + QString::fromLatin1(GetParam().name)) + u"/defaults.ini"_s};
    // Built from `opener` and `defaults`, which therefore have to be declared above it: members
    // are initialised in the order of declaration. What the service opens arrives in
    // `opener.opened`.
    std::shared_ptr<ContactActionsService> contactService
        = std::make_shared<ContactActionsService>(opener, std::make_shared<test::NoContactMessaging>(), defaults);
    IconTextCellModel regular{IconTextCellModel::Style::Regular};
    IconTextCellModel small{IconTextCellModel::Style::Small};
    IconTextCellModel large{IconTextCellModel::Style::LargeDetail};
    // The same service seen as the interface the rows take. It must come before the four contact
    // rows, whose initialisers use it.
    std::shared_ptr<ContactActions> actions = contactService;
    LabelTextDetailCellModel mail{LabelTextDetailCellModel::Layout::Mail, actions};
    LabelTextDetailCellModel mobile{LabelTextDetailCellModel::Layout::Mobile, actions};
    LabelTextDetailCellModel phone{LabelTextDetailCellModel::Layout::Phone, actions};
    LabelTextDetailCellModel plain{LabelTextDetailCellModel::Layout::Plain, actions};
    NoDataCellModel noData{NoDataCellModel::Layout::Plain};
    NoDataCellModel noDataBlue{NoDataCellModel::Layout::BlueIcon};
    ProblemLoadingPageCellModel problem;
    ProblemLoadingPageCellModel problemDated;
    KVNoCommentsCellModel noComments;
    // Declared last so that it is destroyed first, while the models its context points to are
    // still alive.
    QQmlEngine engine;
};

TEST_P(CellsGallery, IconAndContactRows)
{
    // The module argument carries a line break and a second import, which gives the scene both
    // modules. The object names are the handles by which the checks below find the rows.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, column(R"(
        TextSectionHeader2View { width: parent.width; isPad: deviceIsPad; text: "Today's lists" }
        BlackWhiteIconTextCell { objectName: "regularRow"; width: parent.width; model: regularCell; isPad: deviceIsPad }
        BlackWhiteSmallIconTextCell { objectName: "smallRow"; width: parent.width; model: smallCell; isPad: deviceIsPad }
        BlackWhiteLargeDetailIconTextCell { objectName: "largeRow"; width: parent.width; model: largeCell; isPad: deviceIsPad }
        TextSectionHeader2View { objectName: "contactHeader"; width: parent.width; isPad: deviceIsPad; text: "Ann Ng" }
        LabelTextDetailCell { objectName: "mailRow"; width: parent.width; model: mailCell }
        LabelTextDetailCell { objectName: "mobileRow"; width: parent.width; model: mobileCell }
        LabelTextDetailCell { objectName: "phoneRow"; width: parent.width; model: phoneCell }
        LabelTextDetailCell { width: parent.width; model: plainCell }
    )"));
    // Stops here when the scene did not load; the searches below need a window.
    ASSERT_TRUE(window);
    // Each object name is paired with the cell whose table height it must have. The height the QML
    // row takes on screen and the one SharedCells::height gives for the device are kept apart, so
    // this is where a change to only one of them shows.
    for (const auto &[name, nib] : {std::pair{u"regularRow"_s, SharedCells::Nib::BlackWhiteIconTextCell},
             std::pair{u"largeRow"_s, SharedCells::Nib::BlackWhiteLargeDetailIconTextCell},
             std::pair{u"mailRow"_s, SharedCells::Nib::LabelTextMailDetailCell},
             std::pair{u"contactHeader"_s, SharedCells::Nib::TextSectionHeader2View}}) {
        auto *row = test::findItem(window.get(), name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        EXPECT_EQ(row->height(),
            SharedCells::height(nib, GetParam().isPad ? UserInterfaceIdiom::pad : UserInterfaceIdiom::phone))
            << name.toStdString();
    }

    // The message button of the mobile row texts the number; the mail row writes to the address; the
    // phone row calls.
    auto *mobileRow = test::findItem(window.get(), u"mobileRow"_s);
    auto *mailRow = test::findItem(window.get(), u"mailRow"_s);
    // The buttons are named after the number of their enum value, so a renumbered enum changes the
    // names looked for here as well.
    const auto buttonName = [](LabelTextDetailCellModel::ContactButton button) -> QString {
        return u"contactButton_"_s + QString::number(static_cast<int>(button));
    };
    // The search starts inside the row, not at the window, because the contact rows share one
    // naming scheme for their buttons.
    test::tap(window.get(), test::findItem(mobileRow, buttonName(LabelTextDetailCellModel::ContactButton::Sms)));
    test::tap(window.get(), test::findItem(mailRow, buttonName(LabelTextDetailCellModel::ContactButton::Mail)));
    test::tap(window.get(),
        test::findItem(
            test::findItem(window.get(), u"phoneRow"_s), buttonName(LabelTextDetailCellModel::ContactButton::Phone)));
    // Comparing the whole list checks the order and that each tap opened one address. The space in
    // "(555) 010-2200" is gone from the address, while the brackets and the hyphen stay.
    EXPECT_EQ(
        opener.opened, (QStringList{u"sms:(555)010-2200"_s, u"mailto:ann.ng@example.com"_s, u"tel:(555)010-7788"_s}));

    // The small row brought the selection colour when it loaded; asking again for it keeps that view.
    auto *smallRow = test::findItem(window.get(), u"smallRow"_s);
    // The pointer is kept so that the checks below can tell the same view from a new one of the
    // same colour.
    auto *background = smallRow->property("selectedBackgroundView").value<QQuickItem *>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->property("color").value<QColor>(), Color::selectedRowColor());
    // The view exists from the start but shows only while the row is selected.
    EXPECT_FALSE(background->isVisible());
    // Asking for the colour already in place must not build a second view, hence the comparison of
    // pointers and not of colours.
    KVTableViewCell::tableViewCellSetSelectedBackgroundColor(smallRow, Color::selectedRowColor());
    EXPECT_EQ(smallRow->property("selectedBackgroundView").value<QQuickItem *>(), background);
    // Selecting through the property shows the background at once, without a wait. The row stays
    // selected so that the picture includes the highlight.
    smallRow->setProperty("selected", true);
    EXPECT_TRUE(background->isVisible());
    shoot(window.get(), u"cells-rows"_s);

    // A different colour does bring a new view. From here on the old pointer is only compared, not
    // followed, since the row no longer uses that view.
    KVTableViewCell::tableViewCellSetSelectedBackgroundColor(smallRow, Color::brandColor());
    auto *replaced = smallRow->property("selectedBackgroundView").value<QQuickItem *>();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, background);
    EXPECT_EQ(replaced->property("color").value<QColor>(), Color::brandColor());
    // The window is closed while the models its bindings read still exist.
    test::closeWindow(window);
}

TEST_P(CellsGallery, EmptyProblemAndCommentRows)
{
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, column(R"(
        DateSectionHeaderView {
            width: parent.width; isPad: deviceIsPad; activeTime: "Active 6:00 AM – 2:00 PM"
            styledTitle: SharedCells.styled("Thursday, March 12 <draft>", Theme.font(Theme.body1, "semibold"),
                                            Theme.darkTextColor)
        }
        NoDataCell { objectName: "noDataRow"; width: parent.width; model: noDataCell; isPad: deviceIsPad }
        NoDataCell { width: parent.width; model: noDataBlueCell; isPad: deviceIsPad }
        ProblemLoadingPageCell { width: parent.width; model: problemCell; isPad: deviceIsPad }
        ProblemLoadingPageCollectionReusableView { width: parent.width; model: problemDatedCell; isPad: deviceIsPad }
        Item { width: 1; height: 16 }
        KVCommentsSectionHeaderView { width: parent.width; isPad: deviceIsPad; title: "Comments" }
        KVNoCommentsTableViewCell { objectName: "noCommentsRow"; width: parent.width; model: noCommentsCell }
        KVCreateCommentTableViewCell {
            width: parent.width; isPad: deviceIsPad; placeholderText: "Add a comment"
            text: "Cooler checked at 9:10, door seal loose."
        }
    )"));
    ASSERT_TRUE(window);
    auto *title = test::findItem(window.get(), u"dateTitleLabel"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->property("text").toString().contains(u"&lt;draft&gt;"_s)) << "a server title is escaped";
    // A list that names no picture shows the plain blue tile, with nothing drawn on it.
    auto *noDataRow = test::findItem(window.get(), u"noDataRow"_s);
    ASSERT_NE(noDataRow, nullptr);
    auto *tile = test::findItem(noDataRow, u"noDataPicture"_s);
    ASSERT_NE(tile, nullptr);
    // The colour is read from the item's property, so this check does not depend on how the tile
    // is rendered.
    EXPECT_EQ(tile->property("color").value<QColor>(), QColor(u"#0099CC"_s));
    // Children may exist as long as they are hidden; a tile with no children passes as well.
    for (const QQuickItem *drawn : tile->childItems())
        EXPECT_FALSE(drawn->isVisible()) << "the default picture carries no icon of its own";
    auto *hint = test::findItem(window.get(), u"noCommentsHint"_s);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // The test speaks to the model only, and the row has to follow. Hiding may take a moment, so
    // the wait ends as soon as the hint is gone and fails after ten seconds.
    noComments.shouldHideHint(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->isVisible(); }, 10000));
    // Brings the hint back, which checks the other direction and puts the hint into the picture.
    noComments.shouldHideHint(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }, 10000));
    shoot(window.get(), u"cells-empty-and-comments"_s);
    test::closeWindow(window);
}

// A comment row names its writer (the nick name first), its text and its time over a hairline; the row of
// a list without comments names "NoneListed" in the very light grey, with nothing else.
TEST_P(CellsGallery, CommentRowsNameTheWriterOrNoneListed)
{
    // This lookup answers "NoName" for each id, so a row that skipped the nick name and the owner
    // name would give itself away. Both models are declared before the window and so outlive it.
    KVCommentCellModel written([](std::int64_t) { return u"NoName"_s; });
    written.configureCellWithComment(
        CellComment{u"Dee"_s, u"Dana Moss"_s, 7, u"Shelf done, cooler door seal loose."_s, u"Mar 2, 9:15 AM"_s});
    KVCommentCellModel none([](std::int64_t) { return u"NoName"_s; });
    none.configureCellWithComment(std::nullopt);
    // The names are added to those from the constructor, and before the scene loads, because its
    // bindings look them up then.
    engine.rootContext()->setContextProperty(u"writtenComment"_s, &written);
    engine.rootContext()->setContextProperty(u"noComment"_s, &none);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, column(R"(
        KVCommentsSectionHeaderView { width: parent.width; isPad: deviceIsPad; title: "Comments" }
        KVCommentTableViewCell { objectName: "writtenRow"; width: parent.width; model: writtenComment; isPad: deviceIsPad }
        KVCommentTableViewCell { objectName: "emptyRow"; width: parent.width; model: noComment; isPad: deviceIsPad }
    )"));
    ASSERT_TRUE(window);
    QQuickItem *writtenRow = test::findItem(window.get(), u"writtenRow"_s);
    QQuickItem *emptyRow = test::findItem(window.get(), u"emptyRow"_s);
    ASSERT_TRUE(writtenRow && emptyRow);
    // Gives the text a user would see: a label that is missing, hidden or blank yields an empty
    // string. The checks on the empty row's body and date accept all three.
    const auto text = [](QQuickItem *row, const QString &label) {
        QQuickItem *item = test::findItem(row, label);
        return item && item->isVisible() ? item->property("text").toString() : QString();
    };
    EXPECT_EQ(text(writtenRow, u"commenterNameLabel"_s), u"Dee"_s);
    EXPECT_EQ(text(writtenRow, u"commentBodyLabel"_s), u"Shelf done, cooler door seal loose."_s);
    EXPECT_EQ(text(writtenRow, u"commentDateLabel"_s), u"Mar 2, 9:15 AM"_s);
    EXPECT_EQ(text(emptyRow, u"commenterNameLabel"_s), u"NoneListed"_s);
    // The grey chosen by the model has to reach the label on screen, so the label's own colour is
    // compared with the theme's.
    EXPECT_EQ(test::findItem(emptyRow, u"commenterNameLabel"_s)->property("color").value<QColor>(),
        Color::veryLightTextColor());
    EXPECT_EQ(text(emptyRow, u"commentBodyLabel"_s), QString());
    EXPECT_EQ(text(emptyRow, u"commentDateLabel"_s), QString());
    // The expected height is worked out from this window's pixel ratio, not written as a fixed
    // number, so the check follows the display's scale.
    EXPECT_EQ(test::findItem(writtenRow, u"commentSeparator"_s)->height(),
        SharedCells::separatorSizeForDisplay(window->effectiveDevicePixelRatio()));
    // A row's height follows its content: one with a body and a date must be taller than one with
    // only "NoneListed".
    EXPECT_GT(writtenRow->height(), emptyRow->height()) << "the text adds its lines";
    shoot(window.get(), u"cells-comments"_s);
    test::closeWindow(window);
}

// The task-list accessory bar: previous and next at the leading edge 14 points apart, Clear and Done at the
// trailing edge (14 apart only when both show), each button telling its tag, a switched-off one nothing.
TEST_P(CellsGallery, TheAccessoryBarLaysOutItsButtonsAndReportsTheirTags)
{
    using Button = KVTaskListControlAccessoryView::Button;
    // Three bars cover the layouts: both extra buttons, Done alone, and neither. They are declared
    // before the window, so they are still there when it goes.
    KVTaskListControlAccessoryView full;
    full.setHasClearButton(true);
    full.setHasDoneButton(true);
    // Switched off before the scene loads; the taps below rely on this button being disabled at
    // first.
    full.setPrevButtonEnabled(false);
    full.setNextButtonEnabled(true);
    KVTaskListControlAccessoryView doneOnly;
    doneOnly.setHasDoneButton(true);
    KVTaskListControlAccessoryView bare;
    engine.rootContext()->setContextProperty(u"fullAccessory"_s, &full);
    engine.rootContext()->setContextProperty(u"doneAccessory"_s, &doneOnly);
    engine.rootContext()->setContextProperty(u"bareAccessory"_s, &bare);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, column(R"(
        TaskListAccessoryBar { objectName: "fullBar"; width: parent.width; accessory: fullAccessory }
        Item { width: 1; height: 16 }
        TaskListAccessoryBar { objectName: "doneBar"; width: parent.width; accessory: doneAccessory }
        Item { width: 1; height: 16 }
        TaskListAccessoryBar { objectName: "bareBar"; width: parent.width; accessory: bareAccessory }
    )"));
    ASSERT_TRUE(window);
    QQuickItem *fullBar = test::findItem(window.get(), u"fullBar"_s);
    QQuickItem *doneBar = test::findItem(window.get(), u"doneBar"_s);
    QQuickItem *bareBar = test::findItem(window.get(), u"bareBar"_s);
    ASSERT_TRUE(fullBar && doneBar && bareBar);
    EXPECT_EQ(fullBar->height(), 45);
    // Returns null when the bar has no such button, which the checks on the two smaller bars use.
    const auto button = [](QQuickItem *bar, const QString &name) { return test::findItem(bar, name); };
    // A button's own x is relative to its parent, so positions are mapped to the full bar before
    // they are compared. The helper is meant for that bar's items only; the Done-only bar maps its
    // button itself.
    const auto left = [&](QQuickItem *item) { return item->mapToItem(fullBar, QPointF()).x(); };
    QQuickItem *previous = button(fullBar, u"accessoryPreviousButton"_s);
    QQuickItem *next = button(fullBar, u"accessoryNextButton"_s);
    QQuickItem *clear = button(fullBar, u"accessoryClearButton"_s);
    QQuickItem *done = button(fullBar, u"accessoryDoneButton"_s);
    ASSERT_TRUE(previous && next && clear && done);
    EXPECT_LT(left(previous), 8);
    // Measures from the right edge of one button to the left edge of the next. If Previous started
    // at 4 and were 30 wide, Next would have to start at 4 + 30 + 14 = 48.
    EXPECT_DOUBLE_EQ(left(next) - (left(previous) + previous->width()), 14);
    EXPECT_DOUBLE_EQ(left(done) - (left(clear) + clear->width()), 14);
    EXPECT_GT(left(done) + done->width(), fullBar->width() - 8) << "Done at the trailing edge";
    // The gap between the pairs has to be more than the fixed 14, or the flexible space has not
    // stretched.
    EXPECT_GT(left(clear), left(next) + next->width() + 14) << "a flexible space between the two pairs";
    EXPECT_EQ(clear->property("text").toString(), u"Clear"_s);
    // The arrows draw no word: a screen reader says what they do.
    EXPECT_EQ(test::readAsScreenReader(previous).name, u"Previous"_s);
    EXPECT_EQ(test::readAsScreenReader(next).name, u"Next"_s);

    // Done alone follows the flexible space directly; a bar without either shows only previous and next.
    EXPECT_FALSE(button(doneBar, u"accessoryClearButton"_s));
    QQuickItem *soleDone = button(doneBar, u"accessoryDoneButton"_s);
    ASSERT_TRUE(soleDone);
    EXPECT_GT(soleDone->mapToItem(doneBar, QPointF()).x() + soleDone->width(), doneBar->width() - 8);
    EXPECT_FALSE(button(bareBar, u"accessoryClearButton"_s));
    EXPECT_FALSE(button(bareBar, u"accessoryDoneButton"_s));
    EXPECT_TRUE(button(bareBar, u"accessoryPreviousButton"_s) && button(bareBar, u"accessoryNextButton"_s));
    // Taken before the taps, so the picture shows Previous switched off.
    shoot(window.get(), u"cells-accessory-bars"_s);

    // The spy starts only now, so its count covers the taps below and nothing from loading.
    QSignalSpy pressed(&full, &KVTaskListControlAccessoryView::hasPressedButton);
    EXPECT_FALSE(previous->isEnabled());
    // All four buttons are tapped in layout order. The disabled Previous is tapped too, so three
    // signals are expected from four taps.
    for (QQuickItem *target : {previous, next, clear, done})
        test::tap(window.get(), target);
    QList<Button> tags;
    for (const QList<QVariant> &call : pressed)
        tags.append(call.at(0).value<Button>());
    EXPECT_EQ(tags, (QList<Button>{Button::Next, Button::Clear, Button::Done}))
        << "a switched-off previous says nothing";
    // Switching the model back on must enable the button already on screen, without loading the
    // scene again.
    full.setPrevButtonEnabled(true);
    ASSERT_TRUE(previous->isEnabled());
    test::tap(window.get(), previous);
    // Three signals from the first round plus this one.
    ASSERT_EQ(pressed.count(), 4);
    EXPECT_EQ(pressed.last().at(0).value<Button>(), Button::Previous);
    test::closeWindow(window);
}

// The popover menu: a tap reports the row's title and then the row; a menu of one entry picks it by itself
// once it is on screen.
TEST_P(CellsGallery, ThePopoverMenuReportsATapAndPicksAnOnlyEntryItself)
{
    // Both menus write to this one list, so it also shows the order between them. The "row " and
    // "only " prefixes tell which menu spoke.
    QStringList calls;
    PopoverMenuController reply;
    reply.configureMenuItems({u"Reply"_s, u"ReplyAll"_s, u"Forward"_s},
        [&](PopoverMenuController *, int row) { calls.append(u"row "_s + QString::number(row)); });
    reply.setSelectedTitle([&](PopoverMenuController *, int, const QString &title) { calls.append(title); });
    PopoverMenuController single;
    single.configureMenuItems(
        {u"Time Off"_s}, [&](PopoverMenuController *, int row) { calls.append(u"only "_s + QString::number(row)); });
    engine.rootContext()->setContextProperty(u"replyMenu"_s, &reply);
    engine.rootContext()->setContextProperty(u"singleMenu"_s, &single);
    // The heights allow 44 for each entry: 132 for the three replies and 44 for the single one.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, column(R"(
        PopoverMenuView { objectName: "replyMenuView"; width: 272; height: 132; controller: replyMenu }
        Item { width: 1; height: 16 }
        PopoverMenuView { objectName: "singleMenuView"; width: 320; height: 44; controller: singleMenu }
    )"));
    ASSERT_TRUE(window);
    // Waiting for the self-made pick before the tap fixes its place as the first entry in the
    // list. Without the wait it could land after the tap's two calls.
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.contains(u"only 0"_s); }, 5000)) << "the only entry picks itself";
    QQuickItem *menu = test::findItem(window.get(), u"replyMenuView"_s);
    ASSERT_TRUE(menu);
    // Rows are named by their index from 0, so the third entry is row 2.
    QQuickItem *forward = test::findItem(menu, u"popoverMenuRow_2"_s);
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->property("text").toString(), u"Forward"_s);
    test::tap(window.get(), forward);
    // The exact list also shows that the menu of three picked nothing by itself and that the
    // single menu picked only once.
    EXPECT_EQ(calls, (QStringList{u"only 0"_s, u"Forward"_s, u"row 2"_s}));
    shoot(window.get(), u"cells-popover-menus"_s);
    test::closeWindow(window);
}

// Each of the five tests above runs once per device, ten runs in all, with "phone" or "tablet" at
// the end of its name.
INSTANTIATE_TEST_SUITE_P(Devices, CellsGallery,
    testing::Values(GalleryDevice{"phone", {390, 844}, false}, GalleryDevice{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
