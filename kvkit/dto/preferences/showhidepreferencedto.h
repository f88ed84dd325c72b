#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Whether one display element is shown for the user. */
struct ShowHidePreferenceDTO {
    QString name;
    std::int64_t id = 0;
    bool isShow = false;

    static const json::Fields<ShowHidePreferenceDTO> &jsonFields();
};

} // namespace kv
