/*
 * Serves colours as QColor values from two main sources. Fixed colours are built at each call from
 * components between 0 and 1, apart from one taken from KVTheme::Actions and two Qt global
 * colours. Role colours go through named(), which scans a compile-time table of names and packed
 * values. The role accessors are that same lookup with a fixed key, so their strings must match
 * the table letter for letter. The table is constexpr, so lookups do not depend on static
 * initialisation order.
 */
#include "uicomponents/theme/color.h"

#include "uicomponents/theme/kvtheme.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Components run from 0 to 1 and alpha is left at its default, so the result is opaque. The casts
// keep the callers' double arithmetic from narrowing implicitly to the float parameters.
QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

// Equal components give a neutral grey: 0 is black, 1 is white, and 77 / 255.0 gives about 0.302,
// the grey #4D4D4D.
QColor white(double level)
{
    return rgb(level, level, level);
}

// A plain literal type, so the whole table can be built at compile time; a QString or QColor
// member would not fit as simply.
struct RoleColor {
    const char16_t *name;
    // Packed as 0xAARRGGBB. Nearly all rows are opaque (0xFF); the last has alpha 0x14, which is
    // 20 of 255 or about 8 percent.
    QRgb argb;
};

// The kit's role colours (light appearance). Text roles ("On...") are picked for contrast over the
// container colour of the same stem.
constexpr std::array<RoleColor, 27> roleColors{{
    {u"sysColorPrimary", 0xFF00668A},
    {u"sysColorOnPrimary", 0xFFFFFFFF},
    {u"sysColorAccent", 0xFF1B7F5B},
    {u"sysColorAccentContainer", 0xFFC8F0DC},
    {u"sysColorWarning", 0xFFF5B400},
    {u"sysColorWarningContainer", 0xFFFFF0C7},
    {u"sysColorPositiveContainer", 0xFFD4F4DD},
    {u"sysColorSurfaceContainer", 0xFFECEEF0},
    {u"sysColorOnSurface", 0xFF191C1C},
    {u"sysColorOnSurfaceVariant", 0xFF40484C},
    {u"sysColorOnSurfaceVariantLow", 0xFF6F787F},
    {u"sysColorPrimaryContainer", 0xFFC4E7FF},
    {u"sysColorSecondaryContainer", 0xFFD3E5F2},
    {u"sysColorOnSecondaryContainer", 0xFF0B1E28},
    {u"sysColorOnErrorContainer", 0xFF8C1D18},
    {u"sysColorErrorContainer", 0xFFFFDAD6},
    {u"themePrimitivesMono600", 0xFF757575},
    {u"outlineVariant", 0xFFC0C8CD},
    {u"outlineVariantLight", 0xFFDDE3E7},
    {u"sysColorOnTertiaryContainer", 0xFF171837},
    {u"sysColorSurfaceBright", 0xFFF8FAFB},
    {u"sysColorSurfaceContainerLow", 0xFFF2F4F5},
    {u"sysColorSurfaceContainerLowest", 0xFFFFFFFF},
    {u"sysColorOnPrimaryContainer", 0xFF001E2C},
    {u"sysColorInverseOnSurface", 0xFFEFF1F3},
    {u"sysColorInverseSurface", 0xFF2E3133},
    {u"surfacesStateLayersOnPrimaryFixedOpacity8", 0x14001E2C},
}};

} // namespace

