/*
 * Asks a weakly held source what is pending and turns failures into "nothing pending". The public
 * task methods lock the source and hand it to file-local coroutines; the callback forms run those
 * same tasks and pass on a plain value.
 */
#include "uicore/popups/popuploader.h"

#include "mobilecore/async/completion.h"

namespace kv {

PopUpDataSource::~PopUpDataSource() = default;

PopUpLoader::PopUpLoader(std::weak_ptr<PopUpDataSource> source) : m_source(std::move(source))
{
}

namespace {

// The source is taken by value, so the coroutine's own frame keeps it alive across every wait,
// even when its owner lets go meanwhile.
QCoro::Task<PopUpPreloads> popUpLoadAll(std::shared_ptr<PopUpDataSource> source)
{
    if (!source)
        co_return PopUpPreloads{};
    // All three start now and are read in this order, whichever answers first.
    auto terms = source->hasTermsAndConditions();
    auto preloads = source->hasPreloads();
    auto punchEdits = source->hasPunchEdits(PopUpRefresh::ifStale);
    PopUpPreloads answer;
    answer.terms = co_await std::move(terms);
    bool failed = false;
    try {
        answer.preloads = co_await std::move(preloads);
    } catch (...) {
        // The failure is just noted here: a handler cannot contain `co_await`, and the punch-edit
        // check has yet to be waited for.
        failed = true;
    }
    // Waited for either way, so nothing of this call outlives it.
    const bool pendingPunchEdits = co_await std::move(punchEdits);
    // A failed preload check clears the whole answer: terms already read as true are reported as
    // false too.
    if (failed)
        co_return PopUpPreloads{};
    answer.punchEdits = pendingPunchEdits;
    co_return answer;
}

QCoro::Task<bool> popUpLoadConsent(std::shared_ptr<PopUpDataSource> source)
{
    if (!source)
        co_return false;
    try {
        auto check = source->hasPunchEdits(PopUpRefresh::reload);
        const bool pending = co_await std::move(check);
        co_return pending;
    } catch (...) {
        co_return false;
    }
}

} // namespace

QCoro::Task<PopUpPreloads> PopUpLoader::loadAllPopUpPreloads() const
{
    return popUpLoadAll(m_source.lock());
}

QCoro::Task<bool> PopUpLoader::loadConsentPopUpPreloads() const
{
    return popUpLoadConsent(m_source.lock());
}

void PopUpLoader::loadAllPopUpPreloads(std::function<void(PopUpPreloads)> completion) const
{
    completeWhenDone(loadAllPopUpPreloads(),
        [completion = std::move(completion)](std::optional<PopUpPreloads> answer, const std::exception_ptr &) {
            completion(answer.value_or(PopUpPreloads{}));
        });
}

void PopUpLoader::loadConsentPopUpPreloads(std::function<void(bool)> completion) const
{
    completeWhenDone(loadConsentPopUpPreloads(),
        [completion = std::move(completion)](
            std::optional<bool> answer, const std::exception_ptr &) { completion(answer.value_or(false)); });
}

} // namespace kv
