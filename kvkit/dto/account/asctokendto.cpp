/*
 * Maps the two required keys of the token answer to the record through a table built on first use.
 */
#include "dto/account/asctokendto.h"

namespace kv {

const json::Fields<ASCTokenDTO> &ASCTokenDTO::jsonFields()
{
    static const json::Fields<ASCTokenDTO> fields("ASCTokenDTO",
        {
            json::required("token", &ASCTokenDTO::token).secret(),
            json::required("statusCode", &ASCTokenDTO::statusCode),
        });
    return fields;
}

} // namespace kv
