#pragma once

namespace kv {

struct ModuleContext;

/**
 * The approvals module: its service and builder (new for each resolution), its one event bus and its
 * deep-link handler (one each for the app's run), and side-menu module 44, a new coordinator and inbox each
 * time the module opens.
 */
void registerApprovalsModule(ModuleContext &context);

} // namespace kv
