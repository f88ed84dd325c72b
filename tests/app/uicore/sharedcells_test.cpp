// The shared rows and headers of the older lists: identifiers and heights, the multi-line label and its
// text styles, escaping of server texts, the empty-list and problem-loading texts, the contact buttons
// and the deferred hint of the empty comment list.
#include "uicore/cells/icontextcellmodel.h"
#include "uicore/cells/kvnocommentscellmodel.h"
#include "uicore/cells/labeltextdetailcellmodel.h"
#include "uicore/cells/nodatacellmodel.h"
#include "uicore/cells/problemloadingpagecellmodel.h"
#include "uicore/cells/sharedcells.h"

#include "foundation/kvdatetimeformatter.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/image.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Nib = SharedCells::Nib;
using CellKind = SharedCells::Kind;

// One expected row of the table below. The two heights are equal in every row but
// TextSectionHeader2View, which is 34 on a phone and 45 on a pad.
struct RegistrationCase {
    Nib nib;
    const char *identifier; // nullptr: a plain view, never reused
    double phone;
    double pad;
};

class CellRegistration : public testing::TestWithParam<RegistrationCase> {};

TEST_P(CellRegistration, NamesItsIdentifierAndHeight)
{
    const RegistrationCase &c = GetParam();
    const std::optional<QString> identifier = SharedCells::reuseIdentifier(c.nib);
    // The null pointer is sorted out first because it stands for an empty optional, not for an
    // empty text. Comparing an empty optional with a QString is false, so the first branch also
    // fails when the nib has no identifier at all.
    if (c.identifier) {
        EXPECT_EQ(identifier, QString::fromLatin1(c.identifier));
    } else {
        EXPECT_FALSE(identifier);
        EXPECT_EQ(SharedCells::kind(c.nib), CellKind::View);
    }
    EXPECT_EQ(SharedCells::height(c.nib, UserInterfaceIdiom::phone), c.phone);
    EXPECT_EQ(SharedCells::height(c.nib, UserInterfaceIdiom::pad), c.pad);
    // height() is static and takes the idiom, while rowHeight() needs an instance and takes a
    // flag. Passing true has to land on the pad height: 45 and not 34 for TextSectionHeader2View,
    // the one row where a swapped flag would show.
    SharedCells cells;
    EXPECT_EQ(cells.rowHeight(c.nib, true), c.pad) << "QML asks by the tablet flag";
}

// Identifiers are compared letter by letter, so the capital M in "BlackWhiteSMallIconTextCellID"
// is part of the expected value. The last argument names each test after its nib; GoogleTest
// accepts only unique names of letters, digits and underscores there, so a new row must not repeat
// a nib.
INSTANTIATE_TEST_SUITE_P(Table, CellRegistration,
    testing::Values(RegistrationCase{Nib::BlackWhiteIconTextCell, "BlackWhiteIconTextCellID", 65, 65},
        RegistrationCase{Nib::BlackWhiteSmallIconTextCell, "BlackWhiteSMallIconTextCellID", 65, 65},
        RegistrationCase{Nib::BlackWhiteLargeDetailIconTextCell, "BlackWhiteLargeDetailIconTextCellID", 108, 108},
        RegistrationCase{Nib::LabelTextDetailCell, "LabelTextDetailCellID", 52, 52},
        RegistrationCase{Nib::LabelTextMailDetailCell, "LabelTextMailDetailCellID", 52, 52},
        RegistrationCase{Nib::LabelTextMobileDetailCell, "LabelTextMobileDetailCellID", 52, 52},
        RegistrationCase{Nib::LabelTextPhoneDetailCell, "LabelTextPhoneDetailCellID", 52, 52},
        RegistrationCase{Nib::NoDataCell, "NoDataCellID", 56, 56},
        RegistrationCase{Nib::NoDataBlueIconCell, "NoDataBlueIconCellID", 56, 56},
        RegistrationCase{Nib::ProblemLoadingPageCell, "ProblemLoadingPageCellID", 56, 56},
        RegistrationCase{
            Nib::ProblemLoadingPageCollectionReusableView, "ProblemLoadingPageCollectionReusableViewID", 56, 56},
        RegistrationCase{Nib::KVNoCommentsTableViewCell, "KVNoCommentsTableViewCellID", 44, 44},
        RegistrationCase{Nib::KVCreateCommentTableViewCell, "KVCreateCommentTableViewCellID", 100, 100},
        RegistrationCase{Nib::KVCommentsSectionHeaderView, nullptr, 24, 24},
        RegistrationCase{Nib::DateSectionHeaderView, nullptr, 53, 53},
        RegistrationCase{Nib::TextSectionHeader2View, nullptr, 34, 45}),
    [](const auto &info) { return SharedCells::nibName(info.param.nib).toStdString(); });

