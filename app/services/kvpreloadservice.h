#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * The older REST client of the preloads (pages an employee must see at start-up), and the addresses
 * and requests of server-relative images and pages. The two preload calls carry the session headers
 * (error 19 without a token); image and page requests are sent in any case.
 */
class KVPreloadService : public KVWebService {
public:
    explicit KVPreloadService(KVWebServiceContext context);

    /** GET "/kv/rest/preload/employee/v2": an XML envelope, read with the preload parser. */
    [[nodiscard]] QCoro::Task<RawAnswer> preloads() const;
    /** GET "/kv/rest/preload/employee/viewed/<id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> markPreloadAsViewed(std::int64_t preloadId) const;

    /**
     * The request of a server-relative image: "/kv" and the path resolved against the server address,
     * with only "Client-Pod" (when the session has one), the platform's usual cache rule and time-out.
     * None when no valid address results.
     */
    [[nodiscard]] std::optional<RoadRequest> requestForLogoPath(const QString &path) const;
    /** Sends requestForLogoPath(); an error when no address results. */
    [[nodiscard]] QCoro::Task<RawAnswer> logoPath(const QString &path) const;
    /** The server address, "/kv" and the path (plain concatenation); none when invalid. */
    [[nodiscard]] std::optional<QUrl> urlForLogoPath(const QString &path) const;
    /** The older mobile pages' base ("/kv/jsp/preload/mlurvane/") followed by the path. */
    [[nodiscard]] std::optional<QUrl> urlForMobileLurvanePath(const QString &path) const;
    /** GET of the path resolved against the older mobile pages' base, without headers. */
    [[nodiscard]] QCoro::Task<RawAnswer> mlurvanePath(const QString &path) const;
    /** The older web views' base ("/kv/jsp/preload/iPlanex/") followed by the path. */
    [[nodiscard]] std::optional<QUrl> urlForIPlanexPath(const QString &path) const;
};

} // namespace kv
