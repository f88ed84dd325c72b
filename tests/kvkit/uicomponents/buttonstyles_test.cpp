// What each named button style does to its label.
#include "uicomponents/buttons/buttonstyles.h"
#include "uicomponents/theme/color.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Holds a table of button styles with the values their getters must report, and compares the two.
// Each row carries a factory rather than a style, so the parameterised test builds a fresh style,
// reads its getters and throws it away. The table covers styles in the state their default
// constructor leaves them in. The separate test at the end covers values that depend on
// constructor arguments or setters, along with a few defaults that have no column in the table.
struct StyleCase {
    const char *name;
    std::function<std::unique_ptr<ButtonStyle>()> make;
    int pixelSize; // 0: the style keeps the caller's font
    // Read only when pixelSize is not 0, so rows that keep the caller's font leave it empty.
    const char *face;
    double horizontalPadding;
    double verticalPadding;
    QColor text;
    QColor fill; // transparent: no fill
    QColor border; // transparent: no border
    ButtonStyle::Shape shape;
    double fixedWidth;
    double fixedHeight;
    double minimumHeight;
    bool fillsWidth;
};

// Gives a copyable factory, because testing::Values copies its rows and a unique_ptr could not be
// copied with them. T needs a default constructor and must derive from ButtonStyle for the pointer
// to convert.
template <typename T> std::function<std::unique_ptr<ButtonStyle>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

class ButtonStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(ButtonStyles, DecorateTheLabelAsDesigned)
{
    const StyleCase &c = GetParam();
    const std::unique_ptr<ButtonStyle> style = c.make();
    // Checked in both directions: a row with pixelSize 0 fails if the style starts to set a font.
    EXPECT_EQ(style->setsFont(), c.pixelSize != 0);
    if (c.pixelSize != 0) {
        EXPECT_EQ(style->font().pixelSize(), c.pixelSize);
        // QFontInfo describes the font that was really matched, not the one asked for, so this
        // also fails when the wanted face is not available to the test program.
        EXPECT_EQ(QFontInfo(style->font()).styleName(), QString::fromLatin1(c.face));
    }
    EXPECT_EQ(style->horizontalPadding(), c.horizontalPadding);
    EXPECT_EQ(style->verticalPadding(), c.verticalPadding);
    EXPECT_EQ(style->textColor(), c.text);
    EXPECT_EQ(style->fillColor(), c.fill);
    EXPECT_EQ(style->borderColor(), c.border);
    EXPECT_EQ(style->shape(), c.shape);
    EXPECT_EQ(style->fixedWidth(), c.fixedWidth);
    EXPECT_EQ(style->fixedHeight(), c.fixedHeight);
    EXPECT_EQ(style->minimumHeight(), c.minimumHeight);
    EXPECT_EQ(style->fillsWidth(), c.fillsWidth);
}

// A valid colour with alpha 0. It does not compare equal to a default-constructed QColor, which is
// invalid, so a style without a fill or border has to return Qt::transparent itself.
const QColor none(Qt::transparent);

// The row names become part of the test names, so a new row needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, ButtonStyles,
    testing::Values(StyleCase{"high", maker<HighEmphasisButtonStyle>(), 14, "Regular", 24, 10, Qt::white,
                        Color::sysColorPrimary(), none, ButtonStyle::Shape::Capsule, 0, 0, 0, false},
        StyleCase{"medium", maker<MediumEmphasisButtonStyle>(), 14, "Regular", 24, 10,
            Color::sysColorOnSecondaryContainer(), Color::sysColorSecondaryContainer(), none,
            ButtonStyle::Shape::Capsule, 0, 0, 0, false},
        StyleCase{"cancel", maker<CancelEmphasisButtonStyle>(), 14, "Semibold", 24, 10,
            Color::sysColorOnErrorContainer(), Color::sysColorErrorContainer(), none, ButtonStyle::Shape::Capsule, 0, 0,
            0, false},
        StyleCase{"approval", maker<ApprovalButtonStyle>(), 14, "Semibold", 0, 0, Color::brandColor(), none,
            Color::brandColor(), ButtonStyle::Shape::Plain, 136, 32, 0, false},
        StyleCase{"authentication", maker<AuthenticationButtonStyle>(), 0, "", 0, 0, Qt::white, none, Qt::white,
            ButtonStyle::Shape::Plain, 0, 0, 40, true},
        StyleCase{"actions", maker<ActionsButtonStyle>(), 0, "", 0, 0, Color::brandColor(), none, Color::brandColor(),
            ButtonStyle::Shape::Plain, 0, 32, 0, true},
        StyleCase{"cta", maker<KVCTAButtonStyle>(), 0, "", 0, 0, Qt::white, Color::brandColor(), none,
            ButtonStyle::Shape::RoundedRect, 0, 0, 32, false},
        StyleCase{"schedule_details", maker<MyScheduleDetailsButtonStyle>(), 0, "", 0, 0, Color::brandColor(), none,
            Color::brandColor(), ButtonStyle::Shape::Plain, 0, 0, 32, false},
        StyleCase{"my_pay_not_posted", maker<MyPayButtonStyle>(), 14, "Semibold", 24, 10, Qt::black,
            Color::sysColorWarning(), none, ButtonStyle::Shape::RoundedRect, 0, 0, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ButtonStyleInputs, FollowTheirProperties)
{
    // Starts in the posted state, the opposite of the default that the my_pay_not_posted row
    // covers. Setting the flag to false must bring back that row's black text.
    MyPayButtonStyle pay(true);
    EXPECT_EQ(pay.textColor(), QColor(Qt::white));
    EXPECT_EQ(pay.fillColor(), Color::sysColorAccent());
    EXPECT_EQ(pay.cornerRadius(), 20);
    pay.setIsAllPosted(false);
    EXPECT_EQ(pay.textColor(), QColor(Qt::black));

    KVMainButtonStyle main;
    // One colour drives both the text and the border, which is why both are compared with it
    // below.
    main.setColor(Color::redTextColor());
    main.setMinHeight(40);
    main.setMinWidth(120);
    EXPECT_EQ(main.textColor(), Color::redTextColor());
    EXPECT_EQ(main.borderColor(), Color::redTextColor());
    EXPECT_EQ(main.minimumHeight(), 40);
    EXPECT_EQ(main.minimumWidth(), 120);

    KVCTAButtonStyle cta;
    cta.setColor(Color::zantoBrand());
    EXPECT_EQ(cta.fillColor(), Color::zantoBrand());

    ActionsButtonStyle actions;
    // No setter is called first: these are the defaults.
    EXPECT_TRUE(actions.trailingAligned());
    EXPECT_EQ(actions.outerTopPadding(), 25);
    EXPECT_EQ(actions.outerTrailingPadding(), 25);

    HighEmphasisButtonStyle high;
    // The getter returns exactly the designed value, while the font rounds it: 0.1 * 64 = 6.4, so
    // the font holds 6/64 = 0.09375. That is 0.00625 off and within the 1/64 allowed below.
    EXPECT_DOUBLE_EQ(high.letterSpacing(), 0.1);
    // QFont keeps spacing in 1/64 pixel steps: the drawn spacing is the nearest step.
    EXPECT_NEAR(high.font().letterSpacing(), 0.1, 1.0 / 64);
}

} // namespace
} // namespace kv
