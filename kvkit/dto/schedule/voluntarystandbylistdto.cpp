#include "dto/schedule/voluntarystandbylistdto.h"

#include "dto/schedule/millisecondsinstantcodec.h"

namespace kv {

const json::Fields<VoluntaryStandbyListDTO> &VoluntaryStandbyListDTO::jsonFields()
{
    static const json::Fields<VoluntaryStandbyListDTO> fields("VoluntaryStandbyListDTO",
        {
            json::required("id", &VoluntaryStandbyListDTO::id),
            json::required("employeeId", &VoluntaryStandbyListDTO::employeeId),
            json::required("clientId", &VoluntaryStandbyListDTO::clientId),
            json::required("optIn", &VoluntaryStandbyListDTO::optIn),
            json::tolerant<schedulecoding::OptionalMillisecondsInstantCodec>(
                "modifyDateTime", &VoluntaryStandbyListDTO::modifyDateTime),
        });
    return fields;
}

} // namespace kv
