#include "dto/schedule/vslvalue.h"

namespace kv {

const json::Fields<VSLValue> &VSLValue::jsonFields()
{
    static const json::Fields<VSLValue> fields("VSLValue",
        {
            json::required("currentValue", &VSLValue::currentValue),
        });
    return fields;
}

} // namespace kv
