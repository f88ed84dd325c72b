#pragma once

// How the process's allocator treats the large blocks an answer of a large store passes through.

namespace kv {

/**
 * Keeps blocks of 4 MiB and more in mappings of their own, given back to the system as they are freed.
 * By default the C library raises that threshold to the largest block freed so far, after which such
 * blocks come from the heap, and the room they leave stays with the process: a session in a large store
 * (thousands of messages, documents and shifts read at each open) then grows by what its answers last
 * needed. Called once, first thing in a process that runs the app.
 */
void settleLargeBlockThreshold();

} // namespace kv
