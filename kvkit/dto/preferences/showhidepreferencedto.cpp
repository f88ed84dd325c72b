/*
 * Maps a show-or-hide preference to and from JSON through one shared table, with name, id and flag
 * declared required.
 */
#include "dto/preferences/showhidepreferencedto.h"

namespace kv {

const json::Fields<ShowHidePreferenceDTO> &ShowHidePreferenceDTO::jsonFields()
{
    using T = ShowHidePreferenceDTO;
    static const json::Fields<T> fields("ShowHidePreferenceDTO",
        {
            json::required("name", &T::name),
            json::required("id", &T::id),
            json::required("isShow", &T::isShow),
        });
    return fields;
}

} // namespace kv
