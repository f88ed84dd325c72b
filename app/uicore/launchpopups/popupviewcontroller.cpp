/*
 * Decides whether launch pop-ups are due, builds the container for them and drives it as a state
 * machine for QML. A decision coroutine turns the loader's answer into flags, the constructor
 * turns the flags into a step list, and enterStep() resets and fills the fields that the
 * properties read. Button presses and web page callbacks then change those fields or move the
 * index forward, with stateChanged announcing the result. Server calls run in static coroutines
 * that hold a guarded pointer and check the step again after waiting. The process-wide flag must
 * be raised and lowered by the same container.
 */
#include "uicore/launchpopups/popupviewcontroller.h"

#include "uicore/launchpopups/popupenvironment.h"
#include "uicore/popups/popuploader.h"

#include "mobilecore/async/completion.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {
// A plain bool without locking, so its reads and writes have to stay on one thread.
bool popUpShowingFlag = false;
} // namespace

// The push order is the display order: flags with only preloads and punchEdits set give the steps
// Preloads, PunchEdits, and m_index 0 starts at Preloads.
PopUpViewController::PopUpViewController(
    std::shared_ptr<PopUpEnvironment> environment, Flags flags, bool isPad, bool webContentEnabled)
    : m_environment(std::move(environment)), m_isPad(isPad), m_webContentEnabled(webContentEnabled)
{
    if (flags.termsAndConditions)
        m_steps.push_back(Step::TermsAndConditions);
    if (flags.preloads)
        m_steps.push_back(Step::Preloads);
    if (flags.surveys)
        m_steps.push_back(Step::Survey);
    if (flags.punchEdits)
        m_steps.push_back(Step::PunchEdits);
    if (m_environment) {
        // Must be settled before enterStep() below, which reads it when PunchEdits is the first
        // step.
        m_punchEditsKind = m_environment->useOldPunchRecord() ? PunchEditsKind::NativeList : PunchEditsKind::WebPage;
        m_termsUrl = popups::termsAndConditionsURL(m_environment->serviceURL());
    }
    enterStep();
}

PopUpViewController::~PopUpViewController()
{
    // A container torn down on screen must not block every later one.
    if (m_setShowing)
        setShowing(false);
}

bool PopUpViewController::showing()
{
    return popUpShowingFlag;
}

void PopUpViewController::setShowing(bool value)
{
    popUpShowingFlag = value;
}

// The survey needs at least one preload counted and a non-empty authorization value; the stored
// marker is looked at last.
bool PopUpViewController::hasSurveys(const PopUpEnvironment &environment)
{
    if (environment.preloadCount() < 1)
        return false;
    const std::optional<QString> authorization = environment.authorizationValue();
    if (!authorization || authorization->isEmpty())
        return false;
    const QString today = environment.surveyMarker(environment.todayString(), *authorization);
    // An absent marker compares unequal to the marker for today, so a first run counts as due;
    // only an exact match suppresses the survey.
    return environment.storedSurveyMarker() != std::optional<QString>(today);
}

// Both shared pointers are taken by value, so the coroutine frame keeps loader and environment
// alive while it is suspended.
QCoro::Task<std::optional<PopUpViewController::Flags>> PopUpViewController::decide(
    std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment)
{
    if (!loader || !environment || !environment->canShowPopUps() || showing())
        co_return std::nullopt;
    auto check = loader->loadAllPopUpPreloads();
    const PopUpPreloads pending = co_await std::move(check);
    // Another screen may have put its container up while this one waited.
    if (showing() || !environment->canShowPopUps())
        co_return std::nullopt;
    Flags flags;
    flags.termsAndConditions = pending.terms;
    flags.preloads = pending.preloads;
    // Evaluated after the wait, so it sees the preload count and session as they stand once the
    // load has ended.
    flags.surveys = hasSurveys(*environment);
    flags.punchEdits = pending.punchEdits;
    if (!flags.any())
        co_return std::nullopt;
    co_return flags;
}

