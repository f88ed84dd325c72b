#pragma once

#include "dto/schedule/clientdaynote.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/**
 * The store's notes of a range of days from the server, for the roster screens. Every answer is read
 * strictly: one note that does not decode fails the whole answer, and no partial list is given. Nothing
 * is kept or retried here; callers keep what they show. Each request is logged by its method, path and
 * status only, never with its headers or body, so no token reaches the log.
 */
class DayNotesRequest {
public:
    /** `clientId` names the session's store when asked; the session's headers go with every request. */
    DayNotesRequest(
        const NetworkEnvironment &network, std::weak_ptr<AuthSession> session, std::function<std::int64_t()> clientId);
    ~DayNotesRequest();
    DayNotesRequest(const DayNotesRequest &) = delete;
    DayNotesRequest &operator=(const DayNotesRequest &) = delete;

    /**
     * The notes of the days `start` to `end` ("yyyy-MM-dd") in the order of the answer. Throws the
     * transport's, the status filter's or the decoding's error.
     */
    [[nodiscard]] QCoro::Task<std::vector<ClientDayNotePtr>> dayNotes(QString start, QString end) const;

private:
    struct Road;
    std::unique_ptr<Road> m_road;
};

} // namespace kv
