#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <optional>

namespace kv {

/** A text attribute set of the older screens: font, foreground colour and underline, each optional. */
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    bool underline = false;
};

/**
 * The fixed Open Sans fonts of the older screens. Each is made once, on first use; a face that cannot be
 * created falls back to the platform's sans font of the same size. The two "medium" fonts use SemiBold.
 */
class KVUIFonts {
public:
    KVUIFonts() = delete;

    [[nodiscard]] static const QFont &openSansRegular_12();
    [[nodiscard]] static const QFont &openSansBold_12();
    [[nodiscard]] static const QFont &openSansRegular_13();
    [[nodiscard]] static const QFont &openSansRegular_14();
    [[nodiscard]] static const QFont &openSansLight_13();
    [[nodiscard]] static const QFont &openSansMedium_12();
    [[nodiscard]] static const QFont &openSansMedium_15();
};

/** Shared constants of the older screens, one set per feature area. Every member is made once and shared. */
namespace KVTheme {

/** The brand blue of the older alert factory and release screen (#0CA2D0). */
[[nodiscard]] const QColor &kvBlueBrandColor();

namespace MyPay {
[[nodiscard]] const QColor &mainBlue();
[[nodiscard]] const QColor &mainDarkTextColor();
} // namespace MyPay

namespace TaskList {
[[nodiscard]] const QFont &headerRowFont();
[[nodiscard]] const QFont &subheaderRowFont();
[[nodiscard]] const TextAttributes &headerTitleAttributes();
[[nodiscard]] const TextAttributes &subHeaderTitleAttributes();
[[nodiscard]] const QColor &tLRowHeaderControlBackgroundColor();
[[nodiscard]] const QColor &tLRowSubHeaderControlBackgroundColor();
inline const QMarginsF taskListRowDefaultInsets{10, 5, 10, 5}; // left, top, right, bottom
inline const QMarginsF taskListRowSmallColumInsets{5, 5, 1, 5};
inline constexpr double taskListRowOptionsLayoutWidth = 81;
inline constexpr double taskListRowIndicatorLayoutWidth = 5;
inline constexpr double tlRowLabelControlPadding = 20;
inline constexpr double tlTaskCellHeight = 52;
inline constexpr double tlHeaderRowLabelHeightConstraint = 300;
inline constexpr double tlHeaderRowHeadingPadding = 10;
inline constexpr double tlHeaderRowHalfHeight = 23;
inline constexpr double tlHeaderRowFullHeight = 46;
inline constexpr double tlHeaderSeperatorHeight = 1;
/** Centred alignment; a new value on each call, so a caller may change it freely. */
[[nodiscard]] QTextOption centerParagraphStyle();
} // namespace TaskList

namespace PTO {
[[nodiscard]] const QColor &mainDarkTextColor();
[[nodiscard]] const QFont &ptoBalanceFont();
[[nodiscard]] const QFont &ptoInfoFont();
[[nodiscard]] const QFont &ptoHintInfoFont();
[[nodiscard]] const QFont &ptoBalanceHourFont();
[[nodiscard]] const TextAttributes &ptoBalanceAttr();
[[nodiscard]] const TextAttributes &ptoBalanceInfoAttr();
[[nodiscard]] const TextAttributes &ptoBalanceHourAttr();
[[nodiscard]] const TextAttributes &ptoBalanceHintAttr();
} // namespace PTO

namespace Actions {
[[nodiscard]] const QColor &mainBackgroundColor();
} // namespace Actions

namespace Roster {
/** Fixed values; they share their names with role colours but do not read the colour table. */
[[nodiscard]] const QColor &sysColorOnSurface();
[[nodiscard]] const QColor &sysColorOnSurfaceVariantLow();
[[nodiscard]] const QFont &mediumFont();
[[nodiscard]] const QFont &regularFont();
[[nodiscard]] const QFont &secondaryFont();
[[nodiscard]] const TextAttributes &regullarAttributes();
[[nodiscard]] const TextAttributes &secondaryAttributes();
[[nodiscard]] const TextAttributes &viewMoreAttributes();
[[nodiscard]] const TextAttributes &shiftNotesAttr();
[[nodiscard]] const TextAttributes &badgeAttributes();
[[nodiscard]] const TextAttributes &requireConsentAttributes();
[[nodiscard]] const TextAttributes &outsideGFERegularScheduleAttributes();
[[nodiscard]] const TextAttributes &jobNameAttributes();
[[nodiscard]] const TextAttributes &sectionTitleAttributes();
[[nodiscard]] const TextAttributes &sectionDetailsAttributes();
} // namespace Roster

} // namespace KVTheme

/**
 * The size a text needs in this font within a width (unbounded height, wrapped over several lines),
 * unrounded.
 */
[[nodiscard]] QSizeF textSize(const QFont &font, const QString &text, double constrainedToWidth);

} // namespace kv
