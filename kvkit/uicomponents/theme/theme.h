/*
 * Declares the one object through which QML screens reach the theme, in three kinds of access.
 * Fixed colours are properties bound straight to private fields that the constructor fills. Sizes,
 * layout numbers and the veil colour are properties read through static getters, which need no
 * instance when called from C++. Whatever depends on an argument, such as a font or an icon, is an
 * invokable method. The size properties feed font(), which accepts the same numbers. All
 * properties are CONSTANT, so a value must be final before QML first reads it.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <qqmlregistration.h>

namespace kv {

/**
 * The theme as QML sees it: the named colours, the font sizes and weights, the layout numbers and the
 * icons. QML never spells a colour value or a face name; it asks this singleton.
 */
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Fixed colours.
    Q_PROPERTY(QColor yellowBackgroundColor MEMBER m_yellowBackgroundColor CONSTANT)
    Q_PROPERTY(QColor selectedRowColor MEMBER m_selectedRowColor CONSTANT)
    Q_PROPERTY(QColor greenTextColor MEMBER m_greenTextColor CONSTANT)
    Q_PROPERTY(QColor headerColor MEMBER m_headerColor CONSTANT)
    Q_PROPERTY(QColor headerTextColor MEMBER m_headerTextColor CONSTANT)
    Q_PROPERTY(QColor darkGrayBackgroundColor MEMBER m_darkGrayBackgroundColor CONSTANT)
    Q_PROPERTY(QColor blueTextColor MEMBER m_blueTextColor CONSTANT)
    Q_PROPERTY(QColor disabledTextColor MEMBER m_disabledTextColor CONSTANT)
    Q_PROPERTY(QColor brandColor MEMBER m_brandColor CONSTANT)
    Q_PROPERTY(QColor lightBrandColor MEMBER m_lightBrandColor CONSTANT)
    Q_PROPERTY(QColor redBackgroundColor MEMBER m_redBackgroundColor CONSTANT)
    Q_PROPERTY(QColor orangeBackgroundColor MEMBER m_orangeBackgroundColor CONSTANT)
    Q_PROPERTY(QColor lightTextColor MEMBER m_lightTextColor CONSTANT)
    Q_PROPERTY(QColor lightGrayBackgroundColor MEMBER m_lightGrayBackgroundColor CONSTANT)
    Q_PROPERTY(QColor actionsBackgroundColor MEMBER m_actionsBackgroundColor CONSTANT)
    Q_PROPERTY(QColor darkTextColor MEMBER m_darkTextColor CONSTANT)
    Q_PROPERTY(QColor notStartedColor MEMBER m_notStartedColor CONSTANT)
    Q_PROPERTY(QColor inProgressColor MEMBER m_inProgressColor CONSTANT)
    Q_PROPERTY(QColor completeColor MEMBER m_completeColor CONSTANT)
    Q_PROPERTY(QColor followupColor MEMBER m_followupColor CONSTANT)
    Q_PROPERTY(QColor attachmentsColor MEMBER m_attachmentsColor CONSTANT)
    Q_PROPERTY(QColor highColor MEMBER m_highColor CONSTANT)
    Q_PROPERTY(QColor todoDetailSecondaryColor MEMBER m_todoDetailSecondaryColor CONSTANT)
    Q_PROPERTY(QColor darkBlueBackgroundColor MEMBER m_darkBlueBackgroundColor CONSTANT)
    Q_PROPERTY(QColor redTextColor MEMBER m_redTextColor CONSTANT)
    Q_PROPERTY(QColor kvBlueBrandColor MEMBER m_kvBlueBrandColor CONSTANT)
    // The veil over a screen that a modal alert, sheet, menu or picker covers: one grey for all of them.
    Q_PROPERTY(QColor dimColor READ dimColor CONSTANT)

    // Pay-card palette.
    Q_PROPERTY(QColor zantoBrand MEMBER m_zantoBrand CONSTANT)
    Q_PROPERTY(QColor zantoBrandSecondary MEMBER m_zantoBrandSecondary CONSTANT)
    Q_PROPERTY(QColor zantoBrandSecondary50 MEMBER m_zantoBrandSecondary50 CONSTANT)
    Q_PROPERTY(QColor zantoMono200 MEMBER m_zantoMono200 CONSTANT)
    Q_PROPERTY(QColor zantoContentSecondary MEMBER m_zantoContentSecondary CONSTANT)
    Q_PROPERTY(QColor zantoTextPrimary MEMBER m_zantoTextPrimary CONSTANT)
    Q_PROPERTY(QColor zantoTextSecondary MEMBER m_zantoTextSecondary CONSTANT)
    Q_PROPERTY(QColor zantoBackgroundPrimary MEMBER m_zantoBackgroundPrimary CONSTANT)

    // Role colours.
    Q_PROPERTY(QColor sysColorPrimary MEMBER m_sysColorPrimary CONSTANT)
    Q_PROPERTY(QColor sysColorOnPrimary MEMBER m_sysColorOnPrimary CONSTANT)
    Q_PROPERTY(QColor sysColorAccent MEMBER m_sysColorAccent CONSTANT)
    Q_PROPERTY(QColor sysColorAccentContainer MEMBER m_sysColorAccentContainer CONSTANT)
    Q_PROPERTY(QColor sysColorWarning MEMBER m_sysColorWarning CONSTANT)
    Q_PROPERTY(QColor sysColorWarningContainer MEMBER m_sysColorWarningContainer CONSTANT)
    Q_PROPERTY(QColor sysColorPositiveContainer MEMBER m_sysColorPositiveContainer CONSTANT)
    Q_PROPERTY(QColor sysColorSurfaceContainer MEMBER m_sysColorSurfaceContainer CONSTANT)
    Q_PROPERTY(QColor sysColorOnSurface MEMBER m_sysColorOnSurface CONSTANT)
    Q_PROPERTY(QColor sysColorOnSurfaceVariant MEMBER m_sysColorOnSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor sysColorOnSurfaceVariantLow MEMBER m_sysColorOnSurfaceVariantLow CONSTANT)
    Q_PROPERTY(QColor sysColorPrimaryContainer MEMBER m_sysColorPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor sysColorSecondaryContainer MEMBER m_sysColorSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor sysColorOnSecondaryContainer MEMBER m_sysColorOnSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor sysColorOnErrorContainer MEMBER m_sysColorOnErrorContainer CONSTANT)
    Q_PROPERTY(QColor sysColorErrorContainer MEMBER m_sysColorErrorContainer CONSTANT)
    Q_PROPERTY(QColor themePrimitivesMono600 MEMBER m_themePrimitivesMono600 CONSTANT)
    Q_PROPERTY(QColor outlineVariant MEMBER m_outlineVariant CONSTANT)
    Q_PROPERTY(QColor outlineVariantLight MEMBER m_outlineVariantLight CONSTANT)
    Q_PROPERTY(QColor sysColorOnTertiaryContainer MEMBER m_sysColorOnTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor sysColorSurfaceBright MEMBER m_sysColorSurfaceBright CONSTANT)
    Q_PROPERTY(QColor sysColorSurfaceContainerLow MEMBER m_sysColorSurfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor sysColorSurfaceContainerLowest MEMBER m_sysColorSurfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor sysColorOnPrimaryContainer MEMBER m_sysColorOnPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor sysColorInverseOnSurface MEMBER m_sysColorInverseOnSurface CONSTANT)
    Q_PROPERTY(QColor sysColorInverseSurface MEMBER m_sysColorInverseSurface CONSTANT)
    Q_PROPERTY(
        QColor surfacesStateLayersOnPrimaryFixedOpacity8 MEMBER m_surfacesStateLayersOnPrimaryFixedOpacity8 CONSTANT)

    // Font sizes in points, for font().
    Q_PROPERTY(int head1 READ head1 CONSTANT)
    Q_PROPERTY(int head2 READ head2 CONSTANT)
    Q_PROPERTY(int head3 READ head3 CONSTANT)
    Q_PROPERTY(int head4 READ head4 CONSTANT)
    Q_PROPERTY(int head5 READ head5 CONSTANT)
    Q_PROPERTY(int head6 READ head6 CONSTANT)
    Q_PROPERTY(int body1 READ body1 CONSTANT)
    Q_PROPERTY(int body2 READ body2 CONSTANT)
    Q_PROPERTY(int body3 READ body3 CONSTANT)
    Q_PROPERTY(int body4 READ body4 CONSTANT)
    Q_PROPERTY(int body5 READ body5 CONSTANT)
    Q_PROPERTY(int body6 READ body6 CONSTANT)

    // Layout numbers.
    Q_PROPERTY(double containerPadding READ containerPadding CONSTANT)
    Q_PROPERTY(double smallContainerPadding READ smallContainerPadding CONSTANT)
    Q_PROPERTY(double bigContainerPadding READ bigContainerPadding CONSTANT)
    Q_PROPERTY(double containerRadius READ containerRadius CONSTANT)
    Q_PROPERTY(double iconSize READ iconSize CONSTANT)
    Q_PROPERTY(double smallIconSize READ smallIconSize CONSTANT)
    Q_PROPERTY(double sheetPreferredCornerRadius READ sheetPreferredCornerRadius CONSTANT)

