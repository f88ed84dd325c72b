/*
 * Reads the punch edits and posts the employee's answer to one, both through the inherited send();
 * the two paths differ by a single "s".
 */
#include "services/kvpuncheditsservice.h"

#include "models/jsonvalue.h"

#include <QCoro/QCoroTask>

namespace kv {

KVPunchEditsService::KVPunchEditsService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVPunchEditsService::loadPunchEdits() const
{
    return send({.path = basePath + QStringLiteral("punchedits")});
}

QCoro::Task<RawAnswer> KVPunchEditsService::updatePunchEdit(std::int64_t punchEditId, int option) const
{
    // Both values go in as integers, not text, as in {"punchEditId": 12, "option": 1}; neither is
    // range-checked here.
    const older::JSONObject body{{QStringLiteral("punchEditId"), punchEditId}, {QStringLiteral("option"), option}};
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("punchedit"),
        .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
        .body = older::JSONValue(body).toJSON()});
}

} // namespace kv