QColor Color::yellowBackgroundColor()
{
    return rgb(0.97, 0.94, 0.6);
}
QColor Color::selectedRowColor()
{
    return rgb(0.91, 0.94, 0.98);
}
QColor Color::greenTextColor()
{
    // The divisor is written 255.0 to force floating-point division; with a plain 255, 160 / 255
    // would be 0 and the colour would turn black.
    return rgb(160 / 255.0, 190 / 255.0, 59 / 255.0);
}
QColor Color::headerColor()
{
    return rgb(0.851, 0.851, 0.851);
}
QColor Color::headerTextColor()
{
    return white(77 / 255.0);
}
QColor Color::darkGrayBackgroundColor()
{
    return white(0.6);
}
QColor Color::blueTextColor()
{
    return rgb(0, 0.6, 0.8);
}
QColor Color::disabledTextColor()
{
    return white(200 / 255.0);
}
QColor Color::brandColor()
{
    return rgb(0.05, 0.64, 0.82);
}
QColor Color::lightBrandColor()
{
    return rgb(0.38, 0.72, 0.82);
}
QColor Color::redBackgroundColor()
{
    return rgb(0.8, 0, 0);
}
QColor Color::orangeBackgroundColor()
{
    return rgb(1, 0.6, 0.2);
}
QColor Color::lightTextColor()
{
    return white(0.4);
}
QColor Color::lightGrayBackgroundColor()
{
    return white(246 / 255.0);
}
QColor Color::actionsBackgroundColor()
{
    // The value belongs to KVTheme::Actions, a grey of level 239, so changing it there changes it
    // here too.
    return KVTheme::Actions::mainBackgroundColor();
}
QColor Color::darkTextColor()
{
    return white(34 / 255.0);
}
QColor Color::notStartedColor()
{
    return rgb(0.98, 0.847, 0.647);
}
QColor Color::inProgressColor()
{
    return rgb(0.8, 0.8, 0.8);
}
QColor Color::completeColor()
{
    return rgb(0.392, 0.729, 0.482);
}
QColor Color::followupColor()
{
    return rgb(0.067, 0.459, 0.569);
}
QColor Color::attachmentsColor()
{
    return rgb(0.831, 0.953, 0.988);
}
QColor Color::highColor()
{
    return rgb(0.949, 0.561, 0.639);
}
QColor Color::todoDetailSecondaryColor()
{
    return rgb(0.533, 0.549, 0.565);
}
QColor Color::darkBlueBackgroundColor()
{
    return rgb(47 / 255.0, 109 / 255.0, 139 / 255.0);
}
QColor Color::redTextColor()
{
    // Shares its value with redBackgroundColor(); giving one of them a new shade on its own means
    // separating them first.
    return redBackgroundColor();
}
QColor Color::veryLightTextColor()
{
    return white(0.8);
}

QColor Color::zantoBrand()
{
    return rgb(0.8, 0, 0.2);
}
QColor Color::zantoBrandSecondary()
{
    return rgb(0, 33 / 255.0, 113 / 255.0);
}
QColor Color::zantoBrandSecondary50()
{
    return rgb(240 / 255.0, 243 / 255.0, 1);
}
QColor Color::zantoMono200()
{
    return white(245 / 255.0);
}
QColor Color::zantoContentSecondary()
{
    return white(84 / 255.0);
}
QColor Color::zantoTextPrimary()
{
    return QColor(Qt::black);
}
QColor Color::zantoTextSecondary()
{
    return QColor(Qt::white);
}
QColor Color::zantoBackgroundPrimary()
{
    // White, by way of zantoTextSecondary(): a change to that text colour also changes this
    // background.
    return zantoTextSecondary();
}

// A linear scan, cheap for 27 rows, that returns the first match. The comparison is exact and
// case-sensitive, so "syscolorprimary" finds nothing.
QColor Color::named(const QString &assetName)
{
    for (const RoleColor &role : roleColors) {
        // QStringView compares against the literal without building a QString per row. The match
        // is then converted with fromRgba, because fromRgb would ignore the alpha byte and make
        // 0x14001E2C opaque.
        if (assetName == QStringView(role.name))
            return QColor::fromRgba(role.argb);
    }
    // A default QColor has isValid() false, which lets callers tell an unknown name from black.
    // Image::tinted() returns an empty URL for such a colour.
    return {};
}

