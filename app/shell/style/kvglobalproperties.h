/*
 * Gives the older screens one object to ask for fonts, colours, text attributes and date
 * formatters. Stored fonts and colours go out as const references into the object, so such a
 * reference is good only while the object lives; computed colours and attribute sets go out by
 * value and belong to the caller. The formatters are the one part that changes after construction:
 * the numbered getters all go through sharedFormatter(), which fills a slot behind a const
 * interface. The two static helpers need no object and touch none of this state.
 */
#pragma once

#include "foundation/dateformatter.h"

#include <QColor>
#include <QFont>

#include <array>
#include <mutex>
#include <optional>

namespace kv {

/**
 * The visual vocabulary of the older screens: their fonts, colours, navigation-bar text attributes,
 * the hairline separator width and the shared date formatters. Stored members are made once with the
 * object and never replaced; computed colours and attributes are built on every call. The template
 * formatters are derived for the device locale once, when the object is made.
 */
class KVGlobalProperties {
public:
    /** A text attribute set: the font and the foreground colour. */
    struct TextAttributes {
        // The font is held by value. QFont shares its data implicitly, so putting a stored font
        // into an attribute set copies a handle, and altering that copy later leaves the stored
        // font as it was.
        QFont font;
        // Also a value, so an attribute set stays usable after the object it came from is gone.
        QColor foregroundColor;
        // Member by member: the font first, then the colour. QFont compares what was requested,
        // not the face the platform resolved, and QColor also compares the colour model, so the
        // same red made once as RGB and once as HSV counts as two different colours.
        bool operator==(const TextAttributes &) const = default;
    };

    // QFont needs a QGuiApplication, so make this object after the application object. A global
    // instance would be constructed before main() and come too early.
    KVGlobalProperties();
    // Ends the life of each font, colour and formatter that was handed out by reference. A screen
    // that may outlive this object has to keep copies instead.
    ~KVGlobalProperties();
    // The once-flags below can be neither copied nor moved, so the object could not be copied
    // anyway; saying so here gives a clear error at the place of the attempt. Because these are
    // declared, no move operations are generated either, and the members stay at one address for
    // the object's whole life.
    KVGlobalProperties(const KVGlobalProperties &) = delete;
    KVGlobalProperties &operator=(const KVGlobalProperties &) = delete;