// The same guards as decide(), but the loader gives a single yes or no and the resulting container
// has one step.
QCoro::Task<std::optional<PopUpViewController::Flags>> PopUpViewController::decideConsent(
    std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment)
{
    if (!loader || !environment || !environment->canShowPopUps() || showing())
        co_return std::nullopt;
    auto check = loader->loadConsentPopUpPreloads();
    const bool pending = co_await std::move(check);
    if (!pending || showing())
        co_return std::nullopt;
    Flags flags;
    flags.punchEdits = true;
    co_return flags;
}

namespace {
// Shared tail of both show functions: waits for the decision, then calls completion once with a
// container or with null.
void popUpBuildWhenDone(QCoro::Task<std::optional<PopUpViewController::Flags>> decision,
    std::shared_ptr<PopUpEnvironment> environment, bool isPad,
    std::function<void(std::unique_ptr<PopUpViewController>)> completion, bool webContentEnabled)
{
    completeWhenDone(std::move(decision),
        [environment = std::move(environment), isPad, completion = std::move(completion), webContentEnabled](
            std::optional<std::optional<PopUpViewController::Flags>> flags, const std::exception_ptr &) {
            if (!completion)
                return;
            // Two levels of optional: the outer one is empty when the task gave no result, the
            // inner one when it decided to show nothing. The caller gets null for both and cannot
            // tell them apart.
            if (!flags || !*flags) {
                completion(nullptr);
                return;
            }
            completion(std::make_unique<PopUpViewController>(environment, **flags, isPad, webContentEnabled));
        });
}
} // namespace

void PopUpViewController::showWith(std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment,
    bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion, bool webContentEnabled)
{
    // The environment is copied into both arguments, not moved, because argument evaluation order
    // is unspecified and a move could leave the other one null.
    popUpBuildWhenDone(
        decide(std::move(loader), environment), environment, isPad, std::move(completion), webContentEnabled);
}

void PopUpViewController::showConsentWith(std::shared_ptr<PopUpLoader> loader,
    std::shared_ptr<PopUpEnvironment> environment, bool isPad,
    std::function<void(std::unique_ptr<PopUpViewController>)> completion, bool webContentEnabled)
{
    popUpBuildWhenDone(
        decideConsent(std::move(loader), environment), environment, isPad, std::move(completion), webContentEnabled);
}

PopUpViewController::Step PopUpViewController::currentStep() const
{
    // The finished check matters after a decline: m_index still points at the terms then, and
    // without it the step would still read as TermsAndConditions.
    if (m_finished || m_index >= m_steps.size())
        return Step::None;
    return m_steps[m_index];
}

void PopUpViewController::viewWillAppear()
{
    // Remembers that this instance owns the flag, so that viewDidDisappear() and the destructor
    // lower it once between them.
    m_setShowing = true;
    setShowing(true);
}

void PopUpViewController::viewDidDisappear()
{
    if (m_setShowing) {
        m_setShowing = false;
        setShowing(false);
    }
}

