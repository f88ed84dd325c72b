#include "mobilecore/session/authcachelayer.h"

#include "dto/account/idmconfigdto.h"
#include "mobilecore/session/authcachelayer_p.h"
#include "mobilecore/session/authcacheserviceprotocol.h"
#include "mobilecore/async/completion.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// The completion forms report (success, error, value).
template <class T>
void completeIdmLoad(QCoro::Task<std::optional<T>> load, AuthCacheLayer::ResultCompletion<T> completion)
{
    completeWhenDone(std::move(load),
        [completion = std::move(completion)](std::optional<std::optional<T>> value, std::exception_ptr error) {
            if (completion)
                completion(!error, error, value ? std::move(*value) : std::nullopt);
        });
}

} // namespace

QCoro::Task<std::optional<IdmConfigDTO>> AuthCacheLayer::loadGlobalProfileConfig()
{
    return d->service->loadGlobalProfileConfig(d->globalProfileConfigCache);
}

QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> AuthCacheLayer::loadSamlCompanies()
{
    return d->service->loadSamlCompanies(d->samlCompaniesCache);
}

QCoro::Task<std::optional<IdmConfigDTO>> AuthCacheLayer::samlConfig(QString company)
{
    const QString wanted = company.toLower();
    auto load = loadSamlCompanies();
    const std::optional<std::vector<IdmConfigDTO>> companies = co_await std::move(load);
    if (companies) {
        for (const IdmConfigDTO &config : *companies) {
            if (config.name.toLower() == wanted)
                co_return config;
        }
    }
    co_return std::nullopt;
}

void AuthCacheLayer::loadGlobalProfileConfig(ResultCompletion<IdmConfigDTO> completion)
{
    completeIdmLoad(loadGlobalProfileConfig(), std::move(completion));
}

void AuthCacheLayer::loadSamlCompanies(ResultCompletion<std::vector<IdmConfigDTO>> completion)
{
    completeIdmLoad(loadSamlCompanies(), std::move(completion));
}

void AuthCacheLayer::samlConfig(QString company, ResultCompletion<IdmConfigDTO> completion)
{
    completeIdmLoad(samlConfig(std::move(company)), std::move(completion));
}

} // namespace kv