    // Fonts (stored). A face whose file is missing falls back to the platform's sans font.
    [[nodiscard]] const QFont &openSansBold_9() const { return m_openSansBold_9; }
    // The getters from here on return the member itself, with no lookup and no copy. A caller who
    // wants a variant, say an underlined one, takes a QFont by value and changes that; the const
    // reference keeps the shared font out of reach.
    [[nodiscard]] const QFont &openSansBold_10() const { return m_openSansBold_10; }
    [[nodiscard]] const QFont &openSansBold_12() const { return m_openSansBold_12; }
    [[nodiscard]] const QFont &openSansBold_13() const { return m_openSansBold_13; }
    [[nodiscard]] const QFont &openSansBold_14() const { return m_openSansBold_14; }
    [[nodiscard]] const QFont &openSansBold_16() const { return m_openSansBold_16; }
    [[nodiscard]] const QFont &openSansRegular_10() const { return m_openSansRegular_10; }
    [[nodiscard]] const QFont &openSansRegular_11() const { return m_openSansRegular_11; }
    [[nodiscard]] const QFont &openSansRegular_12() const { return m_openSansRegular_12; }
    [[nodiscard]] const QFont &openSansRegular_13() const { return m_openSansRegular_13; }
    [[nodiscard]] const QFont &openSansRegular_14() const { return m_openSansRegular_14; }
    [[nodiscard]] const QFont &openSansRegular_16() const { return m_openSansRegular_16; }
    [[nodiscard]] const QFont &openSansRegular_18() const { return m_openSansRegular_18; }
    [[nodiscard]] const QFont &openSansRegular_20() const { return m_openSansRegular_20; }
    [[nodiscard]] const QFont &openSansRegular_21() const { return m_openSansRegular_21; }
    [[nodiscard]] const QFont &openSansItalic_12() const { return m_openSansItalic_12; }
    [[nodiscard]] const QFont &openSansItalic_14() const { return m_openSansItalic_14; }
    [[nodiscard]] const QFont &openSansBoldItalic_14() const { return m_openSansBoldItalic_14; }
    [[nodiscard]] const QFont &openSansLight_10() const { return m_openSansLight_10; }
    [[nodiscard]] const QFont &openSansLight_11() const { return m_openSansLight_11; }
    [[nodiscard]] const QFont &openSansLight_12() const { return m_openSansLight_12; }
    [[nodiscard]] const QFont &openSansLight_13() const { return m_openSansLight_13; }
    [[nodiscard]] const QFont &openSansLight_14() const { return m_openSansLight_14; }
    [[nodiscard]] const QFont &openSansLight_15() const { return m_openSansLight_15; }
    [[nodiscard]] const QFont &openSansLight_16() const { return m_openSansLight_16; }
    [[nodiscard]] const QFont &openSansLight_17() const { return m_openSansLight_17; }
    [[nodiscard]] const QFont &openSansMedium_9() const { return m_openSansMedium_9; }
    [[nodiscard]] const QFont &openSansMedium_10() const { return m_openSansMedium_10; }
    [[nodiscard]] const QFont &openSansMedium_11() const { return m_openSansMedium_11; }
    [[nodiscard]] const QFont &openSansMedium_12() const { return m_openSansMedium_12; }
    [[nodiscard]] const QFont &openSansMedium_13() const { return m_openSansMedium_13; }
    [[nodiscard]] const QFont &openSansMedium_14() const { return m_openSansMedium_14; }
    [[nodiscard]] const QFont &openSansMedium_15() const { return m_openSansMedium_15; }
    [[nodiscard]] const QFont &openSansMedium_16() const { return m_openSansMedium_16; }
    [[nodiscard]] const QFont &openSansMedium_17() const { return m_openSansMedium_17; }
    [[nodiscard]] const QFont &openSansMedium_18() const { return m_openSansMedium_18; }
    [[nodiscard]] const QFont &openSansMedium_20() const { return m_openSansMedium_20; }
    [[nodiscard]] const QFont &openSansMedium_21() const { return m_openSansMedium_21; }
    [[nodiscard]] const QFont &openSansMedium_22() const { return m_openSansMedium_22; }
    // Has a member of its own, so it can be changed without touching any of the numbered fonts,
    // unlike header1Font(), which follows the font it borrows.
    [[nodiscard]] const QFont &titleFont() const { return m_titleFont; }
    /** The very same font as openSansRegular_16. */
    [[nodiscard]] const QFont &header1Font() const { return m_openSansRegular_16; }
    [[nodiscard]] const QFont &helveticaNeue_12() const { return m_helveticaNeue_12; }

    // Colours made once (stored).
    [[nodiscard]] const QColor &KVGrayColor_1() const { return m_KVGrayColor_1; }
    // Same contract as the fonts: a reference to a member that lasts as long as the object.
    // Binding the result to a plain QColor makes an independent copy.
    [[nodiscard]] const QColor &KVGrayColor_2() const { return m_KVGrayColor_2; }
    [[nodiscard]] const QColor &KVGrayColor_3() const { return m_KVGrayColor_3; }
    [[nodiscard]] const QColor &KVGrayColor_4() const { return m_KVGrayColor_4; }
    [[nodiscard]] const QColor &KVOrangeColor_1() const { return m_KVOrangeColor_1; }
    [[nodiscard]] const QColor &KVGreenColor_1() const { return m_KVGreenColor_1; }
    [[nodiscard]] const QColor &KVBlueColor_1() const { return m_KVBlueColor_1; }
    [[nodiscard]] const QColor &KVBlueColor_2() const { return m_KVBlueColor_2; }
    [[nodiscard]] const QColor &KVBlueColor_3() const { return m_KVBlueColor_3; }
    [[nodiscard]] const QColor &KV222222() const { return m_KV222222; }
    [[nodiscard]] const QColor &KVF4F4F4() const { return m_KVF4F4F4; }
    [[nodiscard]] const QColor &KVE4E4E4() const { return m_KVE4E4E4; }
    [[nodiscard]] const QColor &KV7C7C7C() const { return m_KV7C7C7C; }
    [[nodiscard]] const QColor &KV474747() const { return m_KV474747; }
    [[nodiscard]] const QColor &KV666666() const { return m_KV666666; }
    [[nodiscard]] const QColor &KVD0D0D0() const { return m_KVD0D0D0; }
    [[nodiscard]] const QColor &KVEC1505() const { return m_KVEC1505; }
    [[nodiscard]] const QColor &KVCCCCCC() const { return m_KVCCCCCC; }
    [[nodiscard]] const QColor &KVPillBorder() const { return m_KVPillBorder; }
    [[nodiscard]] const QColor &cellBorderColor() const { return m_cellBorderColor; }

