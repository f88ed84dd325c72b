/*
 * Ties the JSON key "preloadCount" to its optional field, in a table built once on first use.
 */
#include "mobilecore/cachelayers/preloadcountdto.h"

namespace kv {

const json::Fields<PreloadCountDTO> &PreloadCountDTO::jsonFields()
{
    static const json::Fields<PreloadCountDTO> fields(
        "PreloadCountDTO", {json::optional("preloadCount", &PreloadCountDTO::preloadCount)});
    return fields;
}

} // namespace kv
