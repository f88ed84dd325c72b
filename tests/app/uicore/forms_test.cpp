// The form toolkit: which rows take taps, flips and keystrokes and what reaches the form's owner, first on
// the model, then drawn by the form view offscreen (each row kind, a tap by object name, typing into a
// numbers row), with a picture of the rows; and the time wheel, whose middle shows the time it was given,
// centred in each wheel, and reports the time it is turned to.
#include "uicore/forms/formmodel.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

FormRow formsTestRow(const QString &key, FormModel::RowKind kind, bool enabled = true)
{
    FormRow row;
    row.key = key;
    row.kind = kind;
    row.title = key;
    row.enabled = enabled;
    return row;
}

/** A form of every kind the availability screens use: a section, two choices, two ranges, two numbers rows. */
QList<FormRow> formsTestRows()
{
    FormRow header = formsTestRow(u"monday"_s, FormModel::Header, false);
    header.title = u"Monday"_s;
    FormRow chosen = formsTestRow(u"any"_s, FormModel::Check);
    chosen.title = u"Any"_s;
    chosen.checked = true;
    FormRow other = formsTestRow(u"ann"_s, FormModel::Check);
    other.title = u"Ann Lee"_s;
    FormRow range = formsTestRow(u"range"_s, FormModel::Range);
    range.title = u"Partially Available"_s;
    range.accent = u"#FF9933"_s;
    range.value = u"09:00 - 12:00"_s;
    range.disclosure = true;
    FormRow shown = formsTestRow(u"shown"_s, FormModel::Range);
    shown.title = u"Available"_s;
    shown.accent = u"#0099CC"_s;
    FormRow days = formsTestRow(u"days"_s, FormModel::Numbers);
    days.title = u"Days Scheduled in a Week"_s;
    days.label = u"Min"_s;
    days.value = u"2"_s;
    days.secondLabel = u"Max"_s;
    days.secondValue = u"5"_s;
    days.message = u"Max must be greater than Min"_s;
    FormRow locked = formsTestRow(u"locked"_s, FormModel::Numbers, false);
    locked.title = u"Hours Scheduled in a Day"_s;
    locked.label = u"Max"_s;
    locked.value = u"8"_s;
    return {header, chosen, other, range, shown, days, locked};
}

/** The owner's rule of the test form: digits only, at most two; a finished field drops leading zeros. */
FormModel::TextRule formsTestRule()
{
    return {[](const QString &, const QString &text) {
                return text.size() <= 2 && std::ranges::all_of(text, [](QChar c) { return c.isDigit(); });
            },
        [](const QString &, FormModel::Field, const QString &text) {
            return text.isEmpty() ? text : QString::number(text.toInt());
        }};
}

