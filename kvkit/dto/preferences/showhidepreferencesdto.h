#pragma once

#include "dto/coding/json.h"
#include "dto/preferences/showhidepreferencedto.h"

#include <vector>

namespace kv {

/** The user's display preferences, in server order. */
struct ShowHidePreferencesDTO {
    std::vector<ShowHidePreferenceDTO> preferences;

    static const json::Fields<ShowHidePreferencesDTO> &jsonFields();
};

} // namespace kv
