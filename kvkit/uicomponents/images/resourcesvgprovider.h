#pragma once

#include <QQuickImageProvider>

namespace kv {

/**
 * Draws an SVG file of the resource tree, for "image://resourcesvg/<path under :/>". Qt Quick's own
 * path for a file picture first opens every image-format plugin installed (about twenty libraries
 * with their codecs) to list the suffixes it knows; this draws the file with the SVG renderer alone, so
 * a screen whose only pictures are SVG files (the login screen) shows without them. The picture is the
 * one the SVG image reader gives at the item's source size, as the file path would give it.
 */
class ResourceSvgProvider final : public QQuickImageProvider {
public:
    /** The provider's name in the image URL. */
    static constexpr auto name = "resourcesvg";

    ResourceSvgProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace kv
