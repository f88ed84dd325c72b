/*
 * Maps the look-up answer to JSON through one shared table, which also feeds description(); only
 * username is required, the other two may be absent.
 */
#include "dto/account/clientpoddto.h"

namespace kv {

QString ClientPodDTO::description() const
{
    return jsonFields().describe(*this);
}

const json::Fields<ClientPodDTO> &ClientPodDTO::jsonFields()
{
    static const json::Fields<ClientPodDTO> fields("ClientPodDTO",
        {
            json::optional("pod", &ClientPodDTO::pod),
            json::optional("clientId", &ClientPodDTO::clientId),
            json::required("username", &ClientPodDTO::username),
        });
    return fields;
}

} // namespace kv
