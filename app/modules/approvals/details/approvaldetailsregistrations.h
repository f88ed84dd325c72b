#pragma once

namespace kv {

struct ModuleContext;

/**
 * The details' server calls (new for each resolution) and the opener the approvals inbox asks for the
 * details of a swap, a release or an availability change (one for the app's run).
 */
void registerApprovalDetailsModule(ModuleContext &context);

} // namespace kv
