#pragma once

namespace kv {

struct ModuleContext;

/** The older approvals inbox (side-menu module 0, for stores without the newer approvals module). */
void registerOlderApprovalsModule(ModuleContext &context);

} // namespace kv
