#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>

#include <cstdint>
#include <optional>

namespace kv {

/** A standing auto pick-up or auto release the employee asks for. */
struct NewAutoRequest {
    /** An auto pick-up when true, an auto release when false. */
    bool pickup = true;
    QDate date;
    int bufferHours = 0;
    QString shiftId;
    /** The time restriction as the screens write it; passed through unread. */
    std::optional<QString> timeRestriction;
};

/**
 * The client of the auto pick-up and release requests, "/kv/rest/autorequests/": the employee's list, a
 * new one and a deletion. Made per call; every call answers the raw XML answer and the caller judges it.
 * Without a token nothing is sent and the answer holds error 19.
 */
class KVAutoRequestService : public KVWebService {
public:
    explicit KVAutoRequestService(KVWebServiceContext context);

    /** GET the base path. */
    [[nodiscard]] QCoro::Task<RawAnswer> getAutoRequests() const;
    /** POST the request's XML document to the base path (the session's "text/xml" content type stays). */
    [[nodiscard]] QCoro::Task<RawAnswer> createAutoRequest(NewAutoRequest request) const;
    /** DELETE "<trade id>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteAutoRequest(std::int64_t tradeId) const;

    /**
     * The document of a new request: the XML declaration and the root "autoTradeBean" on one line, each
     * child after one space and one space before the root's end. Values are written as escaped text.
     */
    [[nodiscard]] static QByteArray autoRequestBody(const NewAutoRequest &request);

    static inline const QString basePath = QStringLiteral("/kv/rest/autorequests/");
};

} // namespace kv
