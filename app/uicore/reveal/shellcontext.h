#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <memory>

namespace kv {

class AlertPresenter;
class DefaultsStore;
class NotificationCenter;
class ProductAnalyticsClient;
class ShellEnvironment;

/**
 * The shared services of the side-menu shell, built once by the app and handed to the menu, which hands
 * them to each front. The pointers are not owned and must outlive the shell.
 */
struct ShellContext {
    ShellEnvironment *environment = nullptr;
    NotificationCenter *notifications = nullptr;
    AlertPresenter *alerts = nullptr;
    /** The standard defaults of the app ("didRuniPadAppBefore", "lastSelectedStoreFor%@"). */
    DefaultsStore *defaults = nullptr;
    /** May be null: nothing is recorded. */
    std::shared_ptr<ProductAnalyticsClient> analytics;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
};

} // namespace kv
