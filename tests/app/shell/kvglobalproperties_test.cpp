/*
 * Pins the fonts, colours, separator width and date formatters that KVGlobalProperties hands out,
 * and the bar styling that GlobalAppearance::make derives from them. Results that depend on the
 * device are steered through ScopedDeviceEnvironment, which has to be in force before the style
 * object is built, because its template formatters take their locale at construction. Expected
 * values are spelled out literally where an accessor's name would mislead about them.
 */
#include "shell/style/globalappearance.h"
#include "shell/style/kvglobalproperties.h"

#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Goes through milliseconds since 1970; a double holds whole numbers exactly up to 2^53, so
// nothing is lost for present-day times.
Instant at(const QDateTime &dt)
{
    return Instant::fromMilliseconds(double(dt.toMSecsSinceEpoch()));
}

TEST(GlobalProperties, FontsKeepTheirOddSizesAndSharedObjects)
{
    const KVGlobalProperties style;
    EXPECT_EQ(style.openSansRegular_10().pixelSize(), 11);
    EXPECT_EQ(style.openSansRegular_11().pixelSize(), 11);
    // Compares addresses, not values: both accessors have to return one font object, and an equal
    // copy would fail here.
    EXPECT_EQ(&style.header1Font(), &style.openSansRegular_16());
    EXPECT_EQ(style.titleFont().pixelSize(), 17);
    EXPECT_EQ(style.openSansMedium_22().pixelSize(), 22);
    EXPECT_EQ(style.openSansLight_17().pixelSize(), 17);
    EXPECT_GT(style.openSansBold_16().weight(), style.openSansRegular_16().weight());
    EXPECT_GT(style.openSansMedium_14().weight(), style.openSansRegular_14().weight())
        << "medium is the semi-bold face";
}

TEST(GlobalProperties, ColoursAreTheListedComponents)
{
    const KVGlobalProperties style;
    // 0.086 of 255 is about 22, or 0x16, whereas the digits in the name would give 0x22, about
    // 0.133.
    EXPECT_NEAR(style.KV222222().redF(), 0.086, 1e-4) << "the name is a label, not the value";
    EXPECT_EQ(style.blueBrandColor(), style.KVBlueColor_2());
    EXPECT_EQ(style.todoGreyLabelsTextColor(), QColor(0x88, 0x8C, 0x90));
    EXPECT_EQ(&style.KVGrayColor_1(), &style.KVGrayColor_1());
    EXPECT_EQ(style.navigationTitleTextAttributes().foregroundColor, QColor(Qt::white));
    EXPECT_EQ(style.barButtonItemTextAttributesSelected().foregroundColor, style.darkTextColor());
    EXPECT_EQ(style.barButtonItemTextAttributesDisabled().font, style.openSansMedium_14());
}

TEST(GlobalProperties, SeparatorIsOnePixel)
{
    EXPECT_EQ(KVGlobalProperties::separatorSizeForDisplay(1), 1.0);
    EXPECT_EQ(KVGlobalProperties::separatorSizeForDisplay(2), 0.5);
    EXPECT_EQ(KVGlobalProperties::separatorSizeForDisplay(3), 0.5);
}

TEST(GlobalProperties, RequestPathDatesIgnoreTheDeviceLocale)
{
    DeviceEnvironment german = DeviceEnvironment::system();
    german.localeId = u"de_DE"_s;
    german.timeZoneId = u"Europe/Berlin"_s;
    // Has to precede the style object, or dateFormatter_1 would take the machine's own locale and
    // the last check would depend on where the test runs.
    const ScopedDeviceEnvironment scope(german);
    const KVGlobalProperties style;

    const Instant july4 = at(QDateTime(QDate(2024, 7, 4), QTime(12, 0), QTimeZone("Europe/Berlin"_ba)));
    // Month first even under de_DE; a formatter that followed the locale would put the day first
    // and change the request path.
    EXPECT_EQ(style.dateFormatter_10().string(july4), u"7.4.2024"_s);
    EXPECT_EQ(style.dateFormatter_11().string(july4), u"7/4/2024"_s);
    // Day-month-year order in the German locale, not the template's literal order.
    EXPECT_EQ(style.dateFormatter_1().string(july4), u"04.07.2024"_s);
}

// The template formatters keep the locale of the launch: a locale changed meanwhile reaches them only at the
// next launch, even for a formatter first used after the change.
TEST(GlobalProperties, TemplateFormattersKeepTheLocaleTheObjectWasMadeIn)
{
    DeviceEnvironment german = DeviceEnvironment::system();
    german.localeId = u"de_DE"_s;
    german.timeZoneId = u"Europe/Berlin"_s;
    // Held in an optional so that the German environment can end and the American one begin while
    // the style object lives on.
    std::optional<ScopedDeviceEnvironment> scope(std::in_place, german);
    const KVGlobalProperties style;
    DeviceEnvironment american = german;
    american.localeId = u"en_US"_s;
    scope.reset();
    scope.emplace(american);

    const Instant july4 = at(QDateTime(QDate(2024, 7, 4), QTime(12, 0), QTimeZone("Europe/Berlin"_ba)));
    EXPECT_EQ(style.dateFormatter_1().string(july4), u"04.07.2024"_s);
    // First used here, after the switch to en_US; a locale read at first use would give an English
    // month name.
    EXPECT_EQ(style.dateFormatter_14().string(july4), u"4. Juli 2024"_s);
}

TEST(GlobalProperties, ChicagoFormattersGiveTheDayInChicago)
{
    const KVGlobalProperties style;
    // 00:30 in New York is still the previous day in Chicago.
    const Instant justAfterMidnight = at(QDateTime(QDate(2024, 7, 5), QTime(0, 30), QTimeZone("America/New_York"_ba)));
    // Chicago is an hour behind New York, so 00:30 on the 5th there is 23:30 on the 4th here. The
    // test pins no device time zone: the formatters have to bring their own.
    EXPECT_EQ(style.dateFormatter_13().string(justAfterMidnight), u"7.4.2024"_s);
    EXPECT_EQ(style.dateFormatter_12().string(justAfterMidnight), u"Thu, Jul 4"_s);
}

TEST(GlobalAppearance, BrandBarsWithWhiteTitlesAndBlackToolbarsOnPhones)
{
    const KVGlobalProperties style;
    const auto phone = GlobalAppearance::make(style, UserInterfaceIdiom::phone);
    EXPECT_EQ(phone.navigationBarColor, style.blueBrandColor());
    EXPECT_EQ(phone.navigationTitle.foregroundColor, QColor(Qt::white));
    EXPECT_EQ(phone.navigationTitle.font, style.openSansBold_16());
    EXPECT_EQ(phone.barButton.font, style.openSansMedium_14());
    EXPECT_EQ(phone.toolbarColor, QColor(Qt::black));
    EXPECT_TRUE(phone.toolbarOpaque);

    const auto pad = GlobalAppearance::make(style, UserInterfaceIdiom::pad);
    EXPECT_EQ(pad.toolbarColor, style.blueBrandColor());
    EXPECT_FALSE(pad.toolbarOpaque);
    EXPECT_EQ(pad.tintColor, style.blueBrandColor());
}

} // namespace
} // namespace kv
