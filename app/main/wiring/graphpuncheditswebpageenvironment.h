#pragma once

#include "webpage/punchedits.h"

#include <functional>
#include <memory>

namespace kv {

class AuthCacheLayer;
class KVDataCache;

/** The launch pop-ups' punch-edit page over the graph: the session's token and the data cache's reload. */
class GraphPunchEditsWebPageEnvironment final : public PunchEditsWebPageEnvironment {
public:
    /** `completion` is the pop-up step's; the graph outlives the page, so the cache is held plainly. */
    GraphPunchEditsWebPageEnvironment(
        std::shared_ptr<AuthCacheLayer> session, KVDataCache *cache, std::function<void()> completion);
    ~GraphPunchEditsWebPageEnvironment() override;

    [[nodiscard]] std::optional<QString> authorization() override;
    void reloadPunchEdits(std::function<void()> done) override;
    /** The page leaves with its step. */
    void dismiss() override {}
    void completion() override;

private:
    std::shared_ptr<AuthCacheLayer> m_session;
    KVDataCache *m_cache;
    std::function<void()> m_completion;
};

} // namespace kv