// Clears what the previous step left behind, then prepares the current one. Fields are written
// directly, so listeners get one stateChanged at the end and see no half-reset state.
void PopUpViewController::enterStep()
{
    m_busy = false;
    m_pageUrl = QUrl();
    m_messageTitle.clear();
    m_doneVisible = m_nextVisible = m_buttonsEnabled = m_closeVisible = m_pageLoaded = m_pageFailed = false;
    m_punchEditsPage = QUrl();
    m_punchEditsProperties.clear();
    // Lets go of the previous punch-edit screen's owner; the new one is held until the next step
    // is entered or the container is destroyed.
    m_punchEditsKeepAlive.reset();
    switch (currentStep()) {
    case Step::Preloads: {
        m_preloadPhase = PreloadPhase::Card;
        const std::vector<PendingPreload> pending = m_environment->pendingPreloads();
        // With one message the card names it; with more it keeps its own title.
        m_cardTitle = pending.size() == 1 ? pending.front().title : QString();
        break;
    }
    case Step::Survey: {
        // Stored on entry, whether or not the page then loads or gets answered.
        m_environment->storeSurveyMarker(m_environment->todayString());
        const std::optional<QString> authorization = m_environment->authorizationValue();
        if (authorization && !authorization->isEmpty())
            m_pageUrl = popups::surveyURL(m_environment->serviceURL(), *authorization);
        else
            m_closeVisible = true; // nothing to load: only the way out
        break;
    }
    case Step::PunchEdits: {
        // The environment may hold the callback longer than this container lives; the guarded
        // pointer turns a late call into a no-op.
        QPointer<PopUpViewController> self(this);
        std::optional<PopUpStepScreen> screen
            = m_environment->punchEditsScreen(m_punchEditsKind == PunchEditsKind::NativeList, [self] {
                  if (self)
                      self->punchEditsFinished();
              });
        if (screen) {
            m_punchEditsPage = screen->page;
            m_punchEditsProperties = screen->properties;
            m_punchEditsKeepAlive = std::move(screen->keepAlive);
        }
        break;
    }
    case Step::None:
    case Step::TermsAndConditions:
        break;
    }
    Q_EMIT stateChanged();
}

void PopUpViewController::showNextPopUp()
{
    if (m_finished)
        return;
    // With two steps, the first call moves the index from 0 to 1 and enters the second; the next
    // call makes it 2, equal to the size, and finishes.
    ++m_index;
    if (m_index >= m_steps.size()) {
        finish();
        return;
    }
    enterStep();
}

