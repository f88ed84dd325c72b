/*
 * Supplies the app's shared colours, fonts and date formatters. The constructor fills the colour
 * and font fields at once and stores the device locale, while each shared formatter waits until
 * sharedFormatter first asks for it and is then kept. The named colour methods work out their
 * result on each call and do not read the colour fields, so a value that appears in both places
 * has to be changed in both. The text attribute methods pair a stored font with a colour, and
 * GlobalAppearance takes its bar styles from them.
 */
#include "shell/style/kvglobalproperties.h"

#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"
#include "uicomponents/theme/fontfaces.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Channels are fractions of full intensity, not bytes. Alpha is fixed at 1, so a colour made
// through this helper is opaque.
QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
}

QColor grey(double white)
{
    return rgb(white, white, white);
}

// Takes 0xRRGGBB and ignores higher bits. For 0x888C90 the bytes are 136, 140 and 144, which
// become about 0.533, 0.549 and 0.565.
QColor hex(unsigned value)
{
    return rgb(((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0);
}

// Named without the font database: the style is made at launch, and the faces are registered once the first
// frame is swapped or at the kit's first font lookup, whichever comes first.
QFont face(const char *faceName, int points)
{
    // When no font comes back for the name, the system font below stands in at the same size.
    if (auto font = FontFaces::fontBeforeRegistration(QString::fromLatin1(faceName), points))
        return *font;
    // The fallback reads weight and slant out of the face name: "OpenSans-Light" gives 300
    // upright, "OpenSans-BoldItalic" 700 italic, "Helvetica Neue" 400 upright. The match is
    // case-sensitive, so a new face name has to spell these parts the same way.
    const QString name = QString::fromLatin1(faceName);
    const bool bold = name.contains(u"Bold"_s);
    const int weight = bold ? 700 : name.contains(u"SemiBold"_s) ? 600 : name.contains(u"Light"_s) ? 300 : 400;
    return FontFaces::systemFont(points, weight, name.contains(u"Italic"_s));
}

// For text whose layout must not follow the user's region: the POSIX locale keeps month names,
// digits and separators the same on every device.
DateFormatter fixedFormatter(const QString &pattern, const QString &timeZone)
{
    DateFormatter::Options options;
    options.locale = u"en_US_POSIX"_s;
    // An empty zone leaves the option at its default; only a given name is looked up.
    if (!timeZone.isEmpty())
        options.timeZone = TimeZone::named(timeZone);
    return DateFormatter::withPattern(pattern, options);
}

} // namespace

// The template says which date parts to show, and the locale decides their order and punctuation.
// Use fixedFormatter where the layout itself matters.
DateFormatter KVGlobalProperties::templateFormatter(
    const QString &dateTemplate, const QString &timeZone, const QString &locale)
{
    // A skeleton is made of field letters alone, so separators are dropped: "eee, MMM d" becomes
    // "eeeMMMd". Literal words in a template would be read as fields.
    QString skeleton;
    for (const QChar c : dateTemplate)
        if (c.isLetter())
            skeleton += c;
    DateFormatter::Options options;
    options.locale = locale;
    if (!timeZone.isEmpty())
        options.timeZone = TimeZone::named(timeZone);
    return DateFormatter::withSkeleton(skeleton, options);
}

// The result of DeviceEnvironment::current() is dereferenced here, so the environment must be
// available before this object is made. The fonts are also chosen here once, and a face that fell
// back to the system font keeps that fallback in its field.
KVGlobalProperties::KVGlobalProperties()
    : m_KVGrayColor_1(rgb(0.13333, 0.13333, 0.13333))
    , m_KVGrayColor_2(rgb(0.961, 0.961, 0.961))
    , m_KVGrayColor_3(rgb(0.25, 0.25, 0.25))
    , m_KVGrayColor_4(rgb(0.9255, 0.9255, 0.9255))
    , m_KVOrangeColor_1(rgb(0.8784, 0.6588, 0.12157))
    , m_KVGreenColor_1(rgb(0.5412, 0.6392, 0))
    , m_KVBlueColor_1(rgb(0.86666667, 0.93333333, 0.99607843))
    , m_KVBlueColor_2(rgb(0.05, 0.64, 0.82))
    , m_KVBlueColor_3(rgb(0.03, 0.44, 0.56))
    , m_KV222222(rgb(0.086, 0.086, 0.086))
    , m_KVF4F4F4(rgb(0.95, 0.95, 0.95))
    , m_KVE4E4E4(rgb(0.894, 0.894, 0.894))
    , m_KV7C7C7C(rgb(0.48, 0.48, 0.48))
    , m_KV474747(rgb(0.27, 0.27, 0.27))
    , m_KV666666(rgb(0.4, 0.4, 0.4))
    , m_KVD0D0D0(rgb(0.81, 0.81, 0.81))
    , m_KVEC1505(rgb(0.92, 0.082, 0.019))
    , m_KVCCCCCC(rgb(0.8, 0.8, 0.8))
    , m_KVPillBorder(rgb(0.47, 0.517, 0.847))
    , m_cellBorderColor(rgb(0.85, 0.85, 0.85))
    , m_openSansBold_9(face("OpenSans-Bold", 9))
    , m_openSansBold_10(face("OpenSans-Bold", 10))
    , m_openSansBold_12(face("OpenSans-Bold", 12))
    , m_openSansBold_13(face("OpenSans-Bold", 13))
    , m_openSansBold_14(face("OpenSans-Bold", 14))
    , m_openSansBold_16(face("OpenSans-Bold", 16))
    , m_openSansRegular_10(face("OpenSans-Regular", 11))
    , m_openSansRegular_11(face("OpenSans-Regular", 11))
    , m_openSansRegular_12(face("OpenSans-Regular", 12))
    , m_openSansRegular_13(face("OpenSans-Regular", 13))
    , m_openSansRegular_14(face("OpenSans-Regular", 14))
    , m_openSansRegular_16(face("OpenSans-Regular", 16))
    , m_openSansRegular_18(face("OpenSans-Regular", 18))
    , m_openSansRegular_20(face("OpenSans-Regular", 20))
    , m_openSansRegular_21(face("OpenSans-Regular", 21))
    , m_openSansItalic_12(face("OpenSans-Italic", 12))
    , m_openSansItalic_14(face("OpenSans-Italic", 14))
    , m_openSansBoldItalic_14(face("OpenSans-BoldItalic", 14))
    , m_openSansLight_10(face("OpenSans-Light", 10))
    , m_openSansLight_11(face("OpenSans-Light", 11))
    , m_openSansLight_12(face("OpenSans-Light", 12))
    , m_openSansLight_13(face("OpenSans-Light", 13))
    , m_openSansLight_14(face("OpenSans-Light", 14))
    , m_openSansLight_15(face("OpenSans-Light", 15))
    , m_openSansLight_16(face("OpenSans-Light", 16))
    , m_openSansLight_17(face("OpenSans-Light", 17))
    , m_openSansMedium_9(face("OpenSans-SemiBold", 9))
    , m_openSansMedium_10(face("OpenSans-SemiBold", 10))
    , m_openSansMedium_11(face("OpenSans-SemiBold", 11))
    , m_openSansMedium_12(face("OpenSans-SemiBold", 12))
    , m_openSansMedium_13(face("OpenSans-SemiBold", 13))
    , m_openSansMedium_14(face("OpenSans-SemiBold", 14))
    , m_openSansMedium_15(face("OpenSans-SemiBold", 15))
    , m_openSansMedium_16(face("OpenSans-SemiBold", 16))
    , m_openSansMedium_17(face("OpenSans-SemiBold", 17))
    , m_openSansMedium_18(face("OpenSans-SemiBold", 18))
    , m_openSansMedium_20(face("OpenSans-SemiBold", 20))
    , m_openSansMedium_21(face("OpenSans-SemiBold", 21))
    , m_openSansMedium_22(face("OpenSans-SemiBold", 22))
    , m_titleFont(face("OpenSans-Bold", 17))
    , m_helveticaNeue_12(face("Helvetica Neue", 12))
    // The formatters are made on first use, but a locale change while the app runs reaches them only at
    // the next launch.
    , m_templateLocale(DeviceEnvironment::current()->localeId)
{
}

KVGlobalProperties::~KVGlobalProperties() = default;

namespace {

/** How each shared formatter is made: a template in the device locale or a fixed pattern, in a zone or the device's. */
struct SharedFormatterSpec {
    // True keeps the text as the exact layout, false treats it as a template for the locale to
    // arrange.
    bool fixed;
    // Plain UTF-16 literals let the table be constexpr, which QString members would not.
    const char16_t *text;
    const char16_t *zone; // empty: the device's
};

// The position is the formatter's public number less one, so inserting or reordering rows changes
// what existing callers get. Rows 4 and 12 share a template and differ only in zone. The "jj"
// hour, which follows the locale's 12 or 24 hour habit, has meaning only in a skeleton, so such
// rows must stay templates.
constexpr std::array<SharedFormatterSpec, 14> sharedFormatterSpecs{{
    {false, u"MM/dd/yyyy", u""},
    {false, u"MMMM y", u""},
    {false, u"eee MM/dd/yyyy jj:mm", u""},
    {false, u"eee, MMM d", u""},
    {false, u"M/d/yy   jj:mm", u""},
    {false, u"jj:mm", u""},
    {false, u"MM/dd/yyyy, jj:mm zzz", u""},
    {false, u"MMM", u""},
    {false, u"M/d/yy", u""},
    {true, u"M.d.yyyy", u""},
    {true, u"M/d/yyyy", u""},
    {false, u"eee, MMM d", u"America/Chicago"},
    {true, u"M.d.yyyy", u"America/Chicago"},
    {false, u"MMMM d, yyyy", u""},
}};

} // namespace

// Numbers run from 1 to 14: 12 reads index 11, the "eee, MMM d" template in the Chicago zone. The
// reference points into this object and must not outlive it.
const DateFormatter &KVGlobalProperties::sharedFormatter(std::size_t number) const
{
    // Adding a row without raising the count in the class, or the reverse, stops the build.
    static_assert(sharedFormatterSpecs.size() == sharedFormatterCount);
    // Zero wraps to the largest std::size_t, so it fails the bounds check of at() below with
    // std::out_of_range, as a number above 14 does.
    const std::size_t index = number - 1;
    // Threads that ask for the same formatter at once wait for a single build, and each index has
    // its own flag, so different formatters do not block each other. If the build throws, the flag
    // stays unset and the next call tries again.
    std::call_once(m_formatterMade.at(index), [this, index] {
        const SharedFormatterSpec &spec = sharedFormatterSpecs.at(index);
        const QString text = QString::fromUtf16(spec.text);
        const QString zone = QString::fromUtf16(spec.zone);
        m_formatters.at(index)
            = spec.fixed ? fixedFormatter(text, zone) : templateFormatter(text, zone, m_templateLocale);
    });
    return *m_formatters.at(index);
}

// About 0.133 of white, the same grey as darkTextColor; the two are written separately and can be
// changed apart.
QColor KVGlobalProperties::blackBackgroundColor() const
{
    return grey(34.0 / 255);
}
QColor KVGlobalProperties::darkGrayBackgroundColor() const
{
    return grey(0.6);
}
QColor KVGlobalProperties::lightGrayBackgroundColor() const
{
    return grey(246.0 / 255);
}
QColor KVGlobalProperties::darkTextColor() const
{
    return grey(34.0 / 255);
}
QColor KVGlobalProperties::lightTextColor() const
{
    return grey(0.4);
}
QColor KVGlobalProperties::veryLightTextColor() const
{
    return grey(0.8);
}
QColor KVGlobalProperties::disabledTextColor() const
{
    return grey(200.0 / 255);
}
QColor KVGlobalProperties::header1TextColor() const
{
    return grey(77.0 / 255);
}
// GlobalAppearance uses this for the tint and navigation bar, and for toolbars off the phone. The
// field m_KVBlueColor_2 holds the same three numbers on its own.
QColor KVGlobalProperties::blueBrandColor() const
{
    return rgb(0.05, 0.64, 0.82);
}
QColor KVGlobalProperties::blueStatusBarColor() const
{
    return rgb(8.0 / 255, 112.0 / 255, 144.0 / 255);
}
QColor KVGlobalProperties::lightBlueBackgroundColor() const
{
    return rgb(224.0 / 255, 243.0 / 255, 249.0 / 255);
}
QColor KVGlobalProperties::redBackgroundColor() const
{
    return rgb(0.8, 0, 0);
}
QColor KVGlobalProperties::redTextColor() const
{
    return rgb(0.8, 0, 0);
}
QColor KVGlobalProperties::blueTextColor() const
{
    return rgb(0, 0.6, 0.8);
}
QColor KVGlobalProperties::blueBackgroundColor() const
{
    return rgb(0, 0.6, 0.8);
}
QColor KVGlobalProperties::orangeBackgroundColor() const
{
    return rgb(1, 0.6, 0.2);
}
QColor KVGlobalProperties::greenTextColor() const
{
    return rgb(160.0 / 255, 190.0 / 255, 59.0 / 255);
}
QColor KVGlobalProperties::goldBackgroundColor() const
{
    return rgb(256.0 / 255, 174.0 / 255, 18.0 / 255);
}
QColor KVGlobalProperties::gogoGreenColor() const
{
    return rgb(0.82, 0.88, 0.6);
}
QColor KVGlobalProperties::lemonYellowColor() const
{
    return rgb(0.97, 0.94, 0.6);
}
QColor KVGlobalProperties::tableViewCellSelectionColor() const
{
    return rgb(0.91, 0.94, 0.98);
}
// Written as a hex code rather than fractions, hence the separate helper.
QColor KVGlobalProperties::todoGreyLabelsTextColor() const
{
    return hex(0x888C90);
}

// White text relies on a dark or coloured bar behind it, which GlobalAppearance provides with the
// brand colour.
KVGlobalProperties::TextAttributes KVGlobalProperties::navigationTitleTextAttributes() const
{
    return {m_openSansBold_16, QColor(Qt::white)};
}

// The normal, selected and disabled styles share one font and differ only in colour, so a button's
// text keeps its width when its state changes.
KVGlobalProperties::TextAttributes KVGlobalProperties::barButtonItemTextAttributes() const
{
    return {m_openSansMedium_14, QColor(Qt::white)};
}

KVGlobalProperties::TextAttributes KVGlobalProperties::barButtonItemTextAttributesSelected() const
{
    return {m_openSansMedium_14, darkTextColor()};
}

KVGlobalProperties::TextAttributes KVGlobalProperties::barButtonItemTextAttributesDisabled() const
{
    return {m_openSansMedium_14, disabledTextColor()};
}

// Gives a thinner line on dense screens: at scale 2, 0.5 covers exactly one device pixel, and at
// scale 3 it covers one and a half. A scale of 1 or less gives 1.0.
double KVGlobalProperties::separatorSizeForDisplay(double screenScale)
{
    return screenScale > 1 ? 0.5 : 1.0;
}

} // namespace kv
