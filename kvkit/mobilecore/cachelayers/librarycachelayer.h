#pragma once

#include "mobilecore/cachelayers/librarycachelayerprotocol.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The library cache layer bound to a session; the file "LibraryCacheLayer-documents" lives 30 seconds. */
class LibraryCacheLayer final : public LibraryCacheLayerProtocol {
public:
    LibraryCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~LibraryCacheLayer() override;

    [[nodiscard]] bool isValidLocalCache(RefreshPolicy policy) const override;
    [[nodiscard]] QCoro::Task<std::vector<LibraryDocumentDTO>> getDocuments(RefreshPolicy policy) override;
    [[nodiscard]] std::optional<QDateTime> getDocumentsLastUpdatedDate() const override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
