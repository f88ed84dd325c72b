/*
 * Ties four required JSON keys to the members of the same name, through a function-local static
 * table that is built on the first call and then shared.
 */
#include "dto/approvals/imageapprovaldto.h"

namespace kv {

const json::Fields<ImageApprovalDTO> &ImageApprovalDTO::jsonFields()
{
    using T = ImageApprovalDTO;
    static const json::Fields<T> fields("ImageApprovalDTO",
        {
            json::required("imagePrefId", &T::imagePrefId),
            json::required("firstName", &T::firstName),
            json::required("lastName", &T::lastName),
            json::required("path", &T::path),
        });
    return fields;
}

} // namespace kv
