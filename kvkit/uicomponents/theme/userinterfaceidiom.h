#pragma once

namespace kv {

/**
 * The device family the app runs as. Layout, presentation and gestures follow it, never the window size;
 * the app (or a test) sets it.
 */
enum class UserInterfaceIdiom { phone, pad };

} // namespace kv
