/*
 * Reads the keychain, then looks up the handler by intent name and wraps its typed response in the
 * common answer type.
 */
#include "intentanswerer.h"

#include "core/extensiongraph.h"
#include "core/intenthandler.h"
#include "mobilecore/async/completion.h"

#include <QCoro/QCoroTask>

#include <cstdio>

namespace kv {

namespace {

// The error must not be null, because rethrowing is how its message is reached.
void reportIntentKeychainFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kelvaro-intent: the keychain cannot be read (%s)\n", e.what());
    }
}

} // namespace

void IntentAnswerer::answer(const QString &intentName, Done done)
{
    IntentHandler *handlers = &m_handler;
    completeWhenDone(m_graph.loadKeychain(), [handlers, intentName, done = std::move(done)](std::exception_ptr error) {
        // A failed read is reported but does not end the request: the handler is still asked and
        // its response decides the answer.
        if (error)
            reportIntentKeychainFailure(error);
        const IntentHandler::Handler handler = handlers->handler(intentName);
        if (auto *const *upcoming = std::get_if<UpcomigShiftIntentHandler *>(&handler)) {
            (*upcoming)->handle(KVUpcomingShiftIntent(),
                [done](KVUpcomingShiftIntentResponse response) { done(IntentAnswer(std::move(response))); });
        } else if (auto *const *pto = std::get_if<PTORequestIntentHandler *>(&handler)) {
            (*pto)->handle(KVPTORequestIntent(),
                [done](KVPTORequestIntentResponse response) { done(IntentAnswer(std::move(response))); });
        } else {
            // The one answer without a value; callers turn it into their own error.
            done(std::nullopt);
        }
    });
}

} // namespace kv
