#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace kv {

/** How fresh a punch-edit answer must be. */
enum class PopUpRefresh {
    reload, ///< ask the server now
    ifStale, ///< answer from a list loaded within the last five minutes
};

/** What is pending for the signed-in user, as the data cache answers it. */
class PopUpDataSource {
public:
    virtual ~PopUpDataSource();
    /** The terms still to accept: only a successful load saying "not accepted" counts. Never throws. */
    virtual QCoro::Task<bool> hasTermsAndConditions() = 0;
    /** Preload messages waiting; throws when the load reports an error. */
    virtual QCoro::Task<bool> hasPreloads() = 0;
    /** Punch edits waiting, from the list as it stands after the load (a failed load keeps the last). Never throws. */
    virtual QCoro::Task<bool> hasPunchEdits(PopUpRefresh refresh) = 0;
};

/** The three answers of the full check, in the order the pop-ups show. */
struct PopUpPreloads {
    bool terms = false;
    bool preloads = false;
    bool punchEdits = false;
    bool operator==(const PopUpPreloads &) const = default;
};

/**
 * Answers which launch pop-ups are pending. The three checks run at the same time and are read in a fixed
 * order, so the answer never depends on which finishes first; a failed check answers "nothing pending",
 * and no error reaches the caller. Each call stands alone.
 */
class PopUpLoader {
public:
    explicit PopUpLoader(std::weak_ptr<PopUpDataSource> source);

    /** Terms, preloads and punch edits (answered from a fresh-enough list). */
    [[nodiscard]] QCoro::Task<PopUpPreloads> loadAllPopUpPreloads() const;
    /** Punch edits alone, always reloaded. */
    [[nodiscard]] QCoro::Task<bool> loadConsentPopUpPreloads() const;

    /** The same, calling back exactly once, on the main thread. */
    void loadAllPopUpPreloads(std::function<void(PopUpPreloads)> completion) const;
    void loadConsentPopUpPreloads(std::function<void(bool)> completion) const;

private:
    std::weak_ptr<PopUpDataSource> m_source;
};

} // namespace kv
