// The text editor, image viewer and picker screens driven offscreen by object name, with pictures
// (phone and tablet) in the build folder's screenshots/uicore/.
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/editors/commonimageviewcontroller.h"
#include "uicore/editors/kvpickerviewcontroller.h"

#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/pickers/pickersheetmodel.h"

#include <QDir>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Each call passes the complete new text, and the return value tells whether the editor took it. A
// refused text leaves the old one in place.
TEST(TextEditorEdits, AWholeNewTextIsAskedAsTheOneStretchThatChanged)
{
    CommonTextEditorViewController editor;
    editor.configure(u"Comment"_s, u"late truck"_s, 12, {});
    EXPECT_EQ(editor.characterCountText(), u"10 / 12"_s);
    // "late red truck" has 14 characters, so left(12) cuts it to "late red tru", which fills the
    // limit exactly.
    EXPECT_TRUE(editor.textEdited(u"late red truck"_s.left(12))) << "an insertion within the limit";
    EXPECT_EQ(editor.text(), u"late red tru"_s);
    EXPECT_FALSE(editor.textEdited(u"late red truck!"_s)) << "past the limit";
    EXPECT_EQ(editor.text(), u"late red tru"_s);
    // Taking out "red " shortens the text from 12 characters to 8, with equal text before and
    // after the gap.
    EXPECT_TRUE(editor.textEdited(u"late tru"_s)) << "a deletion in the middle";
    EXPECT_TRUE(editor.textEdited(u"aaaa"_s)) << "everything replaced";
    // The new letter could have gone in at any place, since the equal start and the equal end
    // overlap. Counting the same letters for both would give a wrong stretch.
    EXPECT_TRUE(editor.textEdited(u"aaaaa"_s)) << "a repeated letter";
    EXPECT_EQ(editor.text(), u"aaaaa"_s);

    CommonTextEditorViewController unlimited;
    // A limit of 0 means no limit: 2000 characters are accepted and the counter text is empty.
    unlimited.configure(QString(), QString(), 0, {});
    EXPECT_TRUE(unlimited.textEdited(QString(2000, u'x')));
    EXPECT_TRUE(unlimited.characterCountText().isEmpty());
}

struct EditorDevice {
    const char *name;
    QSize size;
    bool isPad;
};

/** The screens at both sizes: full screen on a phone, a centred sheet over a dimmed screen on a tablet. */
class EditorScreens : public testing::TestWithParam<EditorDevice> {
protected:
    // The QML modules are found in the program's resources, so the path must be added before a
    // page is loaded.
    EditorScreens() { engine.addImportPath(u"qrc:/qt/qml"_s); }

    // Loads a snippet of QML as the window's content. The context property that the snippet names
    // must be set on the engine beforehand.
    std::unique_ptr<QQuickWindow> show(const QByteArray &page)
    {
        const QByteArray body = GetParam().isPad
            ? "color: '#5a5f66'\nItem { anchors.centerIn: parent; width: 540; height: 620; clip: true\n" + page + "\n}"
            : page;
        // The module string carries a second import after its line break, so a page can use types
        // from both modules.
        return test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", GetParam().size, body);
    }

    // Saves a picture such as text-editor-phone.png. A failed ASSERT in here leaves only this
    // helper; the calling test goes on, marked as failed.
    void shoot(QQuickWindow *window, const QString &name)
    {
        QTest::qWait(300);
        const QString folder
            = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(window->grabWindow().save(
            QDir(folder).filePath(name + u'-' + QString::fromLatin1(GetParam().name) + u".png"_s)));
    }

    // As a fixture member it outlives the window and controller that a test holds as locals. The
    // fixture is built anew for each test, so context properties don't carry over from one to the
    // next.
    QQmlEngine engine;
};

TEST_P(EditorScreens, TextEditorTypesWithinTheLimit)
{
    CommonTextEditorViewController editor;
    std::optional<QString> answer;
    editor.configure(
        u"Denial Reason"_s, QString(), 40, [&](const QString &text) { answer = text; }, true);
    engine.rootContext()->setContextProperty(u"editor"_s, &editor);
    auto window = show("TextEditorPage { anchors.fill: parent; controller: editor }");
    ASSERT_TRUE(window);
    QQuickItem *done = test::findItem(window.get(), u"textEditorDoneButton"_s);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->isEnabled()) << "nothing typed yet";

    QQuickItem *area = test::findItem(window.get(), u"textEditorArea"_s);
    ASSERT_NE(area, nullptr);
    // Key events go to the item with the focus, so without this the typing below would not reach
    // the text area.
    area->forceActiveFocus();
    // Types 47 characters one by one against a limit of 40; the last seven are refused, beginning
    // with the third exclamation mark.
    for (const char key : std::string_view("Short staffed on the late shift, sorry!!! extra"))
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(editor.text(), u"Short staffed on the late shift, sorry!!"_s) << "the 41st character is refused";
    // The text area must show what the editor holds, so refused characters may not remain on the
    // screen.
    EXPECT_EQ(area->property("text").toString(), editor.text());
    EXPECT_TRUE(done->isEnabled());
    shoot(window.get(), u"text-editor"_s);

    test::tap(window.get(), done);
    EXPECT_EQ(answer, editor.text());
    // Attached after the tap on Done, so that only the request from Cancel is counted.
    QSignalSpy dismissed(&editor, &CommonTextEditorViewController::dismissRequested);
    test::tap(window.get(), test::findItem(window.get(), u"textEditorCancelButton"_s));
    EXPECT_EQ(dismissed.count(), 1);
    test::closeWindow(window);
}

