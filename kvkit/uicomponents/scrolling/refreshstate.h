#pragma once

namespace kv {

/** The pull-to-refresh header's state. */
struct RefreshState {
    enum class Kind { waiting, primed, loading };

    Kind kind = Kind::waiting;
    /** How far the pull has gone while waiting: the pull distance over the threshold, 0 at rest. */
    double progress = 0;

    [[nodiscard]] static RefreshState waiting(double progress) { return {Kind::waiting, progress}; }
    [[nodiscard]] static RefreshState primed() { return {Kind::primed, 0}; }
    [[nodiscard]] static RefreshState loading() { return {Kind::loading, 0}; }

    bool operator==(const RefreshState &) const = default;
};

/** What one measured pull does to the state. */
struct RefreshStep {
    RefreshState next;
    /** Crossing the threshold is felt once. */
    bool feedback = false;
    /** The refresh action starts. */
    bool startsRefresh = false;
};

/**
 * The next state for a pull of `pull` points (negative: the content is pushed up) against `threshold`.
 * A refresh is primed by pulling beyond the threshold and starts when the pull falls back below it (the
 * user lets go); exactly at the threshold the header shows a full turn but does not prime. A loading
 * header ignores pulls.
 */
[[nodiscard]] RefreshStep refreshStep(RefreshState current, double pull, double threshold);

} // namespace kv
