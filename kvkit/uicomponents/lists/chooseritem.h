#pragma once

#include <QString>

namespace kv {

/** One entry of a chooser: its identity and the text its row shows. */
struct ChooserItem {
    int id = 0;
    QString name;

    bool operator==(const ChooserItem &) const = default;
};

} // namespace kv
