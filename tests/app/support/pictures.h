#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace kv::test {

/** A picture of one colour in the user's pictures folder (the running app's), where the photo choosers look. */
inline void putPicture(const QString &name, QSize size, const QColor &colour = QColor(0x3C, 0x7D, 0xBF))
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
}

} // namespace kv::test