public:
    // With QML_SINGLETON and no static create() function, the QML engine builds the object itself
    // through the default constructor, so the parent must keep its default value. Each engine
    // makes its own instance on first use and owns it; two engines therefore hold two copies of
    // the colours, filled from the same sources.
    explicit Theme(QObject *parent = nullptr);
    // Defined as defaulted in the source file. The fields are plain values, so there is nothing to
    // release by hand.
    ~Theme() override;

    /**
     * The theme font of a size (points, one of the sizes above) and a weight raw value ("regular",
     * "medium", "light", "bold", "semibold", "italic"), with an optional letter spacing in points. An
     * unknown size or weight is a fault of the screen: it is reported as a QML warning and body2
     * regular is used.
     */
    Q_INVOKABLE QFont font(int size, const QString &weight = QStringLiteral("regular"), double letterSpacing = 0) const;
    /** The picture of a symbol by its name ("chevron.forward"); empty for an unknown name. */
    Q_INVOKABLE QUrl symbol(const QString &name) const;
    /** The kit's own icon or illustration by its name ("noConnection"); empty for an unknown name. */
    Q_INVOKABLE QUrl kvSymbol(const QString &name) const;
    /** A named icon of the kit ("ios7-nav-roster"). */
    Q_INVOKABLE QUrl image(const QString &name) const;
    /**
     * A kit icon drawn in another colour: the icon's ink (the theme's on-surface colour) is replaced.
     * Empty when the icon cannot be read.
     */
    Q_INVOKABLE QUrl tinted(const QUrl &icon, const QColor &color) const;
    /** A role colour by its asset name. */
    Q_INVOKABLE QColor roleColor(const QString &name) const;

    // The returned number is both a size in points and the key that font() looks up.
    // Theme.font(Theme.head3, "bold") passes 20, the lookup finds head3 again, and the result is
    // 20 points bold. This round trip relies on each size having a different number, since the
    // lookup stops at the first match.
    [[nodiscard]] static int head1();
    // The digit in a head name is not a rank. From large to small the order is head1 (36), head6
    // (32), head2 (28), head5 (22), head3 (20), head4 (17).
    [[nodiscard]] static int head2();
    [[nodiscard]] static int head3();
    [[nodiscard]] static int head4();
    // At 22 points this is larger than both head3 and head4, so swapping one head size for the
    // next does not always make the text smaller.
    [[nodiscard]] static int head5();
    [[nodiscard]] static int head6();
    // The body sizes do fall with their number: 16, 14, 12, 11, 10 and 8 points. The largest of
    // them is one point below head4, the smallest head size.
    [[nodiscard]] static int body1();
    // Its 14 points are also what font() uses when it is given a number that is not a theme size.
    [[nodiscard]] static int body2();
    [[nodiscard]] static int body3();
    [[nodiscard]] static int body4();
    [[nodiscard]] static int body5();
    // A further size needs an entry in UIFont::Size and in UIFont::allSizes as well as a getter
    // and a property here. If it is left out of allSizes, the getter still returns its number, but
    // font() does not recognise it and warns.
    [[nodiscard]] static int body6();

    // The layout getters return constants and read no field, so C++ code can ask for the same
    // numbers as QML without having the singleton at hand.
    [[nodiscard]] static double containerPadding();
    [[nodiscard]] static double smallContainerPadding();
    [[nodiscard]] static double bigContainerPadding();
    [[nodiscard]] static double containerRadius();
    [[nodiscard]] static double iconSize();
    [[nodiscard]] static double smallIconSize();
    [[nodiscard]] static double sheetPreferredCornerRadius();
    // Built anew on each call and returned by value, unlike the other colour properties, which
    // read a stored field. It has no field below and no entry in the constructor.
    [[nodiscard]] static QColor dimColor();

