/*
 * Prepares what an icon-and-text row displays. The style, fixed at construction, decides the
 * fonts, the selection colour and whether the icon is whitened. Filling a row replaces its icon,
 * text and indicator together, so nothing from its previous use remains.
 */
#include "uicore/cells/icontextcellmodel.h"

#include "uicore/cells/sharedcells.h"

#include "uicomponents/theme/color.h"
#include "uicomponents/theme/uifont.h"

namespace kv {

IconTextCellModel::IconTextCellModel(Style style, QObject *parent) : QObject(parent), m_style(style)
{
}

IconTextCellModel::~IconTextCellModel() = default;

QColor IconTextCellModel::selectionColor() const
{
    // Transparent leaves the list's own selection visible; only the small row brings its own
    // colour.
    return m_style == Style::Small ? Color::selectedRowColor() : QColor(Qt::transparent);
}

QString IconTextCellModel::attributedText(
    Style style, std::optional<QString> line1, std::optional<QString> line2, std::optional<QString> line3)
{
    using Size = UIFont::Size;
    using Weight = UIFont::CustomWeight;
    // The large row sets its details in the regular face; the other two in semibold.
    const Weight details = style == Style::LargeDetail ? Weight::regular : Weight::semibold;
    return SharedCells::styledLines({
        {std::move(line1), UIFont::font(Size::body2, Weight::semibold), Color::darkTextColor()},
        {std::move(line2), UIFont::font(Size::body3, details), Color::darkTextColor()},
        {std::move(line3), UIFont::font(Size::body3, details), Color::lightTextColor()},
    });
}

void IconTextCellModel::configureCell(QUrl image, std::optional<QString> line1, std::optional<QString> line2,
    std::optional<QString> line3, QUrl indicatorImage)
{
    m_icon = std::move(image);
    // Reads the stored icon because the argument has already been moved from; the two assignments
    // cannot be swapped.
    m_displayIcon = tintsIconWhite() ? SharedCells::whiteIcon(m_icon) : m_icon;
    m_styledText = attributedText(m_style, std::move(line1), std::move(line2), std::move(line3));
    m_indicator = std::move(indicatorImage); // a row reused without an indicator loses the old one
    // Sent once, after every field is set, so a view never reads a mix of old and new content.
    Q_EMIT changed();
}

} // namespace kv
