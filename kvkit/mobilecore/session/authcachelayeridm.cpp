#include "mobilecore/session/authcachelayer.h"

#include "dto/account/idmconfigdto.h"
#include "mobilecore/session/authcachelayer_p.h"
#include "mobilecore/session/authcacheserviceprotocol.h"
#include "mobilecore/session/sessionthreading_p.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

template <class T>
void completeOnMain(const AuthCacheLayer::ResultCompletion<T> &completion, bool success, std::exception_ptr error,
    std::optional<T> value)
{
    if (!completion)
        return;
    session_p::onMainThread(
        [completion, success, error, value = std::move(value)] { completion(success, error, value); });
}

template <class T>
QCoro::Task<void> loadThenComplete(std::shared_ptr<AuthCacheLayer> keepAlive, QCoro::Task<std::optional<T>> load,
    AuthCacheLayer::ResultCompletion<T> completion)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value = co_await std::move(load);
    } catch (...) {
        error = std::current_exception();
    }
    Q_UNUSED(keepAlive)
    completeOnMain<T>(completion, !error, error, std::move(value));
}

} // namespace

void AuthCacheLayer::loadGlobalProfileConfig(ResultCompletion<IdmConfigDTO> completion)
{
    (void)loadThenComplete<IdmConfigDTO>(
        shared_from_this(), d->service->loadGlobalProfileConfig(d->globalProfileConfigCache), std::move(completion));
}

void AuthCacheLayer::loadSamlCompanies(ResultCompletion<std::vector<IdmConfigDTO>> completion)
{
    (void)loadThenComplete<std::vector<IdmConfigDTO>>(
        shared_from_this(), d->service->loadSamlCompanies(d->samlCompaniesCache), std::move(completion));
}

void AuthCacheLayer::samlConfig(QString company, ResultCompletion<IdmConfigDTO> completion)
{
    loadSamlCompanies([company = company.toLower(), completion = std::move(completion)](
                          bool success, std::exception_ptr error, std::optional<std::vector<IdmConfigDTO>> companies) {
        std::optional<IdmConfigDTO> picked;
        if (companies) {
            for (const IdmConfigDTO &config : *companies) {
                if (config.name.toLower() == company) {
                    picked = config;
                    break;
                }
            }
        }
        if (completion)
            completion(success, error, std::move(picked));
    });
}

} // namespace kv
