/*
 * Turns a list's picture name and two optional lines into properties ready to show;
 * SharedCells::styledLines() does the markup and skips an absent line.
 */
#include "uicore/cells/nodatacellmodel.h"

#include "uicore/cells/sharedcells.h"

#include "uicomponents/theme/color.h"
#include "uicomponents/theme/uifont.h"

namespace kv {

NoDataCellModel::NoDataCellModel(Layout layout, QObject *parent) : QObject(parent), m_layout(layout)
{
}

NoDataCellModel::~NoDataCellModel() = default;

QString NoDataCellModel::attributedText(std::optional<QString> line1, std::optional<QString> line2)
{
    using Size = UIFont::Size;
    using Weight = UIFont::CustomWeight;
    return SharedCells::styledLines({
        {std::move(line1), UIFont::font(Size::body3, Weight::italic), Color::darkTextColor()},
        {std::move(line2), UIFont::font(Size::body4, Weight::regular), Color::lightTextColor()},
    });
}

void NoDataCellModel::configureImage(
    std::optional<QString> imageName, std::optional<QString> line1, std::optional<QString> line2)
{
    // An absent and an empty name both give the default, so the name is never empty. A list that
    // names the default picture itself also counts as showing it.
    m_imageName = imageName && !imageName->isEmpty() ? *imageName : QString::fromLatin1(defaultImageName);
    m_styledText = attributedText(std::move(line1), std::move(line2));
    Q_EMIT changed();
}

} // namespace kv