// Names come in table order, and each one can be passed back to named().
QStringList Color::roleColorNames()
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(roleColors.size()));
    for (const RoleColor &role : roleColors)
        names.append(QString::fromUtf16(role.name));
    return names;
}

QColor Color::sysColorPrimary()
{
    // A misspelt key here, as in the accessors below, still compiles and shows up only as an
    // invalid colour at run time. Renaming a table row therefore means changing its accessor as
    // well.
    return named(u"sysColorPrimary"_s);
}
QColor Color::sysColorOnPrimary()
{
    return named(u"sysColorOnPrimary"_s);
}
QColor Color::sysColorAccent()
{
    return named(u"sysColorAccent"_s);
}
QColor Color::sysColorAccentContainer()
{
    return named(u"sysColorAccentContainer"_s);
}
QColor Color::sysColorWarning()
{
    return named(u"sysColorWarning"_s);
}
QColor Color::sysColorWarningContainer()
{
    return named(u"sysColorWarningContainer"_s);
}
QColor Color::sysColorPositiveContainer()
{
    return named(u"sysColorPositiveContainer"_s);
}
QColor Color::sysColorSurfaceContainer()
{
    return named(u"sysColorSurfaceContainer"_s);
}
QColor Color::sysColorOnSurface()
{
    // The value 0x191C1C is also the ink colour that Image::tinted() replaces, so tinting an icon
    // with this role leaves its ink as it was.
    return named(u"sysColorOnSurface"_s);
}
QColor Color::sysColorOnSurfaceVariant()
{
    return named(u"sysColorOnSurfaceVariant"_s);
}
QColor Color::sysColorOnSurfaceVariantLow()
{
    return named(u"sysColorOnSurfaceVariantLow"_s);
}
QColor Color::sysColorPrimaryContainer()
{
    return named(u"sysColorPrimaryContainer"_s);
}
QColor Color::sysColorSecondaryContainer()
{
    return named(u"sysColorSecondaryContainer"_s);
}
QColor Color::sysColorOnSecondaryContainer()
{
    return named(u"sysColorOnSecondaryContainer"_s);
}
QColor Color::sysColorOnErrorContainer()
{
    return named(u"sysColorOnErrorContainer"_s);
}
QColor Color::sysColorErrorContainer()
{
    return named(u"sysColorErrorContainer"_s);
}
QColor Color::themePrimitivesMono600()
{
    return named(u"themePrimitivesMono600"_s);
}
QColor Color::outlineVariant()
{
    return named(u"outlineVariant"_s);
}
QColor Color::outlineVariantLight()
{
    return named(u"outlineVariantLight"_s);
}
QColor Color::sysColorOnTertiaryContainer()
{
    return named(u"sysColorOnTertiaryContainer"_s);
}
QColor Color::sysColorSurfaceBright()
{
    return named(u"sysColorSurfaceBright"_s);
}
QColor Color::sysColorSurfaceContainerLow()
{
    return named(u"sysColorSurfaceContainerLow"_s);
}
QColor Color::sysColorSurfaceContainerLowest()
{
    // Opaque white, the same value as sysColorOnPrimary but held in its own row, so either can
    // change alone.
    return named(u"sysColorSurfaceContainerLowest"_s);
}
QColor Color::sysColorOnPrimaryContainer()
{
    return named(u"sysColorOnPrimaryContainer"_s);
}
QColor Color::sysColorInverseOnSurface()
{
    return named(u"sysColorInverseOnSurface"_s);
}
QColor Color::sysColorInverseSurface()
{
    return named(u"sysColorInverseSurface"_s);
}
QColor Color::surfacesStateLayersOnPrimaryFixedOpacity8()
{
    // The one translucent role: alpha 20 travels with the colour, so painting it blends with what
    // lies beneath, and Image::tinted() takes its opacity branch.
    return named(u"surfacesStateLayersOnPrimaryFixedOpacity8"_s);
}

} // namespace kv
