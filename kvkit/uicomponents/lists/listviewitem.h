#pragma once

#include "uicomponents/theme/image.h"

#include <QString>

namespace kv {

/** One fact of a card: an icon, a small caption and the value under it. Its identity is its title. */
struct ListViewItem {
    QString title;
    QString description;
    Image::KVSymbol symbol = Image::KVSymbol::info;
};

} // namespace kv
