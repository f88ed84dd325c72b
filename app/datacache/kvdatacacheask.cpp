// The one way the data caches ask the older server: send, judge the answer, and send once more when the
// server rejected the session (the session has been refreshed by then, so the repeat carries a new token).

#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "models/envelope.h"
#include "models/readaway.h"

#include <QCoro/QCoroTask>

namespace kv {

QCoro::Task<std::vector<CheckedRawAnswer>> askDataCacheCheckedInTurn(
    QPointer<QObject> owner, KVWebServiceContext context, std::vector<DataCacheCall> calls, DataCacheAnswerKind kind)
{
    // The loop has no limit of its own: it ends once the check stops asking for a repeat, and the
    // attempt number lets the check decide that. If call one passes and call two is rejected, both
    // are sent again as attempt 1.
    for (int attempt = 0;; ++attempt) {
        std::vector<CheckedRawAnswer> answers;
        bool rejected = false;
        for (std::size_t index = 0; index < calls.size(); ++index) {
            const KVWebService judge(context);
            auto request = calls[index](context);
            // The call is run from its place and not moved out, because a later round needs it
            // again.
            RawAnswer answer = co_await std::move(request);
            if (!owner)
                throw CancellationError();
            std::optional<older::Envelope> envelope;
            // An empty or failed answer has no envelope to parse; the check then gets a null
            // pointer and judges without one.
            if (kind != DataCacheAnswerKind::status && !answer.error && answer.data && !answer.data->isEmpty()) {
                auto reading = older::readAway<older::Envelope>([data = *answer.data] {
                    older::Envelope read;
                    read.parse(data);
                    return read;
                });
                older::Envelope read = co_await std::move(reading);
                if (!owner)
                    throw CancellationError();
                envelope = std::move(read);
            }
            DataCacheAnswerCheck check = kind == DataCacheAnswerKind::status
                ? checkStatusAnswer(judge, answer, attempt)
                : checkEnvelopeAnswer(
                    judge, answer, attempt, kind == DataCacheAnswerKind::envelope, envelope ? &*envelope : nullptr);
            rejected = check.reissue;
            if (rejected)
                break;
            // Read before the check is moved into the list, as it may not be used afterwards.
            const bool passed = check.passed;
            answers.push_back(CheckedRawAnswer{std::move(answer), std::move(check)});
            // Stopping here makes the last answer the only one that can have failed, which callers
            // rely on.
            if (!passed)
                break;
        }
        if (!rejected)
            co_return answers;
    }
}

QCoro::Task<CheckedRawAnswer> askDataCacheChecked(
    QPointer<QObject> owner, KVWebServiceContext context, DataCacheCall call, DataCacheAnswerKind kind)
{
    std::vector<DataCacheCall> calls;
    calls.push_back(std::move(call));
    auto ask = askDataCacheCheckedInTurn(std::move(owner), std::move(context), std::move(calls), kind);
    std::vector<CheckedRawAnswer> answers = co_await std::move(ask);
    // With one call, the finished round holds exactly one answer, so there is a last one to take.
    CheckedRawAnswer last = std::move(answers.back());
    co_return last;
}

} // namespace kv