TEST(FormModelRows, OnlyRowsThatTakeTouchesReachTheOwner)
{
    FormModel form;
    QAbstractItemModelTester tester(form.rowsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<FormRow> rows = formsTestRows();
    rows.push_back(formsTestRow(u"notify"_s, FormModel::Switch));
    rows.push_back(formsTestRow(u"status"_s, FormModel::Value, false));
    form.setRows(rows);
    QSignalSpy taps(&form, &FormModel::rowTapped);
    QSignalSpy flips(&form, &FormModel::switchToggled);

    for (const QString &key : {u"any"_s, u"ann"_s, u"range"_s, u"monday"_s, u"status"_s, u"gone"_s})
        form.tap(key);
    ASSERT_EQ(taps.size(), 3) << "a header, a disabled row and an unknown key take no tap";
    EXPECT_EQ(taps.at(2).at(0).toString(), u"range"_s);

    form.toggle(u"notify"_s, true);
    form.toggle(u"any"_s, true);
    ASSERT_EQ(flips.size(), 1) << "only a switch row flips";
    EXPECT_TRUE(flips.at(0).at(1).toBool());
}

TEST(FormModelRows, ANumbersRowTakesOnlyWhatItsOwnerAccepts)
{
    FormModel form;
    form.setRows(formsTestRows());
    QSignalSpy edits(&form, &FormModel::textEdited);

    // Without a rule every text goes, but only into an enabled numbers row.
    EXPECT_TRUE(form.acceptsText(u"days"_s, u"x"_s));
    EXPECT_FALSE(form.acceptsText(u"locked"_s, u"4"_s));
    EXPECT_FALSE(form.acceptsText(u"any"_s, u"4"_s));
    EXPECT_EQ(form.finishText(u"days"_s, FormModel::FirstField, u"07"_s), u"07"_s);

    form.setTextRule(formsTestRule());
    struct Keystroke {
        QString key;
        QString text;
        bool taken;
    };
    const std::vector<Keystroke> keystrokes{{u"days"_s, u"3"_s, true}, {u"days"_s, u"34"_s, true},
        {u"days"_s, u"345"_s, false}, {u"days"_s, u"3a"_s, false}, {u"days"_s, QString(), true},
        {u"locked"_s, u"4"_s, false}, {u"range"_s, u"4"_s, false}};
    for (const Keystroke &k : keystrokes) {
        SCOPED_TRACE(k.key.toStdString() + " " + k.text.toStdString());
        edits.clear();
        EXPECT_EQ(form.acceptsText(k.key, k.text), k.taken);
        form.editText(k.key, FormModel::SecondField, k.text);
        ASSERT_EQ(edits.size(), k.taken ? 1 : 0);
        if (k.taken) {
            EXPECT_EQ(edits.at(0).at(1).value<FormModel::Field>(), FormModel::SecondField);
            EXPECT_EQ(edits.at(0).at(2).toString(), k.text);
        }
    }
    EXPECT_EQ(form.finishText(u"days"_s, FormModel::FirstField, u"07"_s), u"7"_s);
    EXPECT_EQ(form.finishText(u"locked"_s, FormModel::FirstField, u"07"_s), u"07"_s) << "a locked row keeps it";
}

struct FormsTestDevice {
    const char *name;
    QSize size;
};

class FormViewRows : public testing::TestWithParam<FormsTestDevice> {};

TEST_P(FormViewRows, EachKindIsDrawnAndAnswersTapsAndKeystrokes)
{
    FormModel form;
    form.setRows(formsTestRows());
    form.setTextRule(formsTestRule());
    QSignalSpy taps(&form, &FormModel::rowTapped);
    QSignalSpy edits(&form, &FormModel::textEdited);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"testForm"_s, &form);
    auto window = test::loadWindow(engine, "Kelvaro.UICore", GetParam().size,
        "color: \"#EEEEEE\"; FormView { width: parent.width; form: testForm }");
    ASSERT_TRUE(window);
    for (const QString &key : {u"monday"_s, u"any"_s, u"ann"_s, u"range"_s, u"shown"_s, u"days"_s, u"locked"_s})
        ASSERT_NE(test::findItem(window.get(), u"formRow_"_s + key), nullptr) << key.toStdString();

    // The mark is on the chosen row only; a tap on the other reports it and moves nothing by itself.
    EXPECT_TRUE(test::findItem(window.get(), u"formCheck_any"_s)->isVisible());
    EXPECT_FALSE(test::findItem(window.get(), u"formCheck_ann"_s)->isVisible());
    test::tap(window.get(), test::findItem(window.get(), u"formRow_ann"_s));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.at(0).at(0).toString(), u"ann"_s);
    // A range row opens its chooser only when it has one; a header takes nothing.
    test::tap(window.get(), test::findItem(window.get(), u"formRow_shown"_s));
    test::tap(window.get(), test::findItem(window.get(), u"formRow_monday"_s));
    test::tap(window.get(), test::findItem(window.get(), u"formRow_range"_s));
    ASSERT_EQ(taps.size(), 2);
    EXPECT_EQ(taps.at(1).at(0).toString(), u"range"_s);
    EXPECT_EQ(test::findItem(window.get(), u"formValue_range"_s)->property("text").toString(), u"09:00 - 12:00"_s);

    // The numbers row: both fields and its message; a refused keystroke is undone where it was typed.
    EXPECT_TRUE(test::findItem(window.get(), u"formMessage_days"_s)->isVisible());
    QQuickItem *second = test::findItem(window.get(), u"formSecondField_days"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->property("text").toString(), u"5"_s);
    EXPECT_FALSE(test::findItem(window.get(), u"formSecondField_locked"_s)->isVisible()) << "one field only";
    EXPECT_FALSE(test::findItem(window.get(), u"formField_locked"_s)->isEnabled());
    second->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->hasActiveFocus(); }, 5000));
    second->setProperty("cursorPosition", 1);
    QTest::keyClick(window.get(), Qt::Key_0);
    EXPECT_EQ(second->property("text").toString(), u"50"_s);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.at(0).at(2).toString(), u"50"_s);
    QTest::keyClick(window.get(), Qt::Key_1);
    EXPECT_EQ(second->property("text").toString(), u"50"_s) << "a third digit is refused";
    EXPECT_EQ(edits.size(), 1);

    // At the end of editing the field shows the text its owner keeps.
    QQuickItem *first = test::findItem(window.get(), u"formField_days"_s);
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasActiveFocus(); }, 5000));
    first->setProperty("cursorPosition", 0);
    QTest::keyClick(window.get(), Qt::Key_0);
    EXPECT_EQ(first->property("text").toString(), u"02"_s);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(first->property("text").toString(), u"2"_s);
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits.at(1).at(1).value<FormModel::Field>(), FormModel::FirstField);

    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(
        QDir(folder).filePath(u"form-rows-"_s + QString::fromLatin1(GetParam().name) + u".png"_s)));
    test::closeWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Devices, FormViewRows,
    testing::Values(FormsTestDevice{"phone", {390, 844}}, FormsTestDevice{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

// How far right of the wheel's centre the digits drawn across its middle row are centred, in pixels; the
// digits are the dark pixels on the light window.
double middleRowInkOffset(const QImage &frame, const QQuickItem *wheel)
{
    const double ratio = frame.devicePixelRatio();
    const QRectF box = wheel->mapRectToScene(QRectF(0, 0, wheel->width(), wheel->height()));
    const int middle = int(box.center().y() * ratio);
    int left = int(box.right() * ratio);
    int right = int(box.left() * ratio);
    for (int y = middle - int(8 * ratio); y <= middle + int(8 * ratio); ++y)
        for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x)
            if (qGray(frame.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LT(left, right) << "no digits across the middle of " << wheel->objectName().toStdString();
    return ((left + right + 1) / 2.0) / ratio - box.center().x();
}

TEST(FormTimeWheel, ShowsTheTimeItIsGivenAtOnceAndReportsTheTimeItIsTurnedTo)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    auto window = test::loadWindow(engine, "Kelvaro.UICore", {390, 400},
        "color: \"#EEEEEE\"; FormTimeWheel { id: wheel; objectName: \"wheel\"; anchors.centerIn: parent;"
        " onPicked: time => wheel.time = time }"); // as its owners keep what it reports
    ASSERT_TRUE(window);
    QQuickItem *wheel = test::findItem(window.get(), u"wheel"_s);
    QQuickItem *hours = test::findItem(window.get(), u"wheelHours"_s);
    QQuickItem *minutes = test::findItem(window.get(), u"wheelMinutes"_s);
    ASSERT_TRUE(wheel && hours && minutes);
    QSignalSpy picked(wheel, SIGNAL(picked(QString)));

    // Each time is given after the one before, so the wheels go far both ways round (and the server's
    // seconds are read past); the next frame already shows it, with nothing reported.
    struct Shown {
        const char *time;
        int hour;
        int quarter;
        const char *hourText;
        const char *minuteText;
    };
    const Shown times[]{{"14:00", 14, 0, "14", "00"}, {"00:00", 0, 0, "00", "00"}, {"23:45", 23, 3, "23", "45"},
        {"01:15", 1, 1, "01", "15"}, {"12:30:00", 12, 2, "12", "30"}, {"00:45", 0, 3, "00", "45"}};
    for (const Shown &t : times) {
        SCOPED_TRACE(t.time);
        wheel->setProperty("time", QString::fromLatin1(t.time));
        EXPECT_EQ(hours->property("currentIndex").toInt(), t.hour);
        EXPECT_EQ(minutes->property("currentIndex").toInt(), t.quarter);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QImage frame = window->grabWindow(); // draws one frame
        EXPECT_EQ(test::tumblerMiddleText(hours), QString::fromLatin1(t.hourText));
        EXPECT_EQ(test::tumblerMiddleText(minutes), QString::fromLatin1(t.minuteText));
        // Both wheels draw their numbers down their middle (the four minutes are laid out unlike the hours).
        EXPECT_LE(std::abs(middleRowInkOffset(frame, hours)), 2);
        EXPECT_LE(std::abs(middleRowInkOffset(frame, minutes)), 2);
    }
    EXPECT_EQ(picked.size(), 0);

    // Turned by a finger, the wheel reports the time that comes to rest in its middle, and goes on turning
    // while what it reports comes back to it.
    const QPoint from = hours->mapToScene(QPointF(hours->width() / 2, hours->height() / 2 + 20)).toPoint();
    QTest::mouseMove(window.get(), from);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from, 20);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window.get(), from - QPoint(0, step * 8), 20);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from - QPoint(0, 64), 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hours->property("moving").toBool(); }, 10000));
    ASSERT_FALSE(picked.isEmpty());
    const int hour = hours->property("currentIndex").toInt();
    EXPECT_NE(hour, 0) << "the wheel did not turn";
    const QString reported = picked.last().at(0).toString();
    EXPECT_EQ(reported, u"%1:45"_s.arg(hour, 2, 10, QLatin1Char('0')));
    (void)window->grabWindow();
    EXPECT_EQ(test::tumblerMiddleText(hours) + u":"_s + test::tumblerMiddleText(minutes), reported);

    // The keyboard turns a wheel a line at a time, and each line is reported.
    hours->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(picked.last().at(0).toString(), u"%1:45"_s.arg(hour + 1, 2, 10, QLatin1Char('0')));
    // The hours go round midnight either way; the quarters stop at their ends.
    wheel->setProperty("time", u"23:45"_s);
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(picked.last().at(0).toString(), u"00:45"_s);
    (void)window->grabWindow();
    EXPECT_EQ(test::tumblerMiddleText(hours), u"00"_s);
    QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_EQ(picked.last().at(0).toString(), u"23:45"_s);
    minutes->forceActiveFocus();
    const qsizetype beforeEnd = picked.size();
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(picked.size(), beforeEnd) << "the last quarter turned on to the first";

    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(QDir(folder).filePath(u"form-time-wheel.png"_s)));
    test::closeWindow(window);
}

} // namespace
} // namespace kv
