/*
 * Ties the preference list to its JSON key through one field table, built on first use and shared
 * afterwards.
 */
#include "dto/preferences/showhidepreferencesdto.h"

namespace kv {

const json::Fields<ShowHidePreferencesDTO> &ShowHidePreferencesDTO::jsonFields()
{
    static const json::Fields<ShowHidePreferencesDTO> fields("ShowHidePreferencesDTO",
        {
            json::required("preferences", &ShowHidePreferencesDTO::preferences),
        });
    return fields;
}

} // namespace kv
