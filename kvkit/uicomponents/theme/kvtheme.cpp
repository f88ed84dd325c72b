/*
 * Holds the fonts, colours and text attributes of the theme, nearly all as function-local statics
 * built on first use and returned by reference. Attributes draw on the font and colour functions,
 * and fonts lead through KVUIFonts to fixedFont(), which asks FontFaces and falls back to the
 * system font. Building on first use means no order between source files matters, but it also
 * fixes each result for the life of the process. textSize() stands apart and measures wrapped text
 * afresh at each call.
 */
#include "uicomponents/theme/kvtheme.h"

#include "uicomponents/theme/color.h"
#include "uicomponents/theme/fontfaces.h"
#include "uicomponents/theme/hexcolor.h"

#include <QFontMetricsF>
#include <QRectF>

#include <limits>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// FontFaces::font() registers the default folder first, so the first font asked for here starts
// the font database.
QFont fixedFont(const QString &face, double points)
{
    if (std::optional<QFont> font = FontFaces::font(face, points))
        return *font;
    // Only the size carries over to the fallback. The weight defaults to 400, so a missing bold or
    // semibold face comes out as the system font at normal weight.
    return FontFaces::systemFont(points);
}

// Level is 0 to 255, unlike the 0 to 1 scale in Color: grey(17) is #111111.
QColor grey(int level)
{
    return QColor(level, level, level);
}

} // namespace

const QFont &KVUIFonts::openSansRegular_12()
{
    // The static keeps whichever font the first call produced. If that was the fallback,
    // registering the face later does not change it.
    static const QFont font = fixedFont(u"OpenSans-Regular"_s, 12);
    return font;
}

const QFont &KVUIFonts::openSansBold_12()
{
    static const QFont font = fixedFont(u"OpenSans-Bold"_s, 12);
    return font;
}

const QFont &KVUIFonts::openSansRegular_13()
{
    static const QFont font = fixedFont(u"OpenSans-Regular"_s, 13);
    return font;
}

const QFont &KVUIFonts::openSansRegular_14()
{
    static const QFont font = fixedFont(u"OpenSans-Regular"_s, 14);
    return font;
}

const QFont &KVUIFonts::openSansLight_13()
{
    static const QFont font = fixedFont(u"OpenSans-Light"_s, 13);
    return font;
}

const QFont &KVUIFonts::openSansMedium_12()
{
    // "Medium" is drawn in SemiBold. The face lookup ignores case, so this name finds the
    // "opensans-semibold" entry with weight DemiBold.
    static const QFont font = fixedFont(u"OpenSans-SemiBold"_s, 12);
    return font;
}

const QFont &KVUIFonts::openSansMedium_15()
{
    static const QFont font = fixedFont(u"OpenSans-SemiBold"_s, 15);
    return font;
}

