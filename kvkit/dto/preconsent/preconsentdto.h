#pragma once

#include "dto/coding/json.h"
#include "dto/preconsent/preconsentrecorddto.h"

#include <QString>

#include <vector>

namespace kv {

/** The employees who consented in advance to changes of one day's schedule. */
struct PreConsentDTO {
    QString refDate; ///< the day, as the server wrote it
    std::vector<PreConsentRecordDTO> preConsentData;

    PreConsentDTO() = default;
    PreConsentDTO(QString refDate, std::vector<PreConsentRecordDTO> preConsentData);

    bool operator==(const PreConsentDTO &) const = default;

    static const json::Fields<PreConsentDTO> &jsonFields();
};

} // namespace kv
