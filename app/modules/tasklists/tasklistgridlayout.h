#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

namespace older {
class TaskListRowDTO;
class TaskListTaskRowDTO;
class TaskListHeaderRowDTO;
} // namespace older

/**
 * The geometry of the tablet's grid of task rows: column widths from the list's percentages, and each
 * row's height from its texts at those widths (wrapped labels, multi-line range texts, headings and
 * column labels). Heights are measured once per row and width and then read from the cache, so a long
 * list scrolls without measuring text again.
 */
class TaskListGridLayout {
public:
    static constexpr double minimumRowHeight = 52;
    static constexpr double minimumHeaderHeight = 23;
    static constexpr double headerLabelCap = 320;
    /** The width the grid keeps for the row's indicator strip and its options column. */
    static constexpr double reservedWidth = 86;

    struct Fonts {
        QFont label; ///< regular 14
        QFont range; ///< bold 12
        QFont header; ///< medium 12
        QFont subheader; ///< regular 12
    };
    [[nodiscard]] static Fonts defaultFonts();

    /**
     * Each percentage of the width less the reserved part; what is left of 100 % as one more column (none
     * left: no more column; no percentages: one column of all of it). Percentages over 100 are not scaled.
     */
    [[nodiscard]] static std::vector<double> columnWidths(const std::vector<int> &percentages, double fullWidth);

    /** The height of a text wrapped at a width in a font. */
    [[nodiscard]] static double textHeight(const QString &text, const QFont &font, double width);

    [[nodiscard]] static double taskRowHeight(
        const older::TaskListTaskRowDTO &row, const std::vector<double> &widths, const Fonts &fonts);
    [[nodiscard]] static double headerRowHeight(const older::TaskListHeaderRowDTO &row,
        const std::vector<double> &widths, double containerWidth, const Fonts &fonts);
    /** A task row's or a header's height; other rows (instructions) the minimum row height. */
    [[nodiscard]] static double rowHeight(
        const older::TaskListRowDTO &row, const std::vector<double> &widths, double containerWidth, const Fonts &fonts);

    TaskListGridLayout();
    explicit TaskListGridLayout(Fonts fonts);

    /** New widths drop every cached height; the same widths keep them. */
    void setGeometry(const std::vector<int> &percentages, double fullWidth);
    [[nodiscard]] const std::vector<double> &widths() const { return m_widths; }
    [[nodiscard]] double fullWidth() const { return m_fullWidth; }
    /** The row's height, measured on first use and cached under the row's id. */
    [[nodiscard]] double heightOf(const older::TaskListRowDTO &row);
    /** Forgets one row's height (its texts changed). */
    void invalidate(std::uint64_t rowId) { m_heights.erase(rowId); }
    [[nodiscard]] std::size_t cachedCount() const { return m_heights.size(); }

private:
    Fonts m_fonts;
    std::vector<double> m_widths;
    double m_fullWidth = 0;
    std::map<std::uint64_t, double> m_heights;
};

} // namespace kv
