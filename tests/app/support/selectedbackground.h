#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {

/**
 * The row is drawn selected with the shared cells' selected background, in the list selection colour,
 * and the window shows that colour inside the row near its top trailing corner (no other fill over it)
 * once the list has settled.
 */
inline void expectSharedSelectedBackground(QQuickWindow *window, QQuickItem *cell)
{
    ASSERT_TRUE(cell);
    auto *background = cell->property("selectedBackgroundView").value<QQuickItem *>();
    ASSERT_TRUE(background) << "the row draws a selection of its own";
    EXPECT_TRUE(QTest::qWaitFor([&] { return background->isVisible(); }, 5000));
    EXPECT_EQ(background->property("color").value<QColor>(), QColor::fromRgbF(0.91f, 0.94f, 0.98f));
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QPointF inside = cell->mapToScene(QPointF(cell->width() - 4, 4));
    const QString wanted = background->property("color").value<QColor>().name();
    const auto shown = [&] { return window->grabWindow().pixelColor((inside * ratio).toPoint()).name(); };
    // A list that fades in shows the colour once its fade has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == wanted; }, 3000))
        << "the row shows " << shown().toStdString() << ", not " << wanted.toStdString();
}

} // namespace kv::test
