#pragma once

// moc cannot read the model headers through <compare>; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "models/shiftrating.h"
#endif

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AppRatingPromptEnvironment;
class DefaultsStore;
class ShiftRatingsCheckEnvironment;
class ShiftRatingsScreens;

/** What the rating screen is opened with. */
struct ShiftRatingsPresentation {
    older::ShiftRatingPending shiftRatingPending;
    QStringList factors;
    bool useThumbs = false;
    /** False: Submit sends nothing and goes straight to the store's answers. */
    bool submit = true;
    /** The screen calls it once when the user is done (rated or not); the screen is then closed. */
    std::function<void(bool rated)> completion;
};

/**
 * Asks the employee to rate a worked shift: checks with the server whether a rating is due and opens the
 * rating screen at most once per pending shift and user. One check at a time; a push always checks, other
 * callers at most once per activation. The app keeps one on the main thread.
 */
class KVShiftRatingsHelper final : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void()>;

    KVShiftRatingsHelper(std::shared_ptr<ShiftRatingsCheckEnvironment> environment, DefaultsStore &standardDefaults,
        QObject *parent = nullptr);
    ~KVShiftRatingsHelper() override;

    /** The roads and screen of the rating, given once the app has them; until then a check ends at once. */
    void setScreens(std::shared_ptr<ShiftRatingsScreens> screens) { m_screens = std::move(screens); }

    /** Starts a check; the completion runs when it ends without a screen or once the screen is closed. */
    void showShiftRatings(bool fromPush, Completion completion = {});

    /** A check has started since the app last went to the background (or since logout). */
    [[nodiscard]] bool hasAutoCheckedSinceActive() const { return m_hasAutoCheckedSinceActive; }
    void setHasAutoCheckedSinceActive(bool value) { m_hasAutoCheckedSinceActive = value; }
    [[nodiscard]] bool isShowing() const { return m_isShowing; }
    [[nodiscard]] bool isProcessing() const { return m_isProcessing; }

    /** The shift last shown to the user, as decimal text. */
    [[nodiscard]] std::optional<QString> lastShownShift(const QString &userId) const;

private:
    [[nodiscard]] QCoro::Task<void> run(bool fromPush, Completion completion);
    void present(older::ShiftRatingPending pending, QStringList factors, Completion completion);
    void finish(const Completion &completion);

    std::shared_ptr<ShiftRatingsCheckEnvironment> m_env;
    std::shared_ptr<ShiftRatingsScreens> m_screens;
    DefaultsStore &m_defaults;
    bool m_hasAutoCheckedSinceActive = false;
    bool m_isShowing = false;
    bool m_isProcessing = false;
};

/**
 * The one request for a store review, on the launch whose number the store sets
 * ("app_store_rating_prompt_number_of_opens"), and at most once in that run.
 */
class KVAppRatingPromptHelper {
public:
    KVAppRatingPromptHelper(std::shared_ptr<AppRatingPromptEnvironment> environment, DefaultsStore &standardDefaults);

    /** One more launch; the count never goes past the largest integer. */
    void incrementOpenCount();
    [[nodiscard]] std::int64_t openCount() const;
    /** Requests the review when the rule says so; true when it was asked for. */
    bool showPromptIfNecessary();

private:
    [[nodiscard]] bool shouldPrompt();

    std::shared_ptr<AppRatingPromptEnvironment> m_env;
    DefaultsStore &m_defaults;
    bool m_shownThisRun = false;
};

} // namespace kv
