#include "shiftratingspresenter.h"
#include "shiftratingsenvironment.h"

#include "sheetpresentation.h"

#include "services/kvshiftratingservice.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/prompts/kvshiftratingshelper.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QCoro::Task<std::optional<QStringList>> shiftRatingFactors(KVShiftRatingService::Client client)
{
    auto load = KVShiftRatingService::loadFactors(std::move(client));
    const std::optional<QByteArray> answer = co_await std::move(load);
    if (!answer)
        co_return std::nullopt;
    auto factors = ShiftRatingRules::parseFactors(*answer);
    co_return factors;
}

} // namespace

ShiftRatingsPresenter::ShiftRatingsPresenter(std::shared_ptr<ShiftRatingsEnvironment> environment,
    AlertPresenter *alerts, StackViewNavigator *navigator, QObject *parent)
    : QObject(parent), m_env(std::move(environment)), m_alerts(alerts), m_navigator(navigator)
{
    Q_ASSERT(m_env);
}

ShiftRatingsPresenter::~ShiftRatingsPresenter()
{
    if (m_model)
        m_model->deleteLater();
}

QUrl ShiftRatingsPresenter::page()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Offers/qml/ShiftRatingsView.qml"_s);
}

void ShiftRatingsPresenter::connectTo(KVShiftRatingsHelper &helper)
{
    KVShiftRatingsHelper::Services &s = helper.services();
    s.isModuleEnabled = [this] {
        const auto session = m_env->session();
        return session && session->isEnabled(AppModule::shiftRatings);
    };
    s.isReachable = [this] { return m_env->isReachable(); };
    s.loadShiftToRate = [this](QString employeeId) {
        return KVShiftRatingService::loadShiftToRate(
            KVShiftRatingService::sharedClient(*m_env->webClients()), std::move(employeeId));
    };
    s.loadFactors = [this] { return shiftRatingFactors(KVShiftRatingService::sharedClient(*m_env->webClients())); };
    s.useThumbs = [this] {
        const auto auth = m_env->auth();
        const auto settings = auth ? auth->settings() : std::nullopt;
        return settings && settings->shiftRatingsUseThumbs();
    };
    s.present = [this](ShiftRatingsPresentation presentation) { present(std::move(presentation)); };
    s.dismiss = [this](const KVShiftRatingsHelper::Completion &closed) { dismiss(closed); };
}

void ShiftRatingsPresenter::present(ShiftRatingsPresentation presentation)
{
    const auto auth = m_env->auth();
    ShiftRatingsViewModel::Services services;
    services.alerts = m_alerts;
    services.timeZone = auth ? auth->clientTimeZoneName() : QString();
    services.showEndTime = auth && auth->hasEmployeePermission(KV_PERM::showShiftEndTimes);
    KVWebClientHost *host = m_env->webClients();
    services.save = [host](older::ShiftRating rating) {
        return KVShiftRatingService::createShiftRating(KVShiftRatingService::sharedClient(*host), std::move(rating));
    };
    const QString storeId = auth ? auth->clientIdString() : QString();
    // Without the store's id nothing is asked and the graphs stay empty.
    if (!storeId.isEmpty())
        services.loadResults = [host, storeId](Instant start, Instant end) {
            return KVShiftRatingService::loadResults(KVShiftRatingService::sharedClient(*host), storeId, start, end);
        };
    if (m_model)
        m_model->deleteLater();
    m_model = new ShiftRatingsViewModel(std::move(presentation), std::move(services), this);
    presentOnFreeSheet(*m_navigator, m_model, page(), {{u"viewModel"_s, QVariant::fromValue(m_model.data())}});
}

void ShiftRatingsPresenter::dismiss(const std::function<void()> &closed)
{
    if (m_navigator)
        m_navigator->dismiss();
    // The sheet may still read the model while it closes.
    if (m_model)
        m_model->deleteLater();
    m_model.clear();
    if (closed)
        closed();
}

} // namespace kv
