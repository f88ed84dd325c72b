/*
 * Brings unrelated exception types to one DomainError by rethrowing the held exception and letting
 * the matching handler choose. Failures that wrap another, such as a batch or a client error with
 * an underlying cause, go back through the same function, so a nested cause is mapped just as a
 * direct one is. The two other overloads take plain records instead of exceptions.
 */
#include "services/olderroadfailure.h"

#include "models/envelope.h"
#include "models/kvmappedmodel.h"
#include "services/estimatedearningsshiftconverter.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "services/kvwebserviceclient.h"

#include "dto/coding/json.h"
#include "foundation/platformerror.h"
#include "mobilecore/network/errorresponse.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/util/errormodel.h"

#include <QCoreApplication>

namespace kv {

namespace {

DomainError olderRoadUnreadable()
{
    return DomainError(QString::fromLatin1(kvErrorDomain), 0,
        ErrorUserInfo{QCoreApplication::translate(
                          "ErrorModel", "The data couldn’t be read because it isn’t in the correct format."),
            std::nullopt, nullptr});
}

// Tries the most telling source first: the cause below HTTP, the server's own text, the bare
// status, then the client's message. A 403 whose body decodes to the error "Locked" gives code 403
// with that text; a 403 with an empty body gives unexpectedStatusCode.
DomainError olderRoadRefusal(const KVWebServiceClientError &error)
{
    if (error.underlying())
        return olderRoadError(error.underlying());
    if (error.response() && !error.data().isEmpty()) {
        try {
            const auto body = json::decode<ErrorResponse>(error.data());
            // An empty error text counts as none, so the user never gets a blank message from
            // here.
            if (body.error && !body.error->isEmpty())
                return DomainError(QString::fromLatin1(kvErrorDomain), error.statusCode(),
                    ErrorUserInfo{*body.error, std::nullopt, nullptr});
        } catch (const json::DecodingError &) {
            // No error body: the status speaks for itself below.
        }
    }
    if (error.response())
        return errorWith(KVErr::unexpectedStatusCode);
    return DomainError(
        QString::fromLatin1(kvErrorDomain), 0, ErrorUserInfo{QString::fromUtf8(error.what()), std::nullopt, nullptr});
}

} // namespace

// The pointer must hold an exception, since rethrowing a null one is undefined.
DomainError olderRoadError(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DomainError &e) {
        // Already in the target form, so mapping an error twice changes nothing.
        return e;
    } catch (const KVWebServiceClientError &e) {
        return olderRoadRefusal(e);
    } catch (const RequestSetBatchError &e) {
        // The list may be empty or its first entry may carry no error; the batch's own message
        // then stands in.
        if (!e.failures().empty() && e.failures().front().error)
            return olderRoadError(e.failures().front().error);
        return DomainError(
            QString::fromLatin1(kvErrorDomain), 0, ErrorUserInfo{QString::fromUtf8(e.what()), std::nullopt, nullptr});
    } catch (const KVBasicError &e) {
        return e.toDomainError();
    } catch (const TransportError &e) {
        return e.toDomainError();
    } catch (const RequestLayerError &e) {
        // A transport error underneath is preferred because it brings its own domain error, where
        // the fallback has only code 0 and a message.
        if (const auto &transport = e.underlyingError())
            return transport->toDomainError();
        return DomainError(QString::fromLatin1(kvErrorDomain), 0, ErrorUserInfo{e.message(), std::nullopt, nullptr});
    } catch (const older::MappingError &) {
        return olderRoadUnreadable();
    } catch (const ShiftConversionError &) {
        return olderRoadUnreadable();
    } catch (const json::DecodingError &) {
        return olderRoadUnreadable();
    } catch (...) {
        return DomainError(
            QString::fromLatin1(kvErrorDomain), 0, ErrorUserInfo{localizedDescription(failure), std::nullopt, nullptr});
    }
}

DomainError olderRoadError(const PlatformError &failure)
{
    // The record's domain and reason are kept, and its code is narrowed to int.
    return DomainError(failure.domain, int(failure.code),
        ErrorUserInfo{failure.localizedDescription, failure.localizedFailureReason, nullptr});
}

DomainError olderRoadError(const older::XMLReadError &failure)
{
    Q_UNUSED(failure);
    // Where reading stopped is for the log; the user reads the one unreadable-answer text.
    return olderRoadUnreadable();
}

} // namespace kv
