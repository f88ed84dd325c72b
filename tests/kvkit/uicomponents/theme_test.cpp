// The theme: font faces from the installed package, colour values, icon files and the constants of the
// older screens.
#include "uicomponents/theme/color.h"
#include "uicomponents/theme/fontfaces.h"
#include "uicomponents/theme/hexcolor.h"
#include "uicomponents/theme/image.h"
#include "uicomponents/theme/kvtheme.h"
#include "uicomponents/theme/uifont.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Pins the look of the kit by asking the theme for fonts, colours and icons and comparing what
// comes back with fixed values. Fonts are checked both as requested and as the font database
// resolves them, since a missing face would otherwise be replaced silently. Icons are followed
// from their name through the resource file to drawn pixels. Constants of the older screens are
// checked by value and, where one object is shared under several names, by address. Registered
// font faces stay for the whole process, so the tests that look faces up ask for registration
// themselves.
struct FaceCase {
    const char *name;
    UIFont::Size size;
    UIFont::CustomWeight weight;
    int pixelSize;
    const char *style; // the face the font database actually picks
};

class ThemeFonts : public testing::TestWithParam<FaceCase> {};

TEST_P(ThemeFonts, PickTheInstalledFaceAtThePointSize)
{
    const FaceCase &c = GetParam();
    const QFont font = UIFont::font(c.size, c.weight);
    // QFont only repeats what was asked for, while QFontInfo tells which installed font was
    // matched, so family and style are read from here.
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), u"Open Sans"_s);
    EXPECT_EQ(info.styleName(), QString::fromLatin1(c.style));
    // A font sized in points reports -1 here, so this also requires the size to be set in pixels.
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
}

