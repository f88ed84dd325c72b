/*
 * Coroutine steps that turn a pending request into a response or an exception. Failures go through
 * throwFailure(), while a received response is filtered or returned as it came.
 */
#include "mobilecore/network/provider.h"

#include "mobilecore/network/nonfatalreporter.h"

namespace kv::detail {

void throwSessionEnded(const RequestLayerError &error)
{
    if (error.kind() == RequestLayerError::Kind::sessionEnded)
        throw SessionEndedError();
}

namespace {
[[noreturn]] void throwFailure(const RequestLayerError &error)
{
    throwSessionEnded(error);
    // The asynchronous forms hand on the transport error itself.
    const auto &underlying = error.underlyingError();
    // An underlying kind that holds no transport error falls through, and the request layer's own
    // error is thrown instead.
    if (error.kind() == RequestLayerError::Kind::underlying && underlying)
        throw *underlying;
    throw error;
}
} // namespace

// The task is taken by value, so the coroutine owns it while suspended.
QCoro::Task<Response> filteredResponse(QCoro::Task<RequestResult> pending)
{
    RequestResult result = co_await std::move(pending);
    if (auto *failure = std::get_if<RequestLayerError>(&result))
        throwFailure(*failure);
    co_return filterResponse(std::get<Response>(std::move(result)));
}

QCoro::Task<Response> unfilteredResponse(QCoro::Task<RequestResult> pending)
{
    RequestResult result = co_await std::move(pending);
    if (auto *failure = std::get_if<RequestLayerError>(&result))
        throwFailure(*failure);
    co_return std::get<Response>(std::move(result));
}

// Discards the response but still lets an exception from the awaited task reach the caller.
QCoro::Task<void> droppedResponse(QCoro::Task<Response> pending)
{
    co_await std::move(pending);
}

void logDecodingError(const json::DecodingError &error, const TargetInfo &target, NonFatalReporter *reporter)
{
    NonFatalReport report;
    report.error = QString::fromUtf8(error.what());
    // The placeholder is put in before the report is handed over, so neither reporter nor log
    // receives a path flagged as secret.
    report.path = target.pathCarriesSecret ? QStringLiteral("<redacted>") : target.path;
    report.baseURL = target.baseURL;
    NonFatalReporter::report(reporter, report);
}

} // namespace kv::detail
