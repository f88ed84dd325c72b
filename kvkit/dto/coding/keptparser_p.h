#pragma once

#include <cstddef>
#include <memory>

namespace kv::json::detail {

/**
 * Times the release of the large parser kept between answers that come back to back: restarted each time
 * the parser is put back, it calls releaseKeptParser() once the wait runs out with no restart in between.
 * The default waits on a thread of its own; tests put in one they expire themselves.
 */
class KeptParserTimer {
public:
    virtual ~KeptParserTimer();
    /** The kept parser has just been put back: the idle wait starts again from now. */
    virtual void restart() = 0;
};

/** Puts in the timer of the kept parser (nullptr: the default one) and returns the one it replaces. */
std::unique_ptr<KeptParserTimer> replaceKeptParserTimer(std::unique_ptr<KeptParserTimer> timer);
/** Frees the kept parser unless a document is reading with it: what the timer calls once decoding is idle. */
void releaseKeptParser();
/** The capacity of the large parser kept for the next answer; 0 when none is kept (or it is in use). */
[[nodiscard]] std::size_t keptParserCapacity();

} // namespace kv::json::detail