    // Colours computed on every call.
    [[nodiscard]] QColor blackBackgroundColor() const;
    // These return a fresh value, so there is no shared member behind them. Taking the address of
    // a result or keeping a pointer into it is wrong, since the temporary ends with the statement;
    // keep a QColor instead.
    [[nodiscard]] QColor darkGrayBackgroundColor() const;
    [[nodiscard]] QColor lightGrayBackgroundColor() const;
    [[nodiscard]] QColor darkTextColor() const;
    [[nodiscard]] QColor lightTextColor() const;
    [[nodiscard]] QColor veryLightTextColor() const;
    [[nodiscard]] QColor disabledTextColor() const;
    [[nodiscard]] QColor header1TextColor() const;
    [[nodiscard]] QColor blueBrandColor() const;
    [[nodiscard]] QColor blueStatusBarColor() const;
    [[nodiscard]] QColor lightBlueBackgroundColor() const;
    [[nodiscard]] QColor redBackgroundColor() const;
    [[nodiscard]] QColor redTextColor() const;
    [[nodiscard]] QColor blueTextColor() const;
    [[nodiscard]] QColor blueBackgroundColor() const;
    [[nodiscard]] QColor orangeBackgroundColor() const;
    [[nodiscard]] QColor greenTextColor() const;
    [[nodiscard]] QColor goldBackgroundColor() const;
    [[nodiscard]] QColor gogoGreenColor() const;
    [[nodiscard]] QColor lemonYellowColor() const;
    [[nodiscard]] QColor tableViewCellSelectionColor() const;
    [[nodiscard]] QColor todoGreyLabelsTextColor() const;

    // Text attributes (computed).
    [[nodiscard]] TextAttributes navigationTitleTextAttributes() const;
    // The state of a button is chosen by the getter that is called, not by an argument. The sets
    // are plain values, so a caller can compare the one in use with a new one through operator==
    // and skip an update that changes nothing.
    [[nodiscard]] TextAttributes barButtonItemTextAttributes() const;
    [[nodiscard]] TextAttributes barButtonItemTextAttributesSelected() const;
    [[nodiscard]] TextAttributes barButtonItemTextAttributesDisabled() const;

    /** The thickness of a one-pixel line: 0.5 on screens whose scale is above 1, else 1. */
    [[nodiscard]] static double separatorSizeForDisplay(double screenScale);

    // Shared date formatters (stored).
    [[nodiscard]] const DateFormatter &dateFormatter_1() const { return sharedFormatter(1); }
    // The number passed on is the only thing that tells these getters apart, so it must match the
    // getter's name and stay within 1 to sharedFormatterCount. The returned reference stays good
    // across later calls: a std::array never moves its elements, so making formatter 9 does not
    // disturb a reference to formatter 2.
    [[nodiscard]] const DateFormatter &dateFormatter_2() const { return sharedFormatter(2); }
    [[nodiscard]] const DateFormatter &dateFormatter_3() const { return sharedFormatter(3); }
    [[nodiscard]] const DateFormatter &dateFormatter_4() const { return sharedFormatter(4); }
    [[nodiscard]] const DateFormatter &dateFormatter_5() const { return sharedFormatter(5); }
    [[nodiscard]] const DateFormatter &dateFormatter_6() const { return sharedFormatter(6); }
    [[nodiscard]] const DateFormatter &dateFormatter_7() const { return sharedFormatter(7); }
    [[nodiscard]] const DateFormatter &dateFormatter_8() const { return sharedFormatter(8); }
    [[nodiscard]] const DateFormatter &dateFormatter_9() const { return sharedFormatter(9); }
    [[nodiscard]] const DateFormatter &dateFormatter_10() const { return sharedFormatter(10); }
    [[nodiscard]] const DateFormatter &dateFormatter_11() const { return sharedFormatter(11); }
    [[nodiscard]] const DateFormatter &dateFormatter_12() const { return sharedFormatter(12); }
    [[nodiscard]] const DateFormatter &dateFormatter_13() const { return sharedFormatter(13); }
    // Uses the highest number there is. A fifteenth getter needs sharedFormatterCount raised
    // first, or its number would lie outside both arrays.
    [[nodiscard]] const DateFormatter &dateFormatter_14() const { return sharedFormatter(14); }