TEST(CellRegistrationEdges, TheTextHeaderHasNoHeightOnAnotherFamilyAndHairlinesFollowTheScale)
{
    // A family the header was never laid out for (the enum holds any int).
    const auto otherFamily = static_cast<UserInterfaceIdiom>(7);
    // The header has a height for phone and pad alone, 34 and 45; any other idiom value, such as
    // 7, must fall through to 0 instead of borrowing one of them.
    EXPECT_EQ(SharedCells::height(Nib::TextSectionHeader2View, otherFamily), 0);
    EXPECT_EQ(SharedCells::height(Nib::DateSectionHeaderView, otherFamily), 53) << "only that header depends on it";
    EXPECT_EQ(SharedCells::kind(Nib::ProblemLoadingPageCollectionReusableView), CellKind::CollectionHeader);

    // The size is not simply 1 / scale: at 1.25 that would be 0.8, yet 0.5 is expected, the same
    // as at scale 2. Both results are exact in binary, so comparing doubles with EXPECT_EQ holds.
    EXPECT_EQ(SharedCells::separatorSizeForDisplay(1), 1);
    EXPECT_EQ(SharedCells::separatorSizeForDisplay(2), 0.5);
    EXPECT_EQ(SharedCells::separatorSizeForDisplay(1.25), 0.5);
}

/** One run of styled text as a text view lays it out. */
struct Run {
    QString text;
    int pixelSize = 0;
    int weight = 0;
    bool italic = false;
    QColor color;
};

/** The runs of rich text, lines joined by "\n", as the label shows them. */
std::vector<Run> sharedCellsRuns(const QString &html)
{
    // The html is parsed by Qt's own rich text engine and the formats are read back, so the tests
    // check the resulting look and not the exact markup the models write.
    QTextDocument document;
    document.setHtml(html);
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A <br> inside a paragraph arrives as a line separator character, either in a
            // fragment of its own or attached to text. Removing it leaves bare text to compare,
            // and a fragment that held nothing else becomes empty and is skipped; otherwise a
            // label of three lines could count more than three runs.
            const QString text = fragment.text().remove(QChar::LineSeparator);
            if (text.isEmpty())
                continue; // the break between two lines
            // QFont::pixelSize() is -1 when a size was given in points, so the size expectations
            // also demand that the styles are written in pixels.
            const QTextCharFormat format = fragment.charFormat();
            runs.push_back({text, format.font().pixelSize(), format.fontWeight(), format.fontItalic(),
                format.foreground().color()});
        }
    }
    return runs;
}

// Turns markup back into the text a reader sees. This is what shows escaping: a properly escaped
// "<b>" comes back as those three characters, while an unescaped one would be taken as a tag and
// vanish.
QString sharedCellsPlain(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().replace(QChar::LineSeparator, u'\n');
}

struct LinesCase {
    const char *name;
    // std::nullopt marks a line the row does not have, which must leave no blank line behind.
    std::optional<QString> line1, line2, line3;
    QString shown;
};

class IconTextLines : public testing::TestWithParam<LinesCase> {};

