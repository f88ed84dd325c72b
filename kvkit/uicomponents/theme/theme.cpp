/*
 * Hands QML the colours, fonts, layout numbers and icon addresses held by Color, KVTheme, UIFont,
 * GlobalUIContants and Image; the veil colour is the only one spelled out here. The fixed colours
 * are copied into members once, in the constructor, while sizes, paddings, fonts and icons are
 * looked up on each call. Raw names and sizes given to font, symbol and kvSymbol are first turned
 * into enum values. When that fails, the caller gets a fallback font or an empty address, so a
 * mistyped name does not stop the screen.
 */
#include "uicomponents/theme/theme.h"

#include "uicomponents/theme/color.h"
#include "uicomponents/theme/globaluicontants.h"
#include "uicomponents/theme/image.h"
#include "uicomponents/theme/kvtheme.h"
#include "uicomponents/theme/uifont.h"

#include <QQmlEngine>
#include <QQmlInfo>

namespace kv {

// Each colour is copied here and not assigned again in this class, which fits the CONSTANT mark on
// its property. C++ initialises members in the order the header declares them, whatever the order
// of this list, so the two are kept in step. A new colour needs its member, its property and its
// line here; without the line the member stays a default QColor, which is invalid.
Theme::Theme(QObject *parent)
    : QObject(parent)
    , m_yellowBackgroundColor(Color::yellowBackgroundColor())
    , m_selectedRowColor(Color::selectedRowColor())
    , m_greenTextColor(Color::greenTextColor())
    , m_headerColor(Color::headerColor())
    , m_headerTextColor(Color::headerTextColor())
    , m_darkGrayBackgroundColor(Color::darkGrayBackgroundColor())
    , m_blueTextColor(Color::blueTextColor())
    , m_disabledTextColor(Color::disabledTextColor())
    , m_brandColor(Color::brandColor())
    , m_lightBrandColor(Color::lightBrandColor())
    , m_redBackgroundColor(Color::redBackgroundColor())
    , m_orangeBackgroundColor(Color::orangeBackgroundColor())
    , m_lightTextColor(Color::lightTextColor())
    , m_lightGrayBackgroundColor(Color::lightGrayBackgroundColor())
    , m_actionsBackgroundColor(Color::actionsBackgroundColor())
    , m_darkTextColor(Color::darkTextColor())
    , m_notStartedColor(Color::notStartedColor())
    , m_inProgressColor(Color::inProgressColor())
    , m_completeColor(Color::completeColor())
    , m_followupColor(Color::followupColor())
    , m_attachmentsColor(Color::attachmentsColor())
    , m_highColor(Color::highColor())
    , m_todoDetailSecondaryColor(Color::todoDetailSecondaryColor())
    , m_darkBlueBackgroundColor(Color::darkBlueBackgroundColor())
    , m_redTextColor(Color::redTextColor())
    , m_kvBlueBrandColor(KVTheme::kvBlueBrandColor())
    , m_zantoBrand(Color::zantoBrand())
    , m_zantoBrandSecondary(Color::zantoBrandSecondary())
    , m_zantoBrandSecondary50(Color::zantoBrandSecondary50())
    , m_zantoMono200(Color::zantoMono200())
    , m_zantoContentSecondary(Color::zantoContentSecondary())
    , m_zantoTextPrimary(Color::zantoTextPrimary())
    , m_zantoTextSecondary(Color::zantoTextSecondary())
    , m_zantoBackgroundPrimary(Color::zantoBackgroundPrimary())
    , m_sysColorPrimary(Color::sysColorPrimary())
    , m_sysColorOnPrimary(Color::sysColorOnPrimary())
    , m_sysColorAccent(Color::sysColorAccent())
    , m_sysColorAccentContainer(Color::sysColorAccentContainer())
    , m_sysColorWarning(Color::sysColorWarning())
    , m_sysColorWarningContainer(Color::sysColorWarningContainer())
    , m_sysColorPositiveContainer(Color::sysColorPositiveContainer())
    , m_sysColorSurfaceContainer(Color::sysColorSurfaceContainer())
    , m_sysColorOnSurface(Color::sysColorOnSurface())
    , m_sysColorOnSurfaceVariant(Color::sysColorOnSurfaceVariant())
    , m_sysColorOnSurfaceVariantLow(Color::sysColorOnSurfaceVariantLow())
    , m_sysColorPrimaryContainer(Color::sysColorPrimaryContainer())
    , m_sysColorSecondaryContainer(Color::sysColorSecondaryContainer())
    , m_sysColorOnSecondaryContainer(Color::sysColorOnSecondaryContainer())
    , m_sysColorOnErrorContainer(Color::sysColorOnErrorContainer())
    , m_sysColorErrorContainer(Color::sysColorErrorContainer())
    , m_themePrimitivesMono600(Color::themePrimitivesMono600())
    , m_outlineVariant(Color::outlineVariant())
    , m_outlineVariantLight(Color::outlineVariantLight())
    , m_sysColorOnTertiaryContainer(Color::sysColorOnTertiaryContainer())
    , m_sysColorSurfaceBright(Color::sysColorSurfaceBright())
    , m_sysColorSurfaceContainerLow(Color::sysColorSurfaceContainerLow())
    , m_sysColorSurfaceContainerLowest(Color::sysColorSurfaceContainerLowest())
    , m_sysColorOnPrimaryContainer(Color::sysColorOnPrimaryContainer())
    , m_sysColorInverseOnSurface(Color::sysColorInverseOnSurface())
    , m_sysColorInverseSurface(Color::sysColorInverseSurface())
    , m_surfacesStateLayersOnPrimaryFixedOpacity8(Color::surfacesStateLayersOnPrimaryFixedOpacity8())
{
}

Theme::~Theme() = default;

// Size and weight are resolved separately, and each falls back alone. Size 20 with weight "heavy"
// gives 20 points regular, and size 15 with "bold" gives 14 points bold, because 15 is not a theme
// size.
QFont Theme::font(int size, const QString &weight, double letterSpacing) const
{
    const std::optional<UIFont::Size> themeSize = UIFont::sizeFromRaw(size);
    const std::optional<UIFont::CustomWeight> themeWeight = UIFont::weightFromRaw(weight);
    // One warning covers both failures and prints both arguments, so the log shows which one was
    // wrong. Passing this object lets QML add its own context to the message.
    if (!themeSize || !themeWeight)
        qmlWarning(this) << "no theme font of size" << size << "and weight" << weight;
    QFont font
        = UIFont::font(themeSize.value_or(UIFont::Size::body2), themeWeight.value_or(UIFont::CustomWeight::regular));
    // Zero leaves the spacing as UIFont set it. Negative values pass this test too and draw the
    // letters closer together. AbsoluteSpacing adds a fixed amount between letters, not a
    // percentage of their width.
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QUrl Theme::symbol(const QString &name) const
{
    const std::optional<Image::Symbol> symbol = Image::symbolFromRaw(name);
    // An unknown name gives an empty address without a warning, unlike font().
    return symbol ? Image::url(*symbol) : QUrl();
}

QUrl Theme::kvSymbol(const QString &name) const
{
    // This is a separate set of names from symbol(): a name known to one lookup need not be known
    // to the other.
    const std::optional<Image::KVSymbol> symbol = Image::kvSymbolFromRaw(name);
    return symbol ? Image::url(*symbol) : QUrl();
}

QUrl Theme::image(const QString &name) const
{
    return Image::named(name);
}

QUrl Theme::tinted(const QUrl &icon, const QColor &color) const
{
    return Image::tinted(icon, color);
}

QColor Theme::roleColor(const QString &name) const
{
    // Looked up by name on each call and not taken from the members, so a colour needs no property
    // here to be reachable.
    return Color::named(name);
}

int Theme::head1()
{
    return UIFont::rawValue(UIFont::Size::head1);
}
int Theme::head2()
{
    return UIFont::rawValue(UIFont::Size::head2);
}
int Theme::head3()
{
    return UIFont::rawValue(UIFont::Size::head3);
}
int Theme::head4()
{
    return UIFont::rawValue(UIFont::Size::head4);
}
int Theme::head5()
{
    return UIFont::rawValue(UIFont::Size::head5);
}
int Theme::head6()
{
    return UIFont::rawValue(UIFont::Size::head6);
}
int Theme::body1()
{
    return UIFont::rawValue(UIFont::Size::body1);
}
int Theme::body2()
{
    return UIFont::rawValue(UIFont::Size::body2);
}
int Theme::body3()
{
    return UIFont::rawValue(UIFont::Size::body3);
}
int Theme::body4()
{
    return UIFont::rawValue(UIFont::Size::body4);
}
int Theme::body5()
{
    return UIFont::rawValue(UIFont::Size::body5);
}
int Theme::body6()
{
    return UIFont::rawValue(UIFont::Size::body6);
}

double Theme::containerPadding()
{
    // The qualifier is needed: inside this method a bare containerPadding would name the method
    // itself. The same holds for the getters below.
    return GlobalUIContants::containerPadding;
}
double Theme::smallContainerPadding()
{
    return GlobalUIContants::smallContainerPadding;
}
double Theme::bigContainerPadding()
{
    return GlobalUIContants::bigContainerPadding;
}
double Theme::containerRadius()
{
    return GlobalUIContants::containerRadius;
}
double Theme::iconSize()
{
    return GlobalUIContants::iconSize;
}
double Theme::smallIconSize()
{
    return GlobalUIContants::smallIconSize;
}
double Theme::sheetPreferredCornerRadius()
{
    return GlobalUIContants::sheetPreferredCornerRadius;
}

QColor Theme::dimColor()
{
    // Black at 35 percent opacity, an alpha of about 89 out of 255. Over pure white it leaves 65
    // percent of the brightness, a grey of about 166.
    return QColor::fromRgbF(0, 0, 0, 0.35);
}

} // namespace kv
