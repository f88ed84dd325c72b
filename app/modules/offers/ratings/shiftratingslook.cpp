/*
 * Answers each colour and font of the rating screens from one shared style object, except for a
 * grey that is computed here.
 */
#include "shiftratingslook.h"

#include "shell/style/kvglobalproperties.h"

namespace kv {

namespace {

// Created at the first call and then kept, so no style object is built during static
// initialization.
const KVGlobalProperties &style()
{
    static const KVGlobalProperties properties;
    return properties;
}

} // namespace

ShiftRatingsLook::ShiftRatingsLook(QObject *parent) : QObject(parent)
{
}

QColor ShiftRatingsLook::brandColor()
{
    return style().blueBrandColor();
}

QColor ShiftRatingsLook::chosenFactorColor()
{
    return style().KVBlueColor_3();
}

QColor ShiftRatingsLook::factorTextColor()
{
    // The float division matters, as 1 / 3 in integers is 0; each channel comes to 85 of 255.
    return QColor::fromRgbF(1.0F / 3, 1.0F / 3, 1.0F / 3); // dark grey
}

QColor ShiftRatingsLook::borderColor()
{
    return style().cellBorderColor();
}

QColor ShiftRatingsLook::badColor()
{
    return style().redBackgroundColor();
}

QFont ShiftRatingsLook::thanksFont()
{
    return style().openSansRegular_21();
}

} // namespace kv
