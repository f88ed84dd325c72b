#pragma once

#include "models/accountmodels.h"
#include "services/kvwebserviceclient.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>

namespace kv {

/** The web clock's single-sign-on token pair, over the session-manager road. */
class KVSSOService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    explicit KVSSOService(KVWebClientHost &host);

    /** The class's shared client. */
    [[nodiscard]] static std::shared_ptr<KVSSOService> sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /**
     * GET "/kv/rest/new/webclock/sso": the answer mapped to a token pair; none for an empty answer.
     * Throws KVWebServiceClientError for a failed call (after the one repeat of a rejected session) and
     * older::MappingError for an answer that does not map.
     */
    [[nodiscard]] static QCoro::Task<std::optional<older::SSOTokenDTO>> webClockSSO(
        std::shared_ptr<KVSSOService> client);
};

} // namespace kv
