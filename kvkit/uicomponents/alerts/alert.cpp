/*
 * Compares two alerts by their texts; button order counts, while styles, actions, tint and
 * identifiers do not.
 */
#include "uicomponents/alerts/alert.h"

namespace kv {

bool Alert::readsSameAs(const Alert &other) const
{
    if (title != other.title || message != other.message || buttons.size() != other.buttons.size())
        return false;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (buttons[i].title != other.buttons[i].title)
            return false;
    }
    return true;
}

} // namespace kv
