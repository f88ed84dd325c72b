#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/ptobalance.h"

#include <memory>
#include <vector>

namespace kv {

/** The employee's balances, in server order. Shared and fixed (PTOBalanceContainerPtr). */
struct PTOBalanceContainer {
    std::vector<PTOBalancePtr> value;

    PTOBalanceContainer() = default;
    explicit PTOBalanceContainer(std::vector<PTOBalancePtr> value);

    static const json::Fields<PTOBalanceContainer> &jsonFields();
};

using PTOBalanceContainerPtr = std::shared_ptr<const PTOBalanceContainer>;

} // namespace kv
