#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

#include <cstdint>

namespace kv {

/**
 * The client of the punch edits, "/kv/rest/new/userpunch/": the manager's changes to the employee's clock
 * punches and the employee's answer to one. Made per call; every call answers the raw answer (204: no
 * punch edits) and the caller judges the status. Without a token nothing is sent and the answer holds
 * error 19.
 */
class KVPunchEditsService : public KVWebService {
public:
    explicit KVPunchEditsService(KVWebServiceContext context);

    /** GET "punchedits". */
    [[nodiscard]] QCoro::Task<RawAnswer> loadPunchEdits() const;
    /** POST {"punchEditId", "option"} as JSON to "punchedit"; the option is the answer button's number. */
    [[nodiscard]] QCoro::Task<RawAnswer> updatePunchEdit(std::int64_t punchEditId, int option) const;

    static inline const QString basePath = QStringLiteral("/kv/rest/new/userpunch/");
};

} // namespace kv
