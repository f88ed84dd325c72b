#include "dto/schedule/laborpositiondto.h"

namespace kv {

const json::Fields<LaborPositionDTO> &LaborPositionDTO::jsonFields()
{
    static const json::Fields<LaborPositionDTO> fields("LaborPositionDTO",
        {
            json::required("laborPositionId", &LaborPositionDTO::id).named("id"),
            json::required("name", &LaborPositionDTO::name),
            json::required("shortName", &LaborPositionDTO::shortName),
            json::required("start", &LaborPositionDTO::start),
            json::required("end", &LaborPositionDTO::end),
        });
    return fields;
}

} // namespace kv
