#pragma once

#include "uicore/reveal/storeswitcherror.h"

#include "dto/util/storeid.h"

#include <QCoro/QCoroFwd>

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace kv {

class KVAppManager;
class PopUpViewController;
struct ModuleFrontDeepLink;

/**
 * What the side-menu shell asks of the signed-in session and the app: the app manager in use, the facts of
 * the title view and store switcher, the network path, the launch pop-ups and the consent default, and
 * where a module's deep link and a pending shift rating go. The app gives the one over its graph; tests
 * give their own.
 */
class AppShellSession {
public:
    virtual ~AppShellSession();

    /** The app manager in use (it is replaced when cached data is cleared). */
    [[nodiscard]] virtual std::shared_ptr<KVAppManager> appManager() = 0;

    [[nodiscard]] virtual std::optional<QString> clientName() = 0;
    [[nodiscard]] virtual int additionalClientCount() = 0;
    [[nodiscard]] virtual QString clientIdString() = 0;
    [[nodiscard]] virtual QString userName() = 0;
    [[nodiscard]] virtual qint64 clientId() = 0;
    [[nodiscard]] virtual std::optional<QString> authToken() = 0;
    [[nodiscard]] virtual bool isSSOUser() = 0;
    /** Re-authorizes for another store, back on the main thread; a failure is thrown as a StoreSwitchError. */
    [[nodiscard]] virtual QCoro::Task<void> switchStore(StoreId clientId) = 0;
    /** Empties every area of the module data cache: after a store switch none of it is the new store's. */
    virtual void purgeAllModuleData() = 0;

    [[nodiscard]] virtual bool isReachable() = 0;
    /** `reachable` runs once, queued on `context`, when the network path is (or becomes) reachable. */
    virtual void whenReachable(QObject *context, std::function<void()> reachable) = 0;

    /**
     * The update check, then a pending shift rating: after a module's first-load pop-ups, or for a push
     * that asks for the rating (`fromPush`), which checks again even when the automatic check has run.
     */
    virtual void showShiftRatings(bool fromPush) = 0;
    /** Hands a deep link's event to the open module (its event bus or its notices). */
    virtual void deliverModuleDeepLink(const ModuleFrontDeepLink &link) = 0;
    /** A deep link that came with the launch waits for the menu. */
    [[nodiscard]] virtual bool isDeepLinkWaitingForMenu() = 0;

    /** The launch pop-ups of the signed-in session: their container, or none when nothing is pending. */
    virtual void showLaunchPopUps(
        bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion)
        = 0;
    /** The user default that says the consent pop-up is due. */
    [[nodiscard]] virtual bool isConsentRequired() = 0;
    virtual void setConsentRequired(bool required) = 0;
};

} // namespace kv
