#include "uicomponents/images/resourcesvgprovider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace kv {

ResourceSvgProvider::ResourceSvgProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage ResourceSvgProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Only the resource tree: an id never names a file of the device.
    QFile file(QStringLiteral(":/") + id);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    if (size)
        *size = natural;
    // A source size with one side left open keeps the drawing's aspect ratio, as Qt Quick's file path does.
    QSize wanted = requestedSize;
    if (!natural.isEmpty()) {
        if (wanted.width() <= 0 && wanted.height() > 0)
            wanted.setWidth(qRound(double(natural.width()) * wanted.height() / natural.height()));
        else if (wanted.height() <= 0 && wanted.width() > 0)
            wanted.setHeight(qRound(double(natural.height()) * wanted.width() / natural.width()));
    }
    if (wanted.width() <= 0 || wanted.height() <= 0)
        wanted = natural;
    if (wanted.isEmpty())
        return {};
    // Drawn as the SVG image reader draws it: the whole view box over a transparent premultiplied image.
    QImage image(wanted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(wanted)));
    painter.end();
    return image;
}

} // namespace kv
