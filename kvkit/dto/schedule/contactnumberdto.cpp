#include "dto/schedule/contactnumberdto.h"

namespace kv {

const json::Fields<ContactNumberDTO> &ContactNumberDTO::jsonFields()
{
    static const json::Fields<ContactNumberDTO> fields("ContactNumberDTO",
        {
            json::required("international", &ContactNumberDTO::international),
            json::optional("countryCode", &ContactNumberDTO::countryCode),
            json::required("areaCode", &ContactNumberDTO::areaCode),
            json::required("prefix", &ContactNumberDTO::prefix),
            json::required("number", &ContactNumberDTO::number),
            json::optional("formatted", &ContactNumberDTO::formatted),
            json::optional("type", &ContactNumberDTO::type),
        });
    return fields;
}

} // namespace kv
