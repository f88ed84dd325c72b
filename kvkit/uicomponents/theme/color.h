#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace kv {

/**
 * The named colours of the newer screens. Fixed colours carry their values here; role colours
 * (sysColor..., outlineVariant...) are looked up by name in the kit's colour table at each access.
 */
class Color {
public:
    Color() = delete;

    // Fixed colours.
    [[nodiscard]] static QColor yellowBackgroundColor();
    [[nodiscard]] static QColor selectedRowColor();
    [[nodiscard]] static QColor greenTextColor();
    [[nodiscard]] static QColor headerColor();
    [[nodiscard]] static QColor headerTextColor();
    [[nodiscard]] static QColor darkGrayBackgroundColor();
    [[nodiscard]] static QColor blueTextColor();
    [[nodiscard]] static QColor disabledTextColor();
    [[nodiscard]] static QColor brandColor();
    [[nodiscard]] static QColor lightBrandColor();
    [[nodiscard]] static QColor redBackgroundColor();
    [[nodiscard]] static QColor orangeBackgroundColor();
    [[nodiscard]] static QColor lightTextColor();
    [[nodiscard]] static QColor lightGrayBackgroundColor();
    [[nodiscard]] static QColor actionsBackgroundColor();
    [[nodiscard]] static QColor darkTextColor();
    [[nodiscard]] static QColor notStartedColor();
    [[nodiscard]] static QColor inProgressColor();
    [[nodiscard]] static QColor completeColor();
    [[nodiscard]] static QColor followupColor();
    [[nodiscard]] static QColor attachmentsColor();
    [[nodiscard]] static QColor highColor();
    [[nodiscard]] static QColor todoDetailSecondaryColor();
    [[nodiscard]] static QColor darkBlueBackgroundColor();
    [[nodiscard]] static QColor redTextColor();
    /** The older screens' very light text: empty rows and placeholders. */
    [[nodiscard]] static QColor veryLightTextColor();

    // Pay-card palette.
    [[nodiscard]] static QColor zantoBrand();
    [[nodiscard]] static QColor zantoBrandSecondary();
    [[nodiscard]] static QColor zantoBrandSecondary50();
    [[nodiscard]] static QColor zantoMono200();
    [[nodiscard]] static QColor zantoContentSecondary();
    [[nodiscard]] static QColor zantoTextPrimary();
    [[nodiscard]] static QColor zantoTextSecondary();
    [[nodiscard]] static QColor zantoBackgroundPrimary();

    /** The role colour of that asset name; an invalid colour for a name the table does not hold. */
    [[nodiscard]] static QColor named(const QString &assetName);
    /** Every role colour name of the table. */
    [[nodiscard]] static QStringList roleColorNames();

    // Role colours.
    [[nodiscard]] static QColor sysColorPrimary();
    [[nodiscard]] static QColor sysColorOnPrimary();
    [[nodiscard]] static QColor sysColorAccent();
    [[nodiscard]] static QColor sysColorAccentContainer();
    [[nodiscard]] static QColor sysColorWarning();
    [[nodiscard]] static QColor sysColorWarningContainer();
    [[nodiscard]] static QColor sysColorPositiveContainer();
    [[nodiscard]] static QColor sysColorSurfaceContainer();
    [[nodiscard]] static QColor sysColorOnSurface();
    [[nodiscard]] static QColor sysColorOnSurfaceVariant();
    [[nodiscard]] static QColor sysColorOnSurfaceVariantLow();
    [[nodiscard]] static QColor sysColorPrimaryContainer();
    [[nodiscard]] static QColor sysColorSecondaryContainer();
    [[nodiscard]] static QColor sysColorOnSecondaryContainer();
    [[nodiscard]] static QColor sysColorOnErrorContainer();
    [[nodiscard]] static QColor sysColorErrorContainer();
    [[nodiscard]] static QColor themePrimitivesMono600();
    [[nodiscard]] static QColor outlineVariant();
    [[nodiscard]] static QColor outlineVariantLight();
    [[nodiscard]] static QColor sysColorOnTertiaryContainer();
    [[nodiscard]] static QColor sysColorSurfaceBright();
    [[nodiscard]] static QColor sysColorSurfaceContainerLow();
    [[nodiscard]] static QColor sysColorSurfaceContainerLowest();
    [[nodiscard]] static QColor sysColorOnPrimaryContainer();
    [[nodiscard]] static QColor sysColorInverseOnSurface();
    [[nodiscard]] static QColor sysColorInverseSurface();
    [[nodiscard]] static QColor surfacesStateLayersOnPrimaryFixedOpacity8();
};

} // namespace kv
