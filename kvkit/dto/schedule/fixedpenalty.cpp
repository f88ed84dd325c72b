#include "dto/schedule/fixedpenalty.h"

namespace kv {

const json::Fields<FixedPenalty> &FixedPenalty::jsonFields()
{
    static const json::Fields<FixedPenalty> fields("FixedPenalty",
        {
            json::required("amount", &FixedPenalty::amount),
        });
    return fields;
}

} // namespace kv
