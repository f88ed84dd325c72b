/*
 * Maps the download address to and from JSON through one field table built on the first call.
 */
#include "dto/library/attachmenturldto.h"

namespace kv {

const json::Fields<AttachmentURLDTO> &AttachmentURLDTO::jsonFields()
{
    static const json::Fields<AttachmentURLDTO> fields("AttachmentURLDTO",
        {
            json::optional("value", &AttachmentURLDTO::value),
        });
    return fields;
}

} // namespace kv
