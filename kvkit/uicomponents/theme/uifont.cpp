/*
 * Translates between the theme's enums and their raw values, and turns a size, weight and family
 * into a QFont. The reverse lookups go through the same rawValue functions, so each spelling is
 * written once. Fonts then take one of two paths: the system family maps weights to platform font
 * weights, the other family builds a face name and requires that face to exist.
 */
#include "uicomponents/theme/uifont.h"

#include "uicomponents/theme/fontfaces.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace kv {

QString UIFont::rawValue(Family family)
{
    switch (family) {
    case Family::system:
        return u".SFUIText"_s;
    case Family::openSans:
        return u"OpenSans"_s;
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new enumerator is not handled.
    return {};
}

QString UIFont::rawValue(CustomWeight weight)
{
    switch (weight) {
    case CustomWeight::regular:
        return u"regular"_s;
    case CustomWeight::medium:
        return u"medium"_s;
    case CustomWeight::light:
        return u"light"_s;
    case CustomWeight::bold:
        return u"bold"_s;
    case CustomWeight::semibold:
        return u"semibold"_s;
    case CustomWeight::italic:
        return u"italic"_s;
    }
    return {};
}

std::optional<UIFont::Family> UIFont::familyFromRaw(const QString &raw)
{
    for (Family f : {Family::system, Family::openSans}) {
        if (rawValue(f) == raw)
            return f;
    }
    return std::nullopt;
}

// The match is exact and case-sensitive: "Bold" finds nothing. Only weights listed in allWeights
// can be found.
std::optional<UIFont::CustomWeight> UIFont::weightFromRaw(const QString &raw)
{
    for (CustomWeight w : allWeights) {
        if (rawValue(w) == raw)
            return w;
    }
    return std::nullopt;
}

// There is no rounding to a near size: 14 gives body2, 15 gives nullopt.
std::optional<UIFont::Size> UIFont::sizeFromRaw(int points)
{
    for (Size s : allSizes) {
        if (rawValue(s) == points)
            return s;
    }
    return std::nullopt;
}

QString UIFont::faceName(Family family, CustomWeight weight)
{
    return rawValue(family) + u'-' + rawValue(weight);
}

QFont UIFont::font(Size size, CustomWeight weight)
{
    return font(size, weight, defaultFamily);
}

QFont UIFont::font(Size size, CustomWeight weight, Family family)
{
    const int points = rawValue(size);
    if (family == Family::system) {
        // The design's system face does not exist here; the platform's own sans face stands in.
        switch (weight) {
        case CustomWeight::light:
            return FontFaces::systemFont(points, QFont::Light);
        case CustomWeight::medium:
        // Medium and semibold look the same in this family, both DemiBold.
        case CustomWeight::semibold:
            return FontFaces::systemFont(points, QFont::DemiBold);
        case CustomWeight::bold:
            return FontFaces::systemFont(points, QFont::Bold);
        case CustomWeight::italic:
            return FontFaces::systemFont(points, QFont::Normal, true);
        case CustomWeight::regular:
            break;
        }
        return FontFaces::systemFont(points);
    }
    const QString name = faceName(family, weight);
    std::optional<QFont> face = FontFaces::font(name, points);
    if (!face)
        qFatal("The font face %s is not installed (package fonts-open-sans)", qPrintable(name));
    // The optional holds a value here, because qFatal does not return.
    return *face;
}

} // namespace kv
