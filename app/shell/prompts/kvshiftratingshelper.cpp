/*
 * Runs two prompts: the check that may open the shift-rating screen, and the store-review request
 * tied to a launch count. A check is one coroutine that passes the update screen, the offered
 * shifts, the gates on its flags, the server's pending shift and the factors, then hands over to
 * the screen. The processing flag stays set from the first load until the check ends without a
 * screen or the screen has closed, which keeps checks from overlapping. For the review, the launch
 * must be counted before the prompt is asked for, since the stored count is compared with the
 * store's threshold.
 */
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/prompts/appratingpromptenvironment.h"
#include "shell/prompts/shiftratingscheck.h"

#include "shell/shelllog.h"

#include "dto/account/clientsettingsdto.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <limits>

namespace kv {

AppRatingPromptEnvironment::~AppRatingPromptEnvironment() = default;

namespace {

void logShiftRatingsCheck(const char *outcome)
{
    qCDebug(lcShell, "shift ratings check: %s", outcome);
}

void callIfGiven(const KVShiftRatingsHelper::Completion &completion)
{
    if (completion)
        completion();
}

QString lastShownShiftKey(const QString &userId)
{
    return UserDefaults::keyName(UserDefaults::Keys::lastShownShiftDefaultsKeyPrefix, userId);
}

} // namespace

KVShiftRatingsHelper::KVShiftRatingsHelper(
    std::shared_ptr<ShiftRatingsCheckEnvironment> environment, DefaultsStore &standardDefaults, QObject *parent)
    : QObject(parent), m_env(std::move(environment)), m_defaults(standardDefaults)
{
    Q_ASSERT(m_env);
}

KVShiftRatingsHelper::~KVShiftRatingsHelper() = default;

std::optional<QString> KVShiftRatingsHelper::lastShownShift(const QString &userId) const
{
    const QVariant stored = m_defaults.value(lastShownShiftKey(userId));
    return stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
}

// The coroutine starts at once and is left to run on its own, so the caller learns of its end only
// through the completion.
void KVShiftRatingsHelper::showShiftRatings(bool fromPush, Completion completion)
{
    (void)run(fromPush, std::move(completion));
}

// The flag is cleared before the completion runs, so a completion that starts a new check is not
// turned away by this one.
void KVShiftRatingsHelper::finish(const Completion &completion)
{
    m_isProcessing = false;
    callIfGiven(completion);
}

QCoro::Task<void> KVShiftRatingsHelper::run(bool fromPush, Completion completion)
{
    // The helper may be destroyed during any wait below; each resume tests this pointer before a
    // member is touched.
    QPointer<KVShiftRatingsHelper> self(this);
    auto update = m_env->presentUpdateRequiredIfNeeded();
    co_await std::move(update);
    if (!self)
        co_return;
    self->m_env->presentOfferedShiftsIfNeeded();
    // Tested only after the update screen, since several calls may wait there together. Nothing
    // waits between this test and setting the flag, so on the one thread only one call gets
    // through.
    if (self->m_isProcessing) {
        // A check is under way; the caller is still told this one has ended.
        logShiftRatingsCheck("another check is under way");
        callIfGiven(completion);
        co_return;
    }

    // Held for the check: the screens may be replaced while it waits.
    const std::shared_ptr<ShiftRatingsScreens> screens = self->m_screens;
    const bool moduleEnabled = screens && screens->isModuleEnabled();
    const bool reachable = screens && screens->isReachable();
    // A push skips only the once-per-activation test: with that flag set, a push goes on while
    // another caller ends here. An open screen, missing screens or a disabled module stops both.
    if ((self->m_hasAutoCheckedSinceActive && !fromPush) || self->m_isShowing || !reachable || !moduleEnabled) {
        callIfGiven(completion);
        co_return;
    }
    self->m_hasAutoCheckedSinceActive = true;
    const QString userId = self->m_env->userIdString();
    if (userId.isEmpty()) {
        callIfGiven(completion);
        co_return;
    }

    self->m_isProcessing = true;
    std::optional<older::ShiftRatingPending> pending;
    try {
        auto load = screens->loadShiftToRate(userId);
        auto loaded = co_await std::move(load);
        pending = std::move(loaded);
    } catch (...) {
        pending.reset(); // a failure counts as nothing due
    }
    if (!self)
        co_return;
    if (!pending || !pending->shiftId) {
        logShiftRatingsCheck("nothing due");
        self->finish(completion);
        co_return;
    }
    const QString shiftId = QString::number(*pending->shiftId);
    if (self->lastShownShift(userId) == shiftId) {
        logShiftRatingsCheck("already shown");
        self->finish(completion);
        co_return;
    }
    // Stored before anything is shown: a shift is offered once, rated or not, even when its factors fail.
    self->m_defaults.setValue(lastShownShiftKey(userId), shiftId);
    std::optional<QStringList> factors;
    try {
        auto load = screens->loadFactors();
        auto loaded = co_await std::move(load);
        factors = std::move(loaded);
    } catch (...) {
        factors.reset();
    }
    if (!self)
        co_return;
    // Screens replaced during the wait also end the check, as present() uses the current ones and
    // the factors came from the old.
    if (!factors || self->m_screens != screens) {
        logShiftRatingsCheck("no factors");
        self->finish(completion);
        co_return;
    }
    self->present(std::move(*pending), std::move(*factors), std::move(completion));
}

void KVShiftRatingsHelper::present(older::ShiftRatingPending pending, QStringList factors, Completion completion)
{
    ShiftRatingsPresentation presentation;
    presentation.shiftRatingPending = std::move(pending);
    presentation.factors = std::move(factors);
    presentation.useThumbs = m_screens->useThumbs();
    QPointer<KVShiftRatingsHelper> self(this);
    auto answered = std::make_shared<bool>(false);
    // Copies of this callback share one flag, so a second call from the screen does nothing. The
    // argument is ignored: rated or not, the screen is closed.
    presentation.completion = [self, screens = m_screens, answered, completion](bool) {
        if (!self || *answered)
            return;
        *answered = true;
        const auto closed = [self, completion] {
            if (!self)
                return;
            self->m_isShowing = false;
            self->finish(completion);
        };
        screens->dismiss(closed);
    };
    // Set before opening, so that if the screen finishes inside present(), the reset to false
    // still comes last.
    m_isShowing = true;
    m_screens->present(std::move(presentation));
}

KVAppRatingPromptHelper::KVAppRatingPromptHelper(
    std::shared_ptr<AppRatingPromptEnvironment> environment, DefaultsStore &standardDefaults)
    : m_env(std::move(environment)), m_defaults(standardDefaults)
{
    Q_ASSERT(m_env);
}

std::int64_t KVAppRatingPromptHelper::openCount() const
{
    bool ok = false;
    const qlonglong count
        = m_defaults.value(UserDefaults::keyName(UserDefaults::Keys::appStoreRatingPromptNumberOfOpens))
              .toLongLong(&ok);
    // A missing or non-numeric count reads as 0, which never equals the threshold, as that must be
    // above 0.
    return ok ? count : 0;
}

void KVAppRatingPromptHelper::incrementOpenCount()
{
    const std::int64_t count = openCount();
    // Adding 1 to the largest value would overflow a signed integer, so the count stays there.
    if (count == std::numeric_limits<std::int64_t>::max())
        return;
    m_defaults.setValue(
        UserDefaults::keyName(UserDefaults::Keys::appStoreRatingPromptNumberOfOpens), qlonglong(count + 1));
}

bool KVAppRatingPromptHelper::shouldPrompt()
{
    const auto settings = m_env->settings();
    if (!settings)
        return false;
    const auto setting = settings->appStoreRatingPromptNumberOfOpens();
    const auto threshold = setting ? setting->exactIntValue() : std::nullopt;
    if (!threshold || *threshold <= 0)
        return false;
    // The match is exact: with a threshold of 5, a count of 5 prompts while 4 and 6 do not.
    if (openCount() != *threshold || m_shownThisRun)
        return false;
    m_shownThisRun = true;
    return true;
}

bool KVAppRatingPromptHelper::showPromptIfNecessary()
{
    if (!shouldPrompt())
        return false;
    // The run's flag is already set: with no active window nothing is requested, and nothing later is.
    return m_env->requestReview();
}

} // namespace kv
