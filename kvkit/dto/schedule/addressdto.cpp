#include "dto/schedule/addressdto.h"

namespace kv {

const json::Fields<AddressDTO> &AddressDTO::jsonFields()
{
    static const json::Fields<AddressDTO> fields("AddressDTO",
        {
            json::optional("streetAddr1", &AddressDTO::streetAddr1),
            json::optional("streetAddr2", &AddressDTO::streetAddr2),
            json::optional("city", &AddressDTO::city),
            json::optional("state", &AddressDTO::state),
            json::optional("zipCode", &AddressDTO::zipCode),
            json::optional("country", &AddressDTO::country),
        });
    return fields;
}

} // namespace kv
