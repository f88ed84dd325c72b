/*
 * Checks for active offers at start-up without showing anything, and puts a sheet on screen only
 * when the load brings at least one. The guarded entry point picks one of two coroutines, which
 * differ in the model they build and in how they treat a failed load. While loading, the coroutine
 * owns its model; on success it hands the model to the presenter as a QObject child and gives both
 * to the page. Closing works backwards: the sheet goes first, then the model is told, then it is
 * released.
 */
#include "offeredshiftspresenter.h"

#include "offeredshiftsviewmodel.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

OfferedShiftsEnvironment::~OfferedShiftsEnvironment() = default;

OfferedShiftsPresenter::OfferedShiftsPresenter(std::shared_ptr<OfferedShiftsEnvironment> environment, QObject *parent)
    : QObject(parent), m_env(std::move(environment))
{
}

OfferedShiftsPresenter::~OfferedShiftsPresenter()
{
    releaseModels();
}

QUrl OfferedShiftsPresenter::preapprovedOffersPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Offers/qml/PreapprovedOffersView.qml"_s);
}

QUrl OfferedShiftsPresenter::offeredShiftsPage()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Offers/qml/OfferedShiftsView.qml"_s);
}

void OfferedShiftsPresenter::presentOfferedShiftsIfNeeded()
{
    const auto auth = m_env ? m_env->auth() : nullptr;
    if (!auth || !auth->hasClientPermission(KV_PERM::offeredShifts) || m_hasAutoCheckedSinceActive || m_isProcessing)
        return;
    const bool newDesign = m_env->isNewDesign();
    const auto settings = auth->settings();
    const bool preApproved = settings && settings->isPreApprovedOffersEnabled();
    // Set here, not when the load starts: a second call meanwhile must not check (and present) again.
    m_isProcessing = true;
    // The services are passed by value and moved on, so the coroutine holds its own set after this
    // call has returned. The returned tasks can be dropped because a QCoro task starts at once and
    // runs on without its handle.
    PreapprovedOffersViewModel::Dependencies deps = m_env->dependencies();
    if (newDesign)
        (void)presentNewDesign(std::move(deps));
    else
        (void)presentFirstDesign(
            std::move(deps), preApproved ? OffersDesignType::PreapprovedOffersUI : OffersDesignType::OfferedShiftsUI);
}

QCoro::Task<void> OfferedShiftsPresenter::presentNewDesign(PreapprovedOffersViewModel::Dependencies deps)
{
    // The presenter can be destroyed while the load is awaited, so everything after the await goes
    // through this pointer instead of `this`.
    QPointer<OfferedShiftsPresenter> self(this);
    auto model = std::make_unique<PreapprovedOffersViewModel>(std::move(deps));
    QPointer<PreapprovedOffersViewModel> guard(model.get());
    auto load = model->fetchOffers(RefreshPolicy::reload);
    const std::vector<OfferModelDTO> offers = co_await std::move(load);
    if (!self || !guard)
        co_return;
    if (offers.empty())
        co_return; // both flags stay: nothing is checked again in this run
    // An earlier model is let go before the pointer is overwritten. After `release()` the parent
    // set below is the model's only owner.
    self->releaseModels();
    self->m_preapproved = model.release();
    self->m_preapproved->setParent(self);
    self->m_preapproved->showActivityWhileBusy();
    self->m_env->present(preapprovedOffersPage(),
        {{u"viewModel"_s, QVariant::fromValue(self->m_preapproved.data())},
            {u"presenter"_s, QVariant::fromValue(self.data())}},
        self);
    // Both flags are settled before the signal, so a slot that reads them sees the check as done.
    self->m_isProcessing = false;
    self->m_hasAutoCheckedSinceActive = true;
    Q_EMIT self->presented();
}

QCoro::Task<void> OfferedShiftsPresenter::presentFirstDesign(
    PreapprovedOffersViewModel::Dependencies deps, OffersDesignType design)
{
    QPointer<OfferedShiftsPresenter> self(this);
    auto model = std::make_unique<OfferedShiftsViewModel>(std::move(deps), design);
    std::vector<OfferModelDTO> offers;
    try {
        auto load = model->fetchOffers(RefreshPolicy::reload);
        auto loaded = co_await std::move(load);
        offers = std::move(loaded);
    } catch (...) {
        offers.clear(); // a failed load counts as no offers
    }
    // With no offers `m_isProcessing` stays true, which keeps later calls from checking again. The
    // unshown model is deleted with the coroutine.
    if (!self || offers.empty())
        co_return;
    self->releaseModels();
    self->m_firstDesign = model.release();
    self->m_firstDesign->setParent(self);
    self->m_firstDesign->showActivityWhileBusy();
    self->m_env->present(offeredShiftsPage(),
        {{u"viewModel"_s, QVariant::fromValue(self->m_firstDesign.data())},
            {u"presenter"_s, QVariant::fromValue(self.data())}},
        self);
    self->m_isProcessing = false;
    self->m_hasAutoCheckedSinceActive = true;
    Q_EMIT self->presented();
}

void OfferedShiftsPresenter::dissmis()
{
    // With no live model there is no offers sheet to close, so a repeated call never reaches the
    // environment's `dismiss()`.
    if (!m_preapproved && !m_firstDesign)
        return;
    if (m_env)
        m_env->dismiss();
    // The schedule screens reload once the offers are out of the way.
    if (m_firstDesign)
        m_firstDesign->screenClosed();
    // Comes last because it clears `m_firstDesign`, through which the closing was just reported.
    releaseModels();
}

void OfferedShiftsPresenter::releaseModels()
{
    // The sheet may still read the model while it closes.
    if (m_preapproved)
        m_preapproved->deleteLater();
    if (m_firstDesign)
        m_firstDesign->deleteLater();
    // Deletion waits for the event loop, but the pointers are emptied now, so the accessors report
    // no screen at once.
    m_preapproved.clear();
    m_firstDesign.clear();
}

} // namespace kv