TEST_P(IconTextLines, JoinOnlyThePresentLines)
{
    const LinesCase &c = GetParam();
    // Breaks belong between present lines only. With line1 and line3 set, "Ann Ng\nFront End" has
    // a single break; with line3 alone there is no leading one, and with no lines the result is
    // empty.
    EXPECT_EQ(sharedCellsPlain(
                  IconTextCellModel::attributedText(IconTextCellModel::Style::Regular, c.line1, c.line2, c.line3)),
        c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, IconTextLines,
    testing::Values(LinesCase{"all", u"Ann Ng"_s, u"Cashier"_s, u"Front End"_s, u"Ann Ng\nCashier\nFront End"_s},
        LinesCase{"only_line3", std::nullopt, std::nullopt, u"Front End"_s, u"Front End"_s},
        LinesCase{"first_and_last", u"Ann Ng"_s, std::nullopt, u"Front End"_s, u"Ann Ng\nFront End"_s},
        LinesCase{"middle_only", std::nullopt, u"Cashier"_s, std::nullopt, u"Cashier"_s},
        LinesCase{"none", std::nullopt, std::nullopt, std::nullopt, u""_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IconTextStyles, EachRowSetsItsLinesInItsFacesAndColours)
{
    struct StyleCase {
        IconTextCellModel::Style style;
        // Weight shared by the second and third lines. It is the one value that varies by style
        // here: 400 for LargeDetail, 600 for the others, while the first line stays at 600.
        int detailWeight;
    };
    for (const StyleCase c : {StyleCase{IconTextCellModel::Style::Regular, 600},
             StyleCase{IconTextCellModel::Style::Small, 600}, StyleCase{IconTextCellModel::Style::LargeDetail, 400}}) {
        const auto runs = sharedCellsRuns(IconTextCellModel::attributedText(c.style, u"One"_s, u"Two"_s, u"Three"_s));
        // Must be an ASSERT, since the lines below index runs[0] to runs[2] and would read past
        // the end of a shorter vector.
        ASSERT_EQ(runs.size(), 3U);
        EXPECT_EQ(runs[0].pixelSize, 14);
        EXPECT_EQ(runs[0].weight, 600);
        EXPECT_EQ(runs[0].color, Color::darkTextColor());
        EXPECT_EQ(runs[1].text, u"Two"_s);
        EXPECT_EQ(runs[1].pixelSize, 12);
        EXPECT_EQ(runs[1].weight, c.detailWeight);
        EXPECT_EQ(runs[1].color, Color::darkTextColor());
        EXPECT_EQ(runs[2].weight, c.detailWeight);
        EXPECT_EQ(runs[2].color, Color::lightTextColor());
    }
}

TEST(IconTextStyles, ServerTextsStayTextAndAReusedRowLosesItsIndicator)
{
    IconTextCellModel cell(IconTextCellModel::Style::Small);
    cell.configureCell(QUrl(u"qrc:/icon.svg"_s), u"<b>Ann</b> & \"Co\""_s, u"Line<br/>two"_s, std::nullopt,
        QUrl(u"qrc:/chevron.svg"_s));
    // Tags, the ampersand and the quotes come back unchanged, and the "<br/>" within the second
    // text makes no new line; the single "\n" is the join between the two lines.
    EXPECT_EQ(sharedCellsPlain(cell.styledText()), u"<b>Ann</b> & \"Co\"\nLine<br/>two"_s);
    EXPECT_EQ(cell.indicator(), QUrl(u"qrc:/chevron.svg"_s));
    EXPECT_EQ(cell.selectionColor(), Color::selectedRowColor());

    // The same cell is configured again without an indicator argument. The call has to clear the
    // earlier chevron, or a recycled row would show the one of its previous content.
    cell.configureCell(QUrl(u"qrc:/icon.svg"_s), u"Dana"_s, std::nullopt, std::nullopt);
    EXPECT_TRUE(cell.indicator().isEmpty());
    // Alpha 0 is a fully transparent colour, which is how a row without a selection colour of its
    // own is recognised.
    EXPECT_FALSE(IconTextCellModel(IconTextCellModel::Style::Regular).selectionColor().alpha())
        << "only the small row brings its own selection colour";
}

TEST(IconTextStyles, OnlyTheRegularRowInksItsIconWhite)
{
    const QUrl icon = Image::named(u"ios7-nav-Checklist"_s);
    IconTextCellModel regular(IconTextCellModel::Style::Regular);
    regular.configureCell(icon, u"Checklist"_s, std::nullopt, std::nullopt);
    const QString drawn = regular.displayIcon().toString();
    ASSERT_TRUE(drawn.startsWith(u"data:image/svg+xml;base64,"_s));
    // The first comma ends the header of a data URL, and everything after it is the base64
    // payload. The ASSERT above guarantees that the comma is there.
    const QByteArray svg = QByteArray::fromBase64(drawn.mid(drawn.indexOf(u',') + 1).toLatin1());
    EXPECT_TRUE(svg.contains("stroke=\"#FFFFFF\""));
    EXPECT_FALSE(svg.contains("#4A5456"));
    EXPECT_TRUE(svg.contains("fill=\"none\"")) << "no ink stays no ink";

    IconTextCellModel small(IconTextCellModel::Style::Small);
    small.configureCell(icon, u"Checklist"_s, std::nullopt, std::nullopt);
    // The small row hands its icon on as the very URL it was given, with no data URL in between.
    EXPECT_EQ(small.displayIcon(), icon);
    const QUrl elsewhere(u"https://example.com/icon.svg"_s);
    EXPECT_EQ(SharedCells::whiteIcon(elsewhere), elsewhere) << "only the app's own icons are read";
    // An icon that cannot be read comes back as the URL that was passed in, not as an empty one.
    EXPECT_EQ(SharedCells::whiteIcon(QUrl(u"qrc:/missing.svg"_s)), QUrl(u"qrc:/missing.svg"_s));
}

TEST(NoDataRow, ShowsTheDefaultPictureWhenNoneIsNamedAndStylesItsTwoLines)
{
    NoDataCellModel cell(NoDataCellModel::Layout::Plain);
    cell.configureImage(u"ios7-nav-roster"_s, u"No shifts"_s, u"Pull down to look again"_s);
    EXPECT_EQ(cell.imageName(), u"ios7-nav-roster"_s);
    EXPECT_FALSE(cell.showsDefaultImage());
    // A missing name and an empty one count alike. The cell still holds the named picture from
    // above on the first pass, so the flag and the name must both switch over.
    for (const std::optional<QString> &none : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        cell.configureImage(none, u"No shifts"_s, std::nullopt);
        EXPECT_EQ(cell.imageName(), u"bg-0099cc.png"_s);
        EXPECT_TRUE(cell.showsDefaultImage());
    }

    // The "<i>" here is part of the text and must survive as characters. The italic face checked
    // below therefore comes from the row's own style for its first line, not from the tag.
    const auto runs = sharedCellsRuns(NoDataCellModel::attributedText(u"No <i>shifts</i>"_s, u"Later"_s));
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].text, u"No <i>shifts</i>"_s);
    EXPECT_TRUE(runs[0].italic);
    EXPECT_EQ(runs[0].pixelSize, 12);
    EXPECT_EQ(runs[1].pixelSize, 11);
    EXPECT_FALSE(runs[1].italic);
    EXPECT_EQ(runs[1].color, Color::lightTextColor());
}

TEST(ProblemLoadingRow, ShowsTheLastUpdateOrThePullDownHint)
{
    ProblemLoadingPageCellModel cell;
    EXPECT_EQ(cell.line2(), u"Pull down to refresh"_s) << "a fresh row has no date yet";
    EXPECT_FALSE(cell.line1().isEmpty());

    const Instant loaded = Instant::fromSecondsSince1970(1741340700); // 2025-03-07 09:45 UTC
    // The spy is attached before the first change, so the count of 2 at the end stands for one
    // signal when the date is set and one when it is cleared.
    QSignalSpy changed(&cell, &ProblemLoadingPageCellModel::changed);
    cell.setLastUpdatedDate(loaded);
    // The expected text is built with the formatter itself, so the test does not depend on the
    // time zone or locale of the machine. The ASSERT below keeps an empty date from passing as a
    // match.
    const QString formatted = KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(loaded);
    ASSERT_FALSE(formatted.isEmpty());
    EXPECT_EQ(cell.line2(), u"Last updated: "_s + formatted);

    cell.setLastUpdatedDate(std::nullopt);
    EXPECT_EQ(cell.line2(), u"Pull down to refresh"_s);
    EXPECT_EQ(changed.count(), 2);
}

/** Records what the contact actions were asked. */
struct ContactRecorder final : ContactActions {
    QStringList calls;
    void callPhone(const std::optional<QString> &number) override { record("call", number); }
    void sendSms(const std::optional<QString> &number) override { record("sms", number); }
    void sendEmail(const std::optional<QString> &address) override { record("email", address); }

private:
    void record(const char *what, const std::optional<QString> &value)
    {
        calls.append(QString::fromLatin1(what) + u' ' + value.value_or(u"<none>"_s));
    }
};

TEST(ContactButtons, EachLayoutHandsItsValueToTheMatchingAction)
{
    using Layout = LabelTextDetailCellModel::Layout;
    using Button = LabelTextDetailCellModel::ContactButton;
    struct ButtonCase {
        Layout layout;
        QList<Button> buttons;
        QStringList calls; // pressing every button of every kind
    };
    // This order decides the order of the recorded calls. The Mobile layout lists its buttons as
    // Sms, Mobile, but Mobile is pressed first here, so "call" is expected before "sms".
    const QList<Button> everyButton{Button::Mail, Button::Mobile, Button::Phone, Button::Sms};
    for (const ButtonCase &c :
        {ButtonCase{Layout::Plain, {}, {}}, ButtonCase{Layout::Mail, {Button::Mail}, {u"email ann.ng@example.com"_s}},
            ButtonCase{Layout::Mobile, {Button::Sms, Button::Mobile},
                {u"call ann.ng@example.com"_s, u"sms ann.ng@example.com"_s}},
            ButtonCase{Layout::Phone, {Button::Phone}, {u"call ann.ng@example.com"_s}}}) {
        auto recorder = std::make_shared<ContactRecorder>();
        LabelTextDetailCellModel cell(c.layout, recorder);
        // One value serves all layouts, even those that call or text: the model is expected to
        // pass it on unchanged. Buttons a layout does not list are pressed too and must do
        // nothing, which is why Plain records no calls.
        cell.configureCell(u"Email"_s, u"ann.ng@example.com"_s);
        EXPECT_EQ(cell.buttons(), c.buttons);
        for (const Button button : everyButton)
            cell.buttonPressed(button);
        EXPECT_EQ(recorder->calls, c.calls) << static_cast<int>(c.layout);
    }
}

TEST(ContactButtons, AnEmptyValueOpensNothing)
{
    auto recorder = std::make_shared<ContactRecorder>();
    LabelTextDetailCellModel cell(LabelTextDetailCellModel::Layout::Mobile, recorder);
    // A value of blanks alone counts as empty, the same as no characters at all.
    for (const QString &empty : {u""_s, u"  "_s}) {
        cell.configureCell(u"Mobile"_s, empty);
        cell.buttonPressed(LabelTextDetailCellModel::ContactButton::Mobile);
        cell.buttonPressed(LabelTextDetailCellModel::ContactButton::Sms);
    }
    // The recorder collects over both passes, so a single stray call fails the test, and the
    // message lists what was called.
    EXPECT_TRUE(recorder->calls.isEmpty()) << recorder->calls.join(u", ").toStdString();

    LabelTextDetailCellModel unwired(LabelTextDetailCellModel::Layout::Phone, {});
    unwired.configureCell(u"Phone"_s, u"(555) 010-2200"_s);
    unwired.buttonPressed(LabelTextDetailCellModel::ContactButton::Phone); // nothing wired: no crash
}

TEST(NoCommentsRow, ChangesTheHintOnTheNextTurnOfTheMainThread)
{
    KVNoCommentsCellModel cell;
    // Kept to prove below that neither call changes the row at once: the new hint and the hidden
    // flag appear after control returns to the event loop.
    const QString initial = cell.hint();
    EXPECT_FALSE(initial.isEmpty());
    cell.configureHint(u"Be the first to comment"_s);
    cell.shouldHideHint(true);
    EXPECT_EQ(cell.hint(), initial) << "not inside the call";
    EXPECT_FALSE(cell.hintHidden());
    // qWaitFor runs the event loop and returns as soon as the row is hidden; the 10000 ms are an
    // upper limit. The hint was requested before the hiding, so its new text is checked once the
    // flag has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell.hintHidden(); }, 10000));
    EXPECT_EQ(cell.hint(), u"Be the first to comment"_s);

    // A row gone before the turn comes is not touched.
    auto gone = std::make_unique<KVNoCommentsCellModel>();
    // The change is still pending when the row is destroyed. Processing the events then gives it
    // its turn, and the test passes by getting through that without touching the deleted row.
    gone->shouldHideHint(true);
    gone.reset();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace kv