TEST_P(EditorScreens, ImageViewerShowsThePhotoAndClosesOnDone)
{
    // A new QImage has undefined pixels; the gradient covers the whole area before anything else
    // is drawn.
    QImage photo(600, 800, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient light(0, 0, 600, 800);
    light.setColorAt(0, QColor(0x9b, 0xc4, 0xe2));
    light.setColorAt(1, QColor(0x2c, 0x4a, 0x6e));
    painter.fillRect(photo.rect(), light);
    painter.setBrush(QColor(0xf2, 0xd1, 0xb3));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(300, 330), 150, 180);
    painter.setBrush(QColor(0x34, 0x49, 0x5e));
    // The ellipse reaches from 640 down to 1160, so only its upper part falls on the 800 pixel
    // high picture.
    painter.drawEllipse(QPoint(300, 900), 300, 260);
    // Painting has to be finished before the image is handed to the viewer and copied or drawn.
    painter.end();

    CommonImageViewController viewer;
    viewer.configure(u"Dana Whitfield"_s, photo, {});
    engine.rootContext()->setContextProperty(u"viewer"_s, &viewer);
    auto window = show("ImageViewerPage { anchors.fill: parent; controller: viewer }");
    ASSERT_TRUE(window);
    shoot(window.get(), u"image-viewer"_s);

    // Configured again while the page is open, so the title has to follow the controller without a
    // reload.
    viewer.configure(u"<b>Lee</b> Park"_s, photo, {});
    QQuickItem *title = test::findItem(window.get(), u"sheetNavigationTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"<b>Lee</b> Park"_s);
    EXPECT_EQ(title->property("textFormat").toInt(), Qt::PlainText) << "a server's name is never markup";

    QSignalSpy dismissed(&viewer, &CommonImageViewController::dismissRequested);
    test::tap(window.get(), test::findItem(window.get(), u"imageViewerDoneButton"_s));
    EXPECT_EQ(dismissed.count(), 1) << "no completion: the viewer closes itself";
    int answered = 0;
    // With a completion set, Done calls it and asks for no dismissal, which leaves closing to the
    // owner; the spy's count therefore stays at 1.
    viewer.configure(u"Dana Whitfield"_s, photo, [&] { ++answered; });
    test::tap(window.get(), test::findItem(window.get(), u"imageViewerDoneButton"_s));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(dismissed.count(), 1);
    test::closeWindow(window);
}

TEST_P(EditorScreens, PickerAnswersTheWheelOnDoneOnly)
{
    KVPickerViewController picker;
    // Collects every call, so that an answer given by turning the wheel or by Cancel would be
    // noticed.
    std::vector<std::optional<QString>> answers;
    picker.configure(u"Department"_s, {u"Bakery"_s, u"Deli"_s, u"Produce"_s, u"Front End"_s}, u"Deli"_s,
        [&](std::optional<QString> chosen) { answers.push_back(std::move(chosen)); });
    engine.rootContext()->setContextProperty(u"picker"_s, &picker);
    auto window = show("PickerPage { anchors.fill: parent; controller: picker }");
    ASSERT_TRUE(window);
    shoot(window.get(), u"picker"_s);

    // Rows count from 0, so row 2 is "Produce"; the wheel starts on "Deli", row 1.
    picker.pickerView()->turnWheelTo(2);
    EXPECT_TRUE(answers.empty()) << "turning only chooses";
    test::tap(window.get(), test::findItem(window.get(), u"pickerDoneButton"_s));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), u"Produce"_s);
    QSignalSpy dismissed(&picker, &KVPickerViewController::dismissRequested);
    // Cancel leaves this picker's completion uncalled and only asks to be dismissed, unlike the
    // day chooser's Cancel, which answers with an empty optional.
    test::tap(window.get(), test::findItem(window.get(), u"pickerCancelButton"_s));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(answers.size(), 1u) << "Cancel answers nothing";
    test::closeWindow(window);
}

// Runs each of the fixture's tests once per device, with the device's name as the ending of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Devices, EditorScreens,
    testing::Values(EditorDevice{"phone", {390, 844}, false}, EditorDevice{"tablet", {1024, 768}, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