    /** The pattern a template's fields give in the device locale (non-letters of the template are dropped). */
    [[nodiscard]] static DateFormatter templateFormatter(
        const QString &dateTemplate, const QString &timeZone = {}, const QString &locale = {});

private:
    // Members are constructed in the order written here, whatever order an initialiser list uses:
    // colours, fonts, formatter slots, then the locale. A default-made QColor is invalid, so a
    // colour added here needs its value from the constructor.
    QColor m_KVGrayColor_1;
    QColor m_KVGrayColor_2;
    QColor m_KVGrayColor_3;
    QColor m_KVGrayColor_4;
    QColor m_KVOrangeColor_1;
    QColor m_KVGreenColor_1;
    QColor m_KVBlueColor_1;
    QColor m_KVBlueColor_2;
    QColor m_KVBlueColor_3;
    QColor m_KV222222;
    QColor m_KVF4F4F4;
    QColor m_KVE4E4E4;
    QColor m_KV7C7C7C;
    QColor m_KV474747;
    QColor m_KV666666;
    QColor m_KVD0D0D0;
    QColor m_KVEC1505;
    QColor m_KVCCCCCC;
    QColor m_KVPillBorder;
    QColor m_cellBorderColor;
    // A default-made QFont is the application's default font. A font added here but left out of
    // the constructor would therefore raise no error and merely show the wrong face.
    QFont m_openSansBold_9;
    QFont m_openSansBold_10;
    QFont m_openSansBold_12;
    QFont m_openSansBold_13;
    QFont m_openSansBold_14;
    QFont m_openSansBold_16;
    QFont m_openSansRegular_10;
    QFont m_openSansRegular_11;
    QFont m_openSansRegular_12;
    QFont m_openSansRegular_13;
    QFont m_openSansRegular_14;
    // Serves two getters: header1Font() returns this member as well, so changing it changes the
    // headers too.
    QFont m_openSansRegular_16;
    QFont m_openSansRegular_18;
    QFont m_openSansRegular_20;
    QFont m_openSansRegular_21;
    QFont m_openSansItalic_12;
    QFont m_openSansItalic_14;
    QFont m_openSansBoldItalic_14;
    QFont m_openSansLight_10;
    QFont m_openSansLight_11;
    QFont m_openSansLight_12;
    QFont m_openSansLight_13;
    QFont m_openSansLight_14;
    QFont m_openSansLight_15;
    QFont m_openSansLight_16;
    QFont m_openSansLight_17;
    QFont m_openSansMedium_9;
    QFont m_openSansMedium_10;
    QFont m_openSansMedium_11;
    QFont m_openSansMedium_12;
    QFont m_openSansMedium_13;
    QFont m_openSansMedium_14;
    QFont m_openSansMedium_15;
    QFont m_openSansMedium_16;
    QFont m_openSansMedium_17;
    QFont m_openSansMedium_18;
    QFont m_openSansMedium_20;
    QFont m_openSansMedium_21;
    QFont m_openSansMedium_22;
    QFont m_titleFont;
    QFont m_helveticaNeue_12;
    // Sizes the flags and the slots alike, which keeps one flag for each slot. Numbers run from 1
    // to 14 but array indexes from 0 to 13, so number 14 belongs to index 13.
    static constexpr std::size_t sharedFormatterCount = 14;
    /** The shared formatter of that number (1 to 14), made on the first call. */
    [[nodiscard]] const DateFormatter &sharedFormatter(std::size_t number) const;
    // Mutable because the getters are const yet the first call has to make something. With
    // std::call_once on a flag per slot, threads that ask for the same formatter together wait for
    // one maker, and making one formatter does not hold up another. If the making throws, the flag
    // stays unset and the next call tries again.
    mutable std::array<std::once_flag, sharedFormatterCount> m_formatterMade;
    // Empty until first asked for. Once filled, a slot must not be reset or assigned anew, because
    // callers hold references into it. The locale is declared after the slots and so is
    // constructed after them: no initialiser of an earlier member may ask for a template
    // formatter.
    mutable std::array<std::optional<DateFormatter>, sharedFormatterCount> m_formatters;
    /** The device locale when the object was made: every template formatter is derived for it. */
    QString m_templateLocale;
};

} // namespace kv
