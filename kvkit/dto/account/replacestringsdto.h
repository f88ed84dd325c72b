#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <memory>

namespace kv {

/** The store's own names for three request kinds; the JSON keys are the default English names. */
struct ReplaceStringsDTO {
    QString requestOff;
    QString unpaidTimeOff;
    QString requestToWork;

    ReplaceStringsDTO() = default;
    ReplaceStringsDTO(QString requestOff, QString unpaidTimeOff, QString requestToWork);

    static const json::Fields<ReplaceStringsDTO> &jsonFields();
};

using ReplaceStringsDTOPtr = std::shared_ptr<const ReplaceStringsDTO>;

} // namespace kv
