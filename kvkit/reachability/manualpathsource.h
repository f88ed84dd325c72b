#pragma once

#include "reachability/networkpathsource.h"

#include <mutex>

namespace kv {

/**
 * A path source driven by hand: for tests, and for processes that decide
 * reachability themselves. setPath() reports a path on the calling thread.
 */
class ManualPathSource : public NetworkPathSource {
public:
    explicit ManualPathSource(NetworkPath initial = {NetworkPath::Status::satisfied, false, false});

    NetworkPath start(Handler handler) override;
    void cancel() override;

    /** Makes `path` current and reports it when started. */
    void setPath(const NetworkPath &path);

    [[nodiscard]] bool isStarted() const;
    [[nodiscard]] int startCount() const;

private:
    mutable std::recursive_mutex m_mutex;
    NetworkPath m_path;
    Handler m_handler;
    int m_starts = 0;
};

} // namespace kv
