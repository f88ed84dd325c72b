/*
 * Builds one day's list of advance consents and maps it to JSON, with the nested records in a
 * required list.
 */
#include "dto/preconsent/preconsentdto.h"

#include <utility>

namespace kv {

// The parameters share the members' names; inside the parentheses the parameter is meant.
PreConsentDTO::PreConsentDTO(QString refDate, std::vector<PreConsentRecordDTO> preConsentData)
    : refDate(std::move(refDate)), preConsentData(std::move(preConsentData))
{
}

const json::Fields<PreConsentDTO> &PreConsentDTO::jsonFields()
{
    static const json::Fields<PreConsentDTO> fields("PreConsentDTO",
        {
            json::required("refDate", &PreConsentDTO::refDate),
            json::required("preConsentData", &PreConsentDTO::preConsentData),
        });
    return fields;
}

} // namespace kv
