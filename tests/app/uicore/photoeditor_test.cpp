// The profile photo editor's cut: the crop math under the frame, the turned photo cut where the frame
// shows it, and the size and JPEG limits of the result.
#include "uicore/photoeditor/kvprofilephotoeditor.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kv {
namespace {

using Editor = KVProfilePhotoEditor;

struct CropCase {
    const char *name;
    Editor::Placement placement;
    std::optional<QRect> expected;
};

class PhotoCrop : public testing::TestWithParam<CropCase> {};

TEST_P(PhotoCrop, TheSquareUnderTheFrame)
{
    EXPECT_EQ(Editor::cropRect(GetParam().placement), GetParam().expected);
}

// A 3000 x 2000 photo shown 375 x 250 points (8 pixels a point) in a 750 x 1334 container; the frame is
// 225 points square at (75, 200) of a 375 x 667 screen.
Editor::Placement photoAt(QPointF offset, double zoom, QPointF imageView = {187.5, 458.5})
{
    return Editor::Placement{{3000, 2000}, {imageView, QSizeF(375, 250)}, offset, zoom, {75, 200, 225, 225}};
}

INSTANTIATE_TEST_SUITE_P(Table, PhotoCrop,
    testing::Values(
        // Centred at zoom 1: the frame covers x 75..300 of the shown 0..375 and y 200..425 of 458.5..708.5.
        CropCase{"centred_zoom_one", photoAt({187.5, 333.5}, 1, {187.5, 333.5}), QRect(600, 1600, 400, 400)},
        CropCase{"whole_frame_inside", photoAt({187.5, 270}, 1), QRect(600, 92, 1800, 1800)},
        CropCase{"zoom_two_halves_the_side", photoAt({600, 757}, 2), QRect(1200, 160, 900, 900)},
        CropCase{"half_outside_on_the_left", photoAt({0, 270}, 1), QRect(0, 92, 900, 900)},
        CropCase{"moved_out_to_the_left", photoAt({-200, 270}, 1), std::nullopt},
        CropCase{"moved_out_below", photoAt({187.5, 900}, 1), std::nullopt},
        CropCase{"past_the_right_edge", photoAt({400, 270}, 1), QRect(2300, 92, 700, 700)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoCrop, ATurnedPhotoIsCutWhereTheFrameShowsIt)
{
    // Upright, the photo is 200 wide and 300 high with a red square at (20, 150, 60, 60).
    QImage upright(200, 300, QImage::Format_RGB32);
    upright.fill(Qt::white);
    QPainter(&upright).fillRect(QRect(20, 150, 60, 60), Qt::red);
    const QRect shown(20, 150, 60, 60);
    struct Turn {
        Editor::Orientation orientation;
        int storedRotation; // how the camera stored it, undone by the orientation
    };
    for (const Turn turn : {Turn{Editor::Orientation::Up, 0}, Turn{Editor::Orientation::Right, -90},
             Turn{Editor::Orientation::Left, 90}, Turn{Editor::Orientation::Down, 180}}) {
        QTransform stored;
        stored.rotate(turn.storedRotation);
        const QImage bitmap = upright.transformed(stored);
        const QImage piece = Editor::cut(bitmap, turn.orientation, shown);
        ASSERT_EQ(piece.size(), QSize(60, 60)) << turn.storedRotation;
        EXPECT_EQ(piece.pixelColor(1, 1), QColor(Qt::red)) << turn.storedRotation;
        EXPECT_EQ(piece.pixelColor(58, 58), QColor(Qt::red)) << turn.storedRotation;
    }
}

// The eight orientations a camera tags a photo with (its EXIF values 1 to 8), each with where a stored
// pixel shows on screen: the cut must come out as the photo is seen, turned and, for the four mirrored
// tags, flipped back.
struct TaggedPhotoCase {
    const char *name;
    int tag;
    Editor::Orientation orientation;
};

class TaggedPhotoCut : public testing::TestWithParam<TaggedPhotoCase> {};

QPoint taggedPhotoShownAt(int tag, QPoint stored, QSize storedSize)
{
    const int x = stored.x();
    const int y = stored.y();
    const int w = storedSize.width();
    const int h = storedSize.height();
    switch (tag) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {h - 1 - y, x};
    case 7:
        return {h - 1 - y, w - 1 - x};
    case 8:
        return {y, w - 1 - x};
    default:
        return stored;
    }
}

TEST_P(TaggedPhotoCut, ComesOutAsThePhotoIsSeen)
{
    const TaggedPhotoCase &c = GetParam();
    // Upright, 7 wide and 5 high, every pixel its own colour.
    QImage seen(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            seen.setPixel(x, y, qRgb(x * 30, y * 50, 90));
    const bool sideways = c.tag >= 5;
    QImage stored(sideways ? seen.size().transposed() : seen.size(), QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, seen.pixel(taggedPhotoShownAt(c.tag, {x, y}, stored.size())));

    for (const QRect shown : {QRect(QPoint(), seen.size()), QRect(1, 2, 4, 3), QRect(4, 0, 3, 3)}) {
        const QImage piece = Editor::cut(stored, c.orientation, shown).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(piece, seen.copy(shown))
            << "the square at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, TaggedPhotoCut,
    testing::Values(TaggedPhotoCase{"up", 1, Editor::Orientation::Up},
        TaggedPhotoCase{"up_mirrored", 2, Editor::Orientation::UpMirrored},
        TaggedPhotoCase{"down", 3, Editor::Orientation::Down},
        TaggedPhotoCase{"down_mirrored", 4, Editor::Orientation::DownMirrored},
        TaggedPhotoCase{"left_mirrored", 5, Editor::Orientation::LeftMirrored},
        TaggedPhotoCase{"right", 6, Editor::Orientation::Right},
        TaggedPhotoCase{"right_mirrored", 7, Editor::Orientation::RightMirrored},
        TaggedPhotoCase{"left", 8, Editor::Orientation::Left}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PhotoUpload, SidesBetween400And1500)
{
    QImage small(120, 120, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    EXPECT_EQ(Editor::prepareForUpload(small).image.size(), QSize(400, 400));

    QImage large(2000, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    const Editor::Result result = Editor::prepareForUpload(large);
    EXPECT_EQ(result.image.size(), QSize(1500, 1500));
    EXPECT_EQ(result.shrinkPasses, 0);
    EXPECT_LE(result.jpeg.size(), Editor::maxImageSize);
}

TEST(PhotoUpload, ShrinksUntilTheJpegFitsAndStopsAfterTenPasses)
{
    // Noise compresses badly: 1500 x 1500 of it is well above a 200 kB limit.
    QImage noise(1500, 1500, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000U;
    }
    const qsizetype limit = qsizetype{200} * 1024;
    const Editor::Result fitted = Editor::prepareForUpload(noise, limit);
    EXPECT_GT(fitted.shrinkPasses, 0);
    EXPECT_LE(fitted.shrinkPasses, Editor::maximumShrinkPasses);
    EXPECT_LE(fitted.jpeg.size(), limit);
    EXPECT_EQ(fitted.image.width(), fitted.image.height());

    // A limit no image meets: the loop ends within its passes and the last image is returned.
    const Editor::Result best = Editor::prepareForUpload(noise, 10);
    EXPECT_LE(best.shrinkPasses, Editor::maximumShrinkPasses);
    EXPECT_FALSE(best.image.isNull());
    EXPECT_GT(best.jpeg.size(), 10);
}

} // namespace
} // namespace kv
