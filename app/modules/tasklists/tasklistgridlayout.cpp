/*
 * Turns a list's column percentages and row texts into pixel sizes for the grid. The static
 * functions measure without keeping anything: columnWidths gives the widths that taskRowHeight and
 * headerRowHeight wrap their texts at, and rowHeight picks between those two by the row's dynamic
 * type. An instance adds the state: setGeometry fixes the widths, and heightOf measures a row at
 * them and keeps the result under its id. Call setGeometry before heightOf, because without widths
 * no column is found and rows get just their minimum height.
 */
#include "tasklistgridlayout.h"

#include "tasklistviewhelper.h"

#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"
#include "models/tasklistrows.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Column numbers count from 1, so column 2 reads widths[1]. A number below 1 or past the last
// column gives -1, which callers sort out with the same test that drops columns without room.
double gridColumnWidth(const std::vector<double> &widths, std::int64_t columnNumber)
{
    // The sign is tested before the cast, since a negative number cast to size_t would turn into a
    // huge one.
    if (columnNumber < 1 || std::size_t(columnNumber) > widths.size())
        return -1;
    return widths.at(std::size_t(columnNumber - 1));
}

// The safety range over the quality range, one per line, as the grid cell shows them.
std::optional<QString> gridMultilineRange(const older::TaskListBaseRangeControlDTO &control)
{
    const auto safety = TaskListViewHelper::getSafetyRangeStringWithControl(control);
    const auto quality = TaskListViewHelper::getQualityRangeStringWithControl(control);
    if (safety && quality)
        return *safety + u'\n' + *quality;
    // With just one of the two ranges the cell has a single line; with neither, the result is
    // empty and adds no height.
    return safety ? safety : quality;
}

} // namespace

TaskListGridLayout::Fonts TaskListGridLayout::defaultFonts()
{
    Fonts fonts;
    fonts.label.setPixelSize(14);
    fonts.range.setPixelSize(12);
    fonts.range.setBold(true);
    fonts.header.setPixelSize(12);
    fonts.header.setWeight(QFont::Medium);
    fonts.subheader.setPixelSize(12);
    return fonts;
}

std::vector<double> TaskListGridLayout::columnWidths(const std::vector<int> &percentages, double fullWidth)
{
    // Below a fullWidth of 86 this is negative, and so are the widths made from it; the measuring
    // functions skip such columns.
    const double available = fullWidth - reservedWidth;
    std::vector<double> widths;
    // At a fullWidth of 886, 800 is available: 50 and 30 give 400 and 240, and the remaining 20
    // becomes a third column of 160. With 70 and 50 the remainder is -20, so no column is added
    // and the two take 960.
    int remainder = 100;
    for (const int percentage : percentages) {
        widths.push_back(available * percentage / 100.0);
        remainder -= percentage;
    }
    if (percentages.empty() || remainder > 0)
        widths.push_back(available * (percentages.empty() ? 100 : remainder) / 100.0);
    return widths;
}

double TaskListGridLayout::textHeight(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    const QFontMetricsF metrics(font);
    // The rectangle's height of 1e6 only keeps it from limiting the text. TextWrapAnywhere lets a
    // line break inside a word, so a word wider than the column adds lines instead of running
    // over. Rounding up keeps the last line from losing a fraction of a pixel.
    return std::ceil(
        metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height());
}

double TaskListGridLayout::taskRowHeight(
    const older::TaskListTaskRowDTO &row, const std::vector<double> &widths, const Fonts &fonts)
{
    // The tallest control decides the row; controls without a usable column or text leave the
    // minimum of 52.
    double height = minimumRowHeight;
    for (const auto &control : row.controls) {
        if (!control)
            continue;
        const double width = gridColumnWidth(widths, control->columnNumber);
        switch (control->type()) {
        case older::TaskListControlType::label: {
            const auto &label = static_cast<const older::TaskListLabelControlDTO &>(*control);
            // The 20 taken from the width and added to the height leave room around the text: a
            // label measured at 51 makes the row 71 high. A label that does not wrap never raises
            // the row.
            if (label.text && !label.text->isEmpty() && label.shouldWrapText && width > 0)
                height = std::max(height, textHeight(*label.text, fonts.label, width - 20) + 20);
            break;
        }
        case older::TaskListControlType::temperature:
        case older::TaskListControlType::ph: {
            // The cast relies on the case labels: both types must derive from the range control. A
            // range text measured at 30 makes the row 84 high.
            const auto range = gridMultilineRange(static_cast<const older::TaskListBaseRangeControlDTO &>(*control));
            if (range && width > 0)
                height = std::max(height, textHeight(*range, fonts.range, width - 15) + 54);
            break;
        }
        default:
            break;
        }
    }
    return height;
}

double TaskListGridLayout::headerRowHeight(const older::TaskListHeaderRowDTO &row, const std::vector<double> &widths,
    double containerWidth, const Fonts &fonts)
{
    // Any rowType other than "header" is measured in the subheader font.
    const QFont &font = row.rowType == u"header" ? fonts.header : fonts.subheader;
    const double heading = row.heading && !row.heading->isEmpty()
        ? textHeight(*row.heading, font, containerWidth - 10) + 10
        : minimumHeaderHeight;
    double labels = 0;
    for (const auto &label : row.labels) {
        if (!label || !label->text || label->text->isEmpty())
            continue;
        const double width = gridColumnWidth(widths, label->columnNumber);
        if (width <= 0)
            continue;
        labels = std::max(labels, std::max(minimumHeaderHeight, textHeight(*label->text, font, width - 20) + 20));
    }
    // The cap applies to the labels alone: a heading of 25 with labels of 400 gives 25 + 320 =
    // 345.
    return std::max(minimumHeaderHeight, heading + std::min(labels, headerLabelCap));
}

double TaskListGridLayout::rowHeight(
    const older::TaskListRowDTO &row, const std::vector<double> &widths, double containerWidth, const Fonts &fonts)
{
    if (const auto *task = dynamic_cast<const older::TaskListTaskRowDTO *>(&row))
        return taskRowHeight(*task, widths, fonts);
    if (const auto *header = dynamic_cast<const older::TaskListHeaderRowDTO *>(&row))
        return headerRowHeight(*header, widths, containerWidth, fonts);
    return minimumRowHeight;
}

TaskListGridLayout::TaskListGridLayout() : TaskListGridLayout(defaultFonts())
{
}

TaskListGridLayout::TaskListGridLayout(Fonts fonts) : m_fonts(std::move(fonts))
{
}

void TaskListGridLayout::setGeometry(const std::vector<int> &percentages, double fullWidth)
{
    auto widths = columnWidths(percentages, fullWidth);
    // The full width is compared too, because headings wrap at it and not at a column's width.
    if (widths == m_widths && fullWidth == m_fullWidth)
        return;
    m_widths = std::move(widths);
    m_fullWidth = fullWidth;
    m_heights.clear();
}

double TaskListGridLayout::heightOf(const older::TaskListRowDTO &row)
{
    // The id is the whole key, so a row whose texts changed keeps its old height until invalidate
    // is called for it.
    if (const auto cached = m_heights.find(row.rowId); cached != m_heights.end())
        return cached->second;
    const double height = rowHeight(row, m_widths, m_fullWidth, m_fonts);
    m_heights.emplace(row.rowId, height);
    return height;
}

} // namespace kv
