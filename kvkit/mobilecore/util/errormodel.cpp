#include "mobilecore/util/errormodel.h"

#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"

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
