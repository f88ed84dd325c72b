#include "mobilecore/util/errormodel.h"

#include "dto/coding/json.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/commonerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/keychainerror.h"

#include <QCoreApplication>

namespace kv {

QString localizedDescription(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const CacheableError &e) {
        return e.localizedDescription();
    } catch (const KVBasicError &e) {
        return e.localizedDescription();
    } catch (const DomainError &e) {
        return e.localizedDescription();
    } catch (const TransportError &e) {
        return e.localizedDescription();
    } catch (const RequestLayerError &e) {
        // A transfer that failed reads as its transport error does, never as the layer's own note of it.
        if (const auto &transport = e.underlyingError())
            return transport->localizedDescription();
        return QString::fromUtf8(e.what());
    } catch (const json::DecodingError &e) {
        // The decoder's own text names keys and types: it is for the log, not for the user.
        if (e.kind() == json::ErrorKind::keyNotFound || e.kind() == json::ErrorKind::valueNotFound)
            return QCoreApplication::translate("ErrorModel", "The data couldn’t be read because it is missing.");
        return QCoreApplication::translate(
            "ErrorModel", "The data couldn’t be read because it isn’t in the correct format.");
    } catch (const CommonError &) {
        // It has no text of its own: what the platform says of an error without one, not its message.
        return QCoreApplication::translate(
            "ErrorModel", "The operation couldn’t be completed. (KVMobileCoreKit.CommonError error 0.)");
    } catch (const KeychainError &) {
        return QCoreApplication::translate(
            "ErrorModel", "Your sign-in cannot be kept on this device because its keychain is not available.");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ErrorModel", "The operation couldn't be completed.");
    }
}

ErrorModel::ErrorModel(std::exception_ptr error) : m_error(std::move(error)), m_id(localizedDescription(m_error))
{
}

} // namespace kv