void PopUpViewController::finish()
{
    if (m_finished)
        return;
    // Set before the signals, so a handler that calls back into showNextPopUp() or finish()
    // returns at once.
    m_finished = true;
    m_busy = false;
    Q_EMIT stateChanged();
    Q_EMIT finished();
    // Emptying the member before the call ensures the completion cannot run twice.
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

void PopUpViewController::setBusy(bool value)
{
    // Emits only on a real change; code that must notify regardless writes m_busy itself and
    // emits.
    if (m_busy == value)
        return;
    m_busy = value;
    Q_EMIT stateChanged();
}

// ---- terms

void PopUpViewController::acceptPressed()
{
    if (currentStep() != Step::TermsAndConditions || m_busy)
        return;
    setBusy(true);
    acceptTerms(this, m_environment);
}

// Static, with a guarded pointer instead of `this`, because the container can be destroyed while
// the request is pending.
QCoro::Task<void> PopUpViewController::acceptTerms(
    QPointer<PopUpViewController> self, std::shared_ptr<PopUpEnvironment> env)
{
    auto accept = env->acceptTerms();
    // Whatever the answer: the terms come back at the next check while the server says "not accepted".
    (void)co_await std::move(accept);
    // The step is compared as well: if the sequence has moved on meanwhile, advancing here would
    // skip a step nobody has seen.
    if (!self || self->currentStep() != Step::TermsAndConditions)
        co_return;
    self->setBusy(false);
    self->showNextPopUp();
}

void PopUpViewController::declinePressed()
{
    if (currentStep() != Step::TermsAndConditions || m_busy)
        return;
    // The user is being signed out: nothing after the terms may load on that session.
    const std::shared_ptr<PopUpEnvironment> environment = m_environment;
    finish();
    environment->requestLogout();
}

// ---- preloads

void PopUpViewController::viewMessagePressed()
{
    if (currentStep() != Step::Preloads || m_preloadPhase != PreloadPhase::Card)
        return;
    // Set before loading, since refreshPage() and pageFinished() treat the page as a message only
    // in this phase.
    m_preloadPhase = PreloadPhase::Message;
    m_environment->track(u"view_item"_s, QVariantMap{{u"item_category"_s, u"Preload Screen"_s}});
    const std::vector<PendingPreload> pending = m_environment->pendingPreloads();
    if (pending.empty())
        showDone();
    else if (pending.front().hideSubmitButton)
        hideButtons();
    else
        showNext();
    // Runs after the button choice and disables the buttons again. With a single message, Next
    // shows greyed out until pageFinished() swaps it for Done.
    loadMessagePage();
}

void PopUpViewController::endPreloadStep()
{
    if (currentStep() == Step::Preloads)
        showNextPopUp();
}

void PopUpViewController::showDone()
{
    m_nextVisible = false;
    m_doneVisible = true;
    m_buttonsEnabled = true;
    Q_EMIT stateChanged();
}

void PopUpViewController::showNext()
{
    m_doneVisible = false;
    m_nextVisible = true;
    m_buttonsEnabled = true;
    Q_EMIT stateChanged();
}

void PopUpViewController::hideButtons()
{
    m_doneVisible = m_nextVisible = false;
    Q_EMIT stateChanged();
}

void PopUpViewController::loadMessagePage()
{
    // A visible button stays visible but disabled while the page loads; showDone() or showNext()
    // enables it again.
    m_buttonsEnabled = false;
    m_closeVisible = false;
    m_pageLoaded = m_pageFailed = false;
    m_pageUrl = QUrl();
    const std::vector<PendingPreload> pending = m_environment->pendingPreloads();
    if (pending.empty()) {
        showDone();
        return;
    }
    const PendingPreload &first = pending.front();
    m_messageTitle = popups::preloadTitle(first.title);
    const std::optional<QString> authorization = m_environment->authorizationValue();
    std::optional<QUrl> url;
    if (authorization)
        url = popups::preloadPageURL(m_environment->serviceURL(), first.path, *authorization);
    // A message with its own submit button can only be left through close, while others can still
    // be marked as read through Done.
    if (!url) {
        // No session or a path that is not a page of this server: nothing loads.
        if (first.hideSubmitButton)
            m_closeVisible = true;
        else
            showDone();
        Q_EMIT stateChanged();
        return;
    }
    m_pageUrl = *url;
    Q_EMIT stateChanged();
}

void PopUpViewController::donePressed()
{
    if (currentStep() != Step::Preloads || m_busy)
        return;
    setBusy(true);
    // EndStep leaves the preloads whatever the outcome: a failed mark or further pending messages
    // do not hold the user here.
    markAsRead(this, m_environment, AfterMark::EndStep);
}

void PopUpViewController::nextPressed()
{
    if (currentStep() != Step::Preloads || m_busy)
        return;
    setBusy(true);
    markAsRead(this, m_environment, AfterMark::LoadNext);
}

// Marks the first pending message, updates the buttons, then follows `then`. With nothing pending
// there is no request and `marked` stays false.
QCoro::Task<void> PopUpViewController::markAsRead(
    QPointer<PopUpViewController> self, std::shared_ptr<PopUpEnvironment> env, AfterMark then)
{
    const std::vector<PendingPreload> pending = env->pendingPreloads();
    bool marked = false;
    if (!pending.empty()) {
        auto mark = env->markPreloadAsViewed(pending.front().preloadId);
        marked = co_await std::move(mark);
    }
    if (!self || self->currentStep() != Step::Preloads)
        co_return;
    // The list is read again because it may have changed during the wait.
    const bool more = !env->pendingPreloads().empty();
    if (marked && more)
        self->showNext();
    else
        self->showDone();
    // Busy is dropped before the switch, as the calls below can start another page or step with a
    // busy state of its own.
    self->setBusy(false);
    switch (then) {
    case AfterMark::EndStep:
        self->endPreloadStep();
        break;
    case AfterMark::LoadNext:
        self->loadMessagePage();
        break;
    case AfterMark::CloseSignal:
        // The page closed itself: the next message, or the end of the step.
        if (marked && more)
            self->loadMessagePage();
        else
            self->endPreloadStep();
        break;
    }
}

void PopUpViewController::closePressed()
{
    if (!m_closeVisible)
        return;
    // Leaves without marking anything as seen: the message comes back at the next check.
    if (currentStep() == Step::Preloads)
        endPreloadStep();
    else if (currentStep() == Step::Survey)
        showNextPopUp();
}

void PopUpViewController::refreshPage()
{
    // Busy covers both a page still loading and a mark in progress, so a refresh cannot interrupt
    // either.
    if (currentStep() == Step::Preloads && m_preloadPhase == PreloadPhase::Message && !m_busy)
        loadMessagePage();
}

void PopUpViewController::punchEditsFinished()
{
    // The step check ignores a repeated or late call, which would otherwise skip whatever step
    // came next.
    if (currentStep() == Step::PunchEdits)
        showNextPopUp();
}

// ---- web pages

bool PopUpViewController::decidePolicy(const QUrl &url, bool userInitiated)
{
    switch (currentStep()) {
    case Step::TermsAndConditions:
        break;
    case Step::Preloads:
        // Whatever kind the engine gives it: a page's own script navigation reaches us as a tapped link.
        if (popups::isPreloadCloseSignal(url)) {
            // A repeated close signal during a mark is swallowed without marking a second message.
            if (!m_busy) {
                setBusy(true);
                markAsRead(this, m_environment, AfterMark::CloseSignal);
            }
            return false;
        }
        break;
    case Step::Survey:
        if (popups::isSurveyCloseSignal(url)) {
            showNextPopUp();
            return false;
        }
        return true;
    case Step::None:
    case Step::PunchEdits:
        return true;
    }
    if (userInitiated) {
        m_environment->openExternally(url);
        return false;
    }
    return true;
}

PopUpViewController::PageState PopUpViewController::pageState() const
{
    // The terms address is fixed at construction and kept apart from m_pageUrl, which is empty
    // during that step.
    const QUrl page = currentStep() == Step::TermsAndConditions ? m_termsUrl : m_pageUrl;
    if (page.isEmpty())
        return PageState::NoPage;
    // Failure is tested first, so a finish reported after a failure does not turn the state into
    // Loaded.
    if (m_pageFailed)
        return PageState::Failed;
    return m_pageLoaded ? PageState::Loaded : PageState::Loading;
}

void PopUpViewController::pageStarted()
{
    if (m_pageLoaded || m_pageFailed) {
        m_pageLoaded = m_pageFailed = false;
        Q_EMIT stateChanged();
    }
    // Blocks Done and Next until pageFinished() or pageFailed() clears it; other steps have no
    // such buttons.
    if (currentStep() == Step::Preloads)
        setBusy(true);
}

void PopUpViewController::pageFinished()
{
    if (currentStep() != Step::Preloads || m_preloadPhase != PreloadPhase::Message) {
        if (!m_pageLoaded) {
            m_pageLoaded = true;
            Q_EMIT stateChanged();
        }
        return;
    }
    m_pageLoaded = true;
    const std::vector<PendingPreload> pending = m_environment->pendingPreloads();
    // The submit flag wins over the count. Otherwise none or one pending message gives Done, and
    // two or more give Next.
    if (!pending.empty() && pending.front().hideSubmitButton)
        hideButtons();
    else if (pending.size() < 2)
        showDone();
    else
        showNext();
    setBusy(false);
}

void PopUpViewController::pageFailed()
{
    m_pageFailed = true;
    switch (currentStep()) {
    case Step::Preloads: {
        const std::vector<PendingPreload> pending = m_environment->pendingPreloads();
        if (!pending.empty() && pending.front().hideSubmitButton) {
            // A form that must be sent cannot be marked as seen; it can only be left for now.
            hideButtons();
            m_closeVisible = true;
        } else {
            showDone();
        }
        // Written directly with an explicit emit, so m_closeVisible and the failure are announced
        // even when busy was already false.
        m_busy = false;
        Q_EMIT stateChanged();
        break;
    }
    case Step::Survey:
        m_closeVisible = true;
        Q_EMIT stateChanged();
        break;
    case Step::None:
    case Step::TermsAndConditions:
    case Step::PunchEdits:
        Q_EMIT stateChanged();
        break;
    }
}

} // namespace kv
