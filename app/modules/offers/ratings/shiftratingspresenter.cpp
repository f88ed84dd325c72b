/*
 * Connects the shift rating prompt to the app: it answers the prompt's questions, loads its data
 * over the shared web clients and shows the rating sheet. The helper holds a Screens object, which
 * reads the environment itself and forwards present and dismiss to the presenter. Presenting
 * builds a fresh view model with its own server object for the current store; dismissing closes
 * the sheet and lets that model go.
 */
#include "shiftratingspresenter.h"
#include "shiftratingsenvironment.h"
#include "shiftratingsserver.h"

#include "sheetpresentation.h"

#include "services/kvshiftratingservice.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/prompts/shiftratingscheck.h"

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
    // No answer stays nullopt, which keeps a failed load apart from an answer that was received
    // and parsed.
    if (!answer)
        co_return std::nullopt;
    auto factors = ShiftRatingRules::parseFactors(*answer);
    co_return factors;
}

// The rating screen's roads over the older shared clients, for one store.
class WebClientRatings final : public ShiftRatingsServer {
public:
    WebClientRatings(KVWebClientHost *host, QString storeId) : m_host(host), m_storeId(std::move(storeId)) {}

    QCoro::Task<void> save(older::ShiftRating rating) override
    {
        // The shared client is fetched from the host at each call and not kept, so whatever client
        // the host has at that time is used. The host is borrowed and must outlive this object.
        return KVShiftRatingService::createShiftRating(KVShiftRatingService::sharedClient(*m_host), std::move(rating));
    }
    QCoro::Task<std::optional<QByteArray>> loadResults(Instant start, Instant end) override
    {
        return KVShiftRatingService::loadResults(KVShiftRatingService::sharedClient(*m_host), m_storeId, start, end);
    }

private:
    KVWebClientHost *m_host;
    QString m_storeId;
};

} // namespace

ShiftRatingsPresenter::ShiftRatingsPresenter(std::shared_ptr<ShiftRatingsEnvironment> environment,
    AlertPresenter *alerts, StackViewNavigator *navigator, SpinnerPresenterProtocol *spinner, QObject *parent)
    : QObject(parent), m_env(std::move(environment)), m_alerts(alerts), m_navigator(navigator), m_spinner(spinner)
{
    // The environment is used without a null check from here on, so it must be given.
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

// The prompt's roads over the environment; the sheet is shown while the presenter exists.
class ShiftRatingsPresenter::Screens final : public ShiftRatingsScreens {
public:
    Screens(std::shared_ptr<ShiftRatingsEnvironment> environment, ShiftRatingsPresenter *presenter)
        : m_env(std::move(environment)), m_presenter(presenter)
    {
    }

    bool isModuleEnabled() override
    {
        const auto session = m_env->session();
        // Signed out, there is no session and the module counts as disabled.
        return session && session->isEnabled(AppModule::shiftRatings);
    }
    bool isReachable() override { return m_env->isReachable(); }
    QCoro::Task<std::optional<older::ShiftRatingPending>> loadShiftToRate(QString employeeId) override
    {
        return KVShiftRatingService::loadShiftToRate(
            KVShiftRatingService::sharedClient(*m_env->webClients()), std::move(employeeId));
    }
    QCoro::Task<std::optional<QStringList>> loadFactors() override
    {
        return shiftRatingFactors(KVShiftRatingService::sharedClient(*m_env->webClients()));
    }
    bool useThumbs() override
    {
        const auto auth = m_env->auth();
        const auto settings = auth ? auth->settings() : std::nullopt;
        // Thumbs need a signed-in user, settings that are present and the setting itself; if any
        // of these is lacking the answer is false.
        return settings && settings->shiftRatingsUseThumbs();
    }
    void present(ShiftRatingsPresentation presentation) override
    {
        if (m_presenter)
            m_presenter->present(std::move(presentation));
    }
    void dismiss(std::function<void()> closed) override
    {
        // The callback runs even when the presenter is gone, so that a caller waiting for the
        // sheet to close can still go on.
        if (m_presenter)
            m_presenter->dismiss(closed);
        else if (closed)
            closed();
    }

private:
    std::shared_ptr<ShiftRatingsEnvironment> m_env;
    // Empties itself when the presenter is destroyed. The helper shares ownership of this object
    // and may keep it longer than the presenter lives.
    QPointer<ShiftRatingsPresenter> m_presenter;
};

void ShiftRatingsPresenter::connectTo(KVShiftRatingsHelper &helper)
{
    // The helper gets its own share of the environment, so the prompt's questions can still be
    // answered after the presenter is gone.
    helper.setScreens(std::make_shared<Screens>(m_env, this));
}

void ShiftRatingsPresenter::present(ShiftRatingsPresentation presentation)
{
    // The session is read once per sheet: time zone, permission and store are fixed for this
    // model, and a later change shows only at the next present. Signed out, the end time is hidden
    // and the store counts as unknown.
    const auto auth = m_env->auth();
    ShiftRatingsViewModel::Services services;
    services.alerts = m_alerts;
    services.spinner = m_spinner;
    services.timeZone = auth ? auth->clientTimeZoneName() : QString();
    services.showEndTime = auth && auth->hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const QString storeId = auth ? auth->clientIdString() : QString();
    services.server = std::make_shared<WebClientRatings>(m_env->webClients(), storeId);
    // Without the store's id nothing is asked and the graphs stay empty.
    services.knowsStore = !storeId.isEmpty();
    // A model left from an earlier sheet is deleted from the event loop and not at once, since its
    // page may still have bindings to it.
    if (m_model)
        m_model->deleteLater();
    m_model = new ShiftRatingsViewModel(std::move(presentation), std::move(services), this);
    // The model goes in twice: as the context object of the sheet and as the page's `viewModel`
    // property.
    presentOnFreeSheet(*m_navigator, m_model, page(), {{u"viewModel"_s, QVariant::fromValue(m_model.data())}});
}

void ShiftRatingsPresenter::dismiss(const std::function<void()> &closed)
{
    if (m_navigator)
        m_navigator->dismiss();
    // The sheet may still read the model while it closes.
    if (m_model)
        m_model->deleteLater();
    // Deferred deletion leaves the object alive for now, so the pointer is cleared by hand. The
    // callback comes last: if it presents a new sheet, the new model is not mistaken for the old
    // one.
    m_model.clear();
    if (closed)
        closed();
}

} // namespace kv