private:
    // The MEMBER properties read these fields directly, without a getter, so a field's name also
    // appears in its Q_PROPERTY line and in the constructor, and a rename has to touch all three.
    // CONSTANT properties have no change signal: assigning to a field after QML has read it would
    // leave existing bindings showing the old colour. The declaration order here is also the order
    // of initialisation.
    QColor m_yellowBackgroundColor;
    QColor m_selectedRowColor;
    QColor m_greenTextColor;
    QColor m_headerColor;
    QColor m_headerTextColor;
    QColor m_darkGrayBackgroundColor;
    QColor m_blueTextColor;
    QColor m_disabledTextColor;
    QColor m_brandColor;
    QColor m_lightBrandColor;
    QColor m_redBackgroundColor;
    QColor m_orangeBackgroundColor;
    QColor m_lightTextColor;
    QColor m_lightGrayBackgroundColor;
    QColor m_actionsBackgroundColor;
    QColor m_darkTextColor;
    QColor m_notStartedColor;
    QColor m_inProgressColor;
    QColor m_completeColor;
    QColor m_followupColor;
    QColor m_attachmentsColor;
    QColor m_highColor;
    QColor m_todoDetailSecondaryColor;
    QColor m_darkBlueBackgroundColor;
    QColor m_redTextColor;
    // The only field filled from KVTheme and not from Color. KVTheme returns a reference to a
    // shared colour, and the field keeps its own copy of it.
    QColor m_kvBlueBrandColor;

    // Each of these is a copy of the Color function of the same name, as are the role colours
    // below. No field is computed from another, so changing one value at its source leaves the
    // others as they are.
    QColor m_zantoBrand;
    QColor m_zantoBrandSecondary;
    QColor m_zantoBrandSecondary50;
    QColor m_zantoMono200;
    QColor m_zantoContentSecondary;
    QColor m_zantoTextPrimary;
    QColor m_zantoTextSecondary;
    QColor m_zantoBackgroundPrimary;

    // These role colours can also be asked for by name through roleColor(), which does not read
    // these fields but calls Color::named each time. An assignment to a field would therefore not
    // change what roleColor() returns.
    QColor m_sysColorPrimary;
    QColor m_sysColorOnPrimary;
    QColor m_sysColorAccent;
    QColor m_sysColorAccentContainer;
    QColor m_sysColorWarning;
    QColor m_sysColorWarningContainer;
    QColor m_sysColorPositiveContainer;
    QColor m_sysColorSurfaceContainer;
    QColor m_sysColorOnSurface;
    QColor m_sysColorOnSurfaceVariant;
    QColor m_sysColorOnSurfaceVariantLow;
    QColor m_sysColorPrimaryContainer;
    QColor m_sysColorSecondaryContainer;
    QColor m_sysColorOnSecondaryContainer;
    QColor m_sysColorOnErrorContainer;
    QColor m_sysColorErrorContainer;
    // This field and the two outline colours sit among the role colours although their names lack
    // the sysColor prefix. The constructor list follows the same order.
    QColor m_themePrimitivesMono600;
    QColor m_outlineVariant;
    QColor m_outlineVariantLight;
    QColor m_sysColorOnTertiaryContainer;
    QColor m_sysColorSurfaceBright;
    QColor m_sysColorSurfaceContainerLow;
    QColor m_sysColorSurfaceContainerLowest;
    QColor m_sysColorOnPrimaryContainer;
    QColor m_sysColorInverseOnSurface;
    QColor m_sysColorInverseSurface;
    // Last here and last in the constructor list. A field added after it belongs at the end of
    // that list too, so that the written order matches the real order of initialisation.
    QColor m_surfacesStateLayersOnPrimaryFixedOpacity8;
};

} // namespace kv
