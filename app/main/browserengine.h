#pragma once

namespace kv {

/**
 * Readies the in-app browser's environment before the application starts. Its pages are read to a
 * screen reader (the engine leaves that off on Linux unless told). Its helper processes refuse to start
 * their sandbox for root, which ends the app when the first web page opens: a run as root goes without
 * that sandbox. The environment's own choices stay.
 */
void prepareBrowserEngine(bool runningAsRoot);

/** Whether this process runs with root's user id. */
[[nodiscard]] bool isRunningAsRoot();

} // namespace kv