// The medium weight is expected to resolve to the Semibold face; the other weights resolve to the
// face of their own name.
INSTANTIATE_TEST_SUITE_P(All, ThemeFonts,
    testing::Values(
        FaceCase{"body3_medium_is_semibold", UIFont::Size::body3, UIFont::CustomWeight::medium, 12, "Semibold"},
        FaceCase{"head5_regular", UIFont::Size::head5, UIFont::CustomWeight::regular, 22, "Regular"},
        FaceCase{"head6_bold", UIFont::Size::head6, UIFont::CustomWeight::bold, 32, "Bold"},
        FaceCase{"body2_light", UIFont::Size::body2, UIFont::CustomWeight::light, 14, "Light"},
        FaceCase{"body1_semibold", UIFont::Size::body1, UIFont::CustomWeight::semibold, 16, "Semibold"},
        FaceCase{"body6_italic", UIFont::Size::body6, UIFont::CustomWeight::italic, 8, "Italic"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ThemeFontNames, FaceNamesAndRawValues)
{
    // A face name is the family's raw value, a hyphen and the weight's raw value, which is lower
    // case.
    EXPECT_EQ(UIFont::faceName(UIFont::Family::openSans, UIFont::CustomWeight::semibold), u"OpenSans-semibold"_s);
    EXPECT_EQ(UIFont::faceName(UIFont::Family::system, UIFont::CustomWeight::regular), u".SFUIText-regular"_s);
    EXPECT_EQ(UIFont::sizeFromRaw(17), UIFont::Size::head4);
    // 15 and 13 lie between valid sizes such as 12, 14, 16 and 17; they give no value instead of
    // being rounded to a neighbour.
    EXPECT_FALSE(UIFont::sizeFromRaw(15).has_value());
    EXPECT_FALSE(UIFont::sizeFromRaw(13).has_value());
    // Raw values are matched exactly, letter case and spaces included, unlike the face lookup in
    // the next test.
    EXPECT_FALSE(UIFont::weightFromRaw(u"Bold"_s).has_value());
    EXPECT_EQ(UIFont::weightFromRaw(u"bold"_s), UIFont::CustomWeight::bold);
    EXPECT_EQ(UIFont::familyFromRaw(u"OpenSans"_s), UIFont::Family::openSans);
    EXPECT_FALSE(UIFont::familyFromRaw(u"Open Sans"_s).has_value());
}

TEST(ThemeFontNames, FaceLookupIgnoresLetterCase)
{
    FontFaces::ensureRegistered();
    const std::optional<QFont> older = FontFaces::font(u"OpenSans-SemiBold"_s, 14);
    const std::optional<QFont> newer = FontFaces::font(u"opensans-SEMIBOLD"_s, 14);
    // Both must hold a value before they are dereferenced below, as reading an empty optional is
    // undefined.
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(*older, *newer);
    EXPECT_FALSE(FontFaces::font(u"OpenSans-Black"_s, 14).has_value());
}

// The shell's style and the app font are named before the faces are registered; they must be the very fonts
// the registered faces give (a package whose files register under another family would break this), or the
// screens would draw in another family once the files are registered.
TEST(ThemeFontNames, FontsMadeBeforeRegistrationAreTheRegisteredFaces)
{
    FontFaces::ensureRegistered();
    for (const QString &face : {u"OpenSans-Regular"_s, u"OpenSans-Bold"_s, u"OpenSans-Italic"_s,
             u"OpenSans-BoldItalic"_s, u"OpenSans-Light"_s, u"OpenSans-SemiBold"_s, u"OpenSans-Medium"_s}) {
        const std::optional<QFont> registered = FontFaces::font(face, 15);
        const std::optional<QFont> early = FontFaces::fontBeforeRegistration(face, 15);
        // A face may be absent from both lookups but not from just one, so the two have to agree
        // on which faces exist.
        ASSERT_EQ(registered.has_value(), early.has_value()) << face.toStdString();
        if (registered) {
            EXPECT_EQ(early->family(), u"Open Sans"_s) << face.toStdString();
            // QFont equality compares the request, so family, size, weight and slant all have to
            // agree, not merely the face that gets drawn.
            EXPECT_EQ(*early, *registered) << face.toStdString();
        }
    }
    EXPECT_FALSE(FontFaces::fontBeforeRegistration(u"OpenSans-Black"_s, 15).has_value());
}

TEST(ThemeFontNames, AFolderWithoutFacesRegistersNothingAndFixedFontsFallBack)
{
    // C++ leaves open which of the two calls runs first, so the results have to be equal in either
    // order.
    EXPECT_EQ(FontFaces::registerFaces(u"/nonexistent-font-folder"_s), FontFaces::registerFaces());
    // The fixed fonts of the older screens never fail: unknown faces give the system font at that size.
    EXPECT_EQ(FontFaces::systemFont(13).pixelSize(), 13);
}

struct ColorCase {
    const char *name;
    QColor color;
    // Written as alpha, red, green, blue in upper case, so an opaque colour starts with FF.
    const char *hex;
};

class FixedColors : public testing::TestWithParam<ColorCase> {};

TEST_P(FixedColors, HaveTheirValues)
{
    // HexArgb keeps the alpha in the text, so a colour that turned translucent would fail too. Qt
    // writes lower-case digits, hence toUpper.
    EXPECT_EQ(GetParam().color.name(QColor::HexArgb).toUpper(), QString::fromLatin1(GetParam().hex));
}

// The colour functions run while googletest expands this table, before any test body or fixture,
// so they must work without set-up.
INSTANTIATE_TEST_SUITE_P(All, FixedColors,
    testing::Values(ColorCase{"brand", Color::brandColor(), "#FF0DA3D1"},
        ColorCase{"lightBrand", Color::lightBrandColor(), "#FF61B8D1"},
        ColorCase{"greenText", Color::greenTextColor(), "#FFA0BE3B"},
        ColorCase{"headerText", Color::headerTextColor(), "#FF4D4D4D"},
        ColorCase{"header", Color::headerColor(), "#FFD9D9D9"},
        ColorCase{"darkText", Color::darkTextColor(), "#FF222222"},
        ColorCase{"lightText", Color::lightTextColor(), "#FF666666"},
        ColorCase{"lightGrayBackground", Color::lightGrayBackgroundColor(), "#FFF6F6F6"},
        ColorCase{"actionsBackground", Color::actionsBackgroundColor(), "#FFEFEFEF"},
        ColorCase{"disabledText", Color::disabledTextColor(), "#FFC8C8C8"},
        ColorCase{"darkBlueBackground", Color::darkBlueBackgroundColor(), "#FF2F6D8B"},
        ColorCase{"redText", Color::redTextColor(), "#FFCC0000"},
        ColorCase{"orangeBackground", Color::orangeBackgroundColor(), "#FFFF9933"},
        ColorCase{"zantoBrand", Color::zantoBrand(), "#FFCC0033"},
        ColorCase{"zantoBrandSecondary", Color::zantoBrandSecondary(), "#FF002171"},
        ColorCase{"zantoBrandSecondary50", Color::zantoBrandSecondary50(), "#FFF0F3FF"},
        ColorCase{"zantoMono200", Color::zantoMono200(), "#FFF5F5F5"},
        ColorCase{"zantoContentSecondary", Color::zantoContentSecondary(), "#FF545454"},
        ColorCase{"zantoBackgroundPrimary", Color::zantoBackgroundPrimary(), "#FFFFFFFF"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RoleColors, EveryNamedRoleResolvesAndUnknownNamesDoNot)
{
    const QStringList names = Color::roleColorNames();
    // The count is fixed on purpose of the check: adding or removing a role means changing it here
    // as well.
    EXPECT_EQ(names.size(), 27);
    for (const QString &name : names)
        EXPECT_TRUE(Color::named(name).isValid()) << name.toStdString();
    // An unknown name gives an invalid QColor, which is how callers can tell it from black.
    EXPECT_FALSE(Color::named(u"sysColorNothing"_s).isValid());
    EXPECT_EQ(Color::sysColorOnSurface(), Color::named(u"sysColorOnSurface"_s));
    // Text roles stand out from their containers.
    EXPECT_GT(qAbs(Color::sysColorOnErrorContainer().lightness() - Color::sysColorErrorContainer().lightness()), 100);
    // Lightness runs from 0 to 255, and the absolute difference accepts light text on dark as well
    // as dark on light.
    EXPECT_GT(
        qAbs(Color::sysColorOnSecondaryContainer().lightness() - Color::sysColorSecondaryContainer().lightness()), 100);
}

// Every icon name resolves to a file of the kit that draws something.
void expectDrawableIcon(const QUrl &url)
{
    // A failed ASSERT leaves only this function, so the loops that call it go on to the next icon.
    ASSERT_EQ(url.scheme(), u"qrc"_s) << url.toString().toStdString();
    // QFile and QSvgRenderer take resource paths, not qrc URLs: qrc:/a/b.svg has to become
    // :/a/b.svg.
    const QString path = u':' + url.path();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid()) << path.toStdString();
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without clearing it, leftovers would be counted as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // A file can parse correctly and still draw nothing, so more than 10 of the 576 pixels must
    // have some opacity.
    EXPECT_GT(inked, 10) << path.toStdString();
}

TEST(Icons, EverySymbolHasItsPicture)
{
    // Both sizes guard the lists that the loops below walk: a symbol dropped from its list would
    // otherwise go unchecked without notice.
    EXPECT_EQ(Image::allSymbols().size(), 16);
    EXPECT_EQ(Image::allKVSymbols().size(), 38);
    for (Image::Symbol symbol : Image::allSymbols())
        expectDrawableIcon(Image::url(symbol));
    for (Image::KVSymbol symbol : Image::allKVSymbols())
        expectDrawableIcon(Image::url(symbol));
}

TEST(Icons, RawValues)
{
    EXPECT_EQ(Image::rawValue(Image::Symbol::circlecheckmark), u"checkmark.circle.fill"_s);
    EXPECT_EQ(Image::rawValue(Image::Symbol::warningFill), u"exclamationmark.triangle.fill"_s);
    EXPECT_EQ(Image::symbolFromRaw(u"arrow.triangle.2.circlepath"_s), Image::Symbol::arrowCircle);
    EXPECT_EQ(Image::kvSymbolFromRaw(u"kvLogo"_s), Image::KVSymbol::kvLogo);
    // Lookup is case-sensitive: kvLogo is found and KVLogo is not.
    EXPECT_FALSE(Image::kvSymbolFromRaw(u"KVLogo"_s).has_value());
    // The kit's own asset, never an app image of the same name.
    EXPECT_TRUE(Image::url(Image::KVSymbol::kvLogo).path().contains(u"/Kelvaro/UIComponents/icons/kvsymbols/"_s));
}

TEST(Icons, NamedImagesDropTheOlderSuffixAndRefusePaths)
{
    EXPECT_EQ(Image::named(u"ios7-nav-wqn.png"_s), Image::named(u"ios7-nav-wqn"_s));
    // Two empty URLs would also be equal, so the result is drawn as well to show that a picture
    // was found.
    expectDrawableIcon(Image::named(u"ios7-nav-wqn.png"_s));
    EXPECT_TRUE(Image::named(u""_s).isEmpty());
    // A name with a path in it yields an empty URL, just as an empty name does.
    EXPECT_TRUE(Image::named(u"../secret"_s).isEmpty());
}

TEST(Icons, TintingReplacesTheInk)
{
    const QUrl url = Image::tinted(Image::url(Image::Symbol::chevronDown), Qt::white);
    ASSERT_TRUE(url.toString().startsWith(u"data:image/svg+xml;base64,"_s));
    // The data URL carries the whole SVG in base64 after its first comma, so decoding that part
    // gives the text to inspect.
    const QByteArray svg = QByteArray::fromBase64(url.toString().section(u',', 1).toLatin1());
    EXPECT_TRUE(svg.contains("#FFFFFF"));
    // The old ink must be gone completely: one shape left in #191C1C would show in the wrong
    // colour beside the white ones.
    EXPECT_FALSE(svg.contains("#191C1C"));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    // A URL that is not one of the kit's resources gives an empty result.
    EXPECT_TRUE(Image::tinted(QUrl(u"https://example.com/x.svg"_s), Qt::white).isEmpty());
}

TEST(OlderScreenConstants, HexColorsIgnoreHighBitsAndMatchTheBrandBlue)
{
    EXPECT_EQ(colorFromHex(0x0CA2D0, 1), KVTheme::kvBlueBrandColor());
    // Only the low 24 bits make the colour, so 0xFF0CA2D0 and 0x0CA2D0 are equal; opacity comes
    // from the second argument alone.
    EXPECT_EQ(colorFromHex(0xFF0CA2D0, 1), colorFromHex(0x0CA2D0, 1));
    // QColor stores alpha as an integer, so 0.25 comes back only approximately.
    EXPECT_NEAR(colorFromHex(0x123456, 0.25).alphaF(), 0.25, 0.01);
    EXPECT_EQ(KVTheme::Roster::sysColorOnSurface().name(), u"#191c1c"_s);
    EXPECT_EQ(KVTheme::Roster::sysColorOnSurfaceVariantLow().name(), u"#6f787f"_s);
    EXPECT_EQ(KVTheme::Roster::sectionTitleAttributes().foregroundColor, QColor(111, 120, 127));
    // This is the theme's #0DA3D1, one step per channel away from the older #0CA2D0 above; the two
    // blues are not interchangeable.
    EXPECT_EQ(KVTheme::Roster::viewMoreAttributes().foregroundColor, Color::brandColor());
    EXPECT_TRUE(KVTheme::Roster::viewMoreAttributes().underline);
}

TEST(OlderScreenConstants, SharedObjectsAreMadeOnce)
{
    // The accessors return references, and equal addresses show that both names lead to one font,
    // so a change to it reaches both.
    EXPECT_EQ(&KVUIFonts::openSansMedium_12(), &KVTheme::TaskList::headerRowFont());
    EXPECT_EQ(&KVTheme::PTO::ptoInfoFont(), &KVUIFonts::openSansRegular_13());
    EXPECT_EQ(&KVTheme::Roster::jobNameAttributes(), &KVTheme::Roster::jobNameAttributes());
    // The same mapping as in the newer fonts: medium is drawn with the Semibold face.
    EXPECT_EQ(QFontInfo(KVUIFonts::openSansMedium_12()).styleName(), u"Semibold"_s);
    EXPECT_EQ(KVUIFonts::openSansMedium_12().pixelSize(), 12);
    EXPECT_EQ(QFontInfo(KVUIFonts::openSansLight_13()).styleName(), u"Light"_s);
    EXPECT_EQ(KVTheme::TaskList::centerParagraphStyle().alignment(), Qt::AlignHCenter);
}

TEST(OlderScreenConstants, TextSizeWrapsWithinTheWidth)
{
    const QFont &font = KVUIFonts::openSansRegular_14();
    const QSizeF oneLine = textSize(font, u"Shift"_s, 300);
    const QSizeF wrapped = textSize(font, u"A rather long note about the shift that cannot fit on one line"_s, 120);
    EXPECT_GT(oneLine.height(), 0);
    EXPECT_LE(wrapped.width(), 120);
    // The long note must take at least three lines at width 120; the 1 allows for rounding in the
    // measured heights.
    EXPECT_GE(wrapped.height(), 3 * oneLine.height() - 1);
}

} // namespace
} // namespace kv
