#pragma once

namespace kv {

struct ModuleContext;

/**
 * Time Off & Requests (side-menu module 18): each time the module opens, a requests model of the
 * session and the request list.
 */
void registerTimeOffModule(ModuleContext &context);

} // namespace kv
