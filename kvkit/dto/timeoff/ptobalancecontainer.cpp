/*
 * Wraps the list of balances under the single JSON key "value"; the constructor moves the vector
 * in, so the shared balances are not copied.
 */
#include "dto/timeoff/ptobalancecontainer.h"

#include <utility>

namespace kv {

PTOBalanceContainer::PTOBalanceContainer(std::vector<PTOBalancePtr> value) : value(std::move(value))
{
}

const json::Fields<PTOBalanceContainer> &PTOBalanceContainer::jsonFields()
{
    static const json::Fields<PTOBalanceContainer> fields("PTOBalanceContainer",
        {
            json::required("value", &PTOBalanceContainer::value),
        });
    return fields;
}

} // namespace kv
