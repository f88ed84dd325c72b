#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace kv {

/** Where a flow of tags puts its children, and the size it takes. */
struct TagFlow {
    QList<QPointF> origins;
    /** The available width (0 when none was given) and the height of all lines. */
    QSizeF size;
};

/**
 * Lines children up from the left and goes on to a new line when the next child would pass the available
 * width. Every line is as tall as the tallest child, lines are `verticalSpacing` apart, and each child is
 * followed by `horizontalSpacing` on its line; children sit at the tops of their lines at their own size.
 * A child that does not fit on an empty line (wider than the width, or any child when no width is given)
 * stays on that line rather than leaving it empty. Measuring and placing use this one walk, so a child
 * whose right edge falls exactly on the width stays on its line.
 */
[[nodiscard]] TagFlow tagFlow(const QList<QSizeF> &childSizes, std::optional<double> availableWidth,
    double horizontalSpacing, double verticalSpacing);

/**
 * The number of tags on each line of the older tag flow, worked out once from each text's width: a tag
 * takes its text's width, twice `padding` and `spacing`; a line holds tags while their sum stays within
 * `parentWidth`. A tag wider than the width alone gets a line of its own; no line is empty.
 */
[[nodiscard]] QList<int> tagCountsByRow(
    const QList<double> &textWidths, double padding, double spacing, double parentWidth);

} // namespace kv
