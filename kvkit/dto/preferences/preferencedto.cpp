/*
 * Maps a notification preference to and from JSON. The push or e-mail type has no entry, since
 * type() derives it from keyGroup.
 */
#include "dto/preferences/preferencedto.h"

namespace kv {

const json::Fields<PreferenceDTO> &PreferenceDTO::jsonFields()
{
    using T = PreferenceDTO;
    static const json::Fields<T> fields("PreferenceDTO",
        {
            json::required("name", &T::name),
            json::required("key", &T::key),
            json::required("keyGroup", &T::keyGroup),
            json::required("enabled", &T::enabled),
        });
    return fields;
}

} // namespace kv
