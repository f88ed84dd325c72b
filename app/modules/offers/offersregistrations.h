#pragma once

#include <memory>

namespace kv {

class AlertPresenter;
class StackViewNavigator;
class NotificationCenter;
class OfferedShiftsPresenter;
class Registry;

/**
 * The app's one offers presenter: its services resolved through `registry` at each check, its screens
 * presented as sheets through `navigator`, failures shown on `alerts`; all must outlive it.
 */
[[nodiscard]] std::unique_ptr<OfferedShiftsPresenter> makeOfferedShiftsPresenter(
    Registry &registry, NotificationCenter *center, AlertPresenter *alerts, StackViewNavigator &navigator);

} // namespace kv
