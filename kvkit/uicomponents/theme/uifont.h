#pragma once

#include <QString>

#include <array>
#include <optional>

class QFont;

namespace kv {

/**
 * The theme's font vocabulary: a family, a weight and a size name one face of the app's typeface at a
 * point size. Screens never spell a face name themselves.
 */
class UIFont {
public:
    UIFont() = delete;

    enum class Family { system, openSans };
    static constexpr Family defaultFamily = Family::openSans;

    enum class CustomWeight { regular, medium, light, bold, semibold, italic };

    /** The raw value is the size in points; the head sizes are not in falling order. */
    enum class Size {
        head1 = 36,
        head2 = 28,
        head3 = 20,
        head4 = 17,
        head5 = 22,
        head6 = 32,
        body1 = 16,
        body2 = 14,
        body3 = 12,
        body4 = 11,
        body5 = 10,
        body6 = 8,
    };

    static constexpr std::array<Size, 12> allSizes{Size::head1, Size::head2, Size::head3, Size::head4, Size::head5,
        Size::head6, Size::body1, Size::body2, Size::body3, Size::body4, Size::body5, Size::body6};
    static constexpr std::array<CustomWeight, 6> allWeights{CustomWeight::regular, CustomWeight::medium,
        CustomWeight::light, CustomWeight::bold, CustomWeight::semibold, CustomWeight::italic};

    [[nodiscard]] static QString rawValue(Family family);
    [[nodiscard]] static QString rawValue(CustomWeight weight);
    [[nodiscard]] static int rawValue(Size size) { return static_cast<int>(size); }

    [[nodiscard]] static std::optional<Family> familyFromRaw(const QString &raw);
    [[nodiscard]] static std::optional<CustomWeight> weightFromRaw(const QString &raw);
    [[nodiscard]] static std::optional<Size> sizeFromRaw(int points);

    /** Family raw value, "-", weight raw value: "OpenSans-semibold". */
    [[nodiscard]] static QString faceName(Family family, CustomWeight weight);

    /**
     * The face of the default family at the size's points. The faces ship with the app, so a face that
     * cannot be created is a deployment fault and stops the program.
     */
    [[nodiscard]] static QFont font(Size size, CustomWeight weight);
    [[nodiscard]] static QFont font(Size size, CustomWeight weight, Family family);
};

} // namespace kv