namespace KVTheme {

const QColor &kvBlueBrandColor()
{
    // Gives (12, 162, 208). Color::brandColor() is a separate definition with slightly different
    // components, about (13, 163, 209), so changing one leaves the other alone.
    static const QColor color = colorFromHex(0x0CA2D0);
    return color;
}

namespace MyPay {
const QColor &mainBlue()
{
    static const QColor color(8, 112, 144);
    return color;
}
const QColor &mainDarkTextColor()
{
    static const QColor color = grey(17);
    return color;
}
} // namespace MyPay

namespace TaskList {
const QFont &headerRowFont()
{
    return KVUIFonts::openSansMedium_12();
}
const QFont &subheaderRowFont()
{
    return KVUIFonts::openSansRegular_12();
}
const TextAttributes &headerTitleAttributes()
{
    static const TextAttributes attributes{headerRowFont(), QColor(Qt::white)};
    return attributes;
}
const TextAttributes &subHeaderTitleAttributes()
{
    // The nullopt means that no text colour is set here, unlike the white of the header row.
    static const TextAttributes attributes{subheaderRowFont(), std::nullopt};
    return attributes;
}
const QColor &tLRowHeaderControlBackgroundColor()
{
    static const QColor color(Qt::black);
    return color;
}
const QColor &tLRowSubHeaderControlBackgroundColor()
{
    // The same grey as Color::headerColor(), where 0.851 of 255 is 217, but defined independently.
    static const QColor color = grey(217);
    return color;
}
// Returned by value, so a caller may adjust its option without affecting others.
QTextOption centerParagraphStyle()
{
    return QTextOption(Qt::AlignHCenter);
}
} // namespace TaskList

namespace PTO {
const QColor &mainDarkTextColor()
{
    // Equal to MyPay's dark text today, yet a separate static, so the two areas can differ later.
    static const QColor color = grey(17);
    return color;
}
const QFont &ptoBalanceFont()
{
    return KVUIFonts::openSansMedium_15();
}
const QFont &ptoInfoFont()
{
    return KVUIFonts::openSansRegular_13();
}
const QFont &ptoHintInfoFont()
{
    return KVUIFonts::openSansLight_13();
}
const QFont &ptoBalanceHourFont()
{
    // Returns the very same font object as ptoInfoFont(); a different size for one needs its own
    // KVUIFonts entry.
    return KVUIFonts::openSansRegular_13();
}
const TextAttributes &ptoBalanceAttr()
{
    // Qt::gray is (160, 160, 164), slightly bluish and not a result of grey().
    static const TextAttributes attributes{ptoBalanceFont(), QColor(Qt::gray)};
    return attributes;
}
const TextAttributes &ptoBalanceInfoAttr()
{
    static const TextAttributes attributes{ptoInfoFont(), mainDarkTextColor()};
    return attributes;
}
const TextAttributes &ptoBalanceHourAttr()
{
    static const TextAttributes attributes{ptoBalanceHourFont(), QColor(Qt::gray)};
    return attributes;
}
const TextAttributes &ptoBalanceHintAttr()
{
    static const TextAttributes attributes{ptoHintInfoFont(), QColor(Qt::gray)};
    return attributes;
}
} // namespace PTO

namespace Actions {
const QColor &mainBackgroundColor()
{
    // Color::actionsBackgroundColor() reads this, while viewMoreAttributes() below reads
    // Color::brandColor(). The two sources depend on each other, but neither call leads back to
    // its caller.
    static const QColor color = grey(239);
    return color;
}
} // namespace Actions

namespace Roster {
// Fixed, as the older rows were drawn: a change of the role colour table leaves them as they are.
const QColor &sysColorOnSurface()
{
    // Equal to 0x191C1C, the present value of the role colour of the same name, but written out so
    // that it does not follow the table.
    static const QColor color(25, 28, 28);
    return color;
}
const QColor &sysColorOnSurfaceVariantLow()
{
    static const QColor color(111, 120, 127);
    return color;
}
const QFont &mediumFont()
{
    return KVUIFonts::openSansMedium_12();
}
const QFont &regularFont()
{
    return KVUIFonts::openSansRegular_14();
}
const QFont &secondaryFont()
{
    return KVUIFonts::openSansRegular_12();
}
const TextAttributes &regullarAttributes()
{
    static const TextAttributes attributes{regularFont(), QColor(Qt::black)};
    return attributes;
}
const TextAttributes &secondaryAttributes()
{
    static const TextAttributes attributes{secondaryFont(), grey(103)};
    return attributes;
}
const TextAttributes &viewMoreAttributes()
{
    // The one attribute set here that gives a third value; the others leave it at its default.
    static const TextAttributes attributes{KVUIFonts::openSansRegular_13(), Color::brandColor(), true};
    return attributes;
}
const TextAttributes &shiftNotesAttr()
{
    static const TextAttributes attributes{KVUIFonts::openSansRegular_13(), std::nullopt};
    return attributes;
}
const TextAttributes &badgeAttributes()
{
    // Badge, consent and schedule texts share these values but keep separate statics, so each can
    // be restyled alone.
    static const TextAttributes attributes{secondaryFont(), QColor(Qt::black)};
    return attributes;
}
const TextAttributes &requireConsentAttributes()
{
    static const TextAttributes attributes{secondaryFont(), QColor(Qt::black)};
    return attributes;
}
const TextAttributes &outsideGFERegularScheduleAttributes()
{
    static const TextAttributes attributes{secondaryFont(), QColor(Qt::black)};
    return attributes;
}
const TextAttributes &jobNameAttributes()
{
    static const TextAttributes attributes{mediumFont(), sysColorOnSurface()};
    return attributes;
}
const TextAttributes &sectionTitleAttributes()
{
    static const TextAttributes attributes{secondaryFont(), sysColorOnSurfaceVariantLow()};
    return attributes;
}
const TextAttributes &sectionDetailsAttributes()
{
    static const TextAttributes attributes{secondaryFont(), sysColorOnSurface()};
    return attributes;
}
} // namespace Roster

} // namespace KVTheme

// Gives the size the text needs when wrapped to the width, in device-independent pixels for the
// theme's fonts, which are set by pixel size. Fractions are kept, so a caller that needs whole
// pixels must round up.
QSizeF textSize(const QFont &font, const QString &text, double constrainedToWidth)
{
    const QFontMetricsF metrics(font);
    // The height is practically unlimited, so only the width constrains the layout and the result
    // grows with the number of lines.
    const QRectF bounds(0, 0, constrainedToWidth, std::numeric_limits<double>::max());
    // Lines break only between words, so a single word wider than the limit can make the returned
    // width exceed it.
    return metrics.boundingRect(bounds, Qt::TextWordWrap, text).size();
}

} // namespace kv
