#pragma once

#include "shell/launch/launchoptions.h"

#include "mobilecore/network/guardedtransfer.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace kv {

/** How the app was started: the command line's options. */
struct AppOptions {
    /** --server: the server for this run (https, or http to a loopback host). */
    std::optional<QString> serverAddress;
    /** --idiom phone|tablet */
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** --in-memory-keychain: the session's secrets stay in memory and end with the process (the demo). */
    bool inMemoryKeychain = false;
    /** --quit-after-first-frame: the app ends once its window has drawn its first frame (the start-up benchmark). */
    bool quitAfterFirstFrame = false;
    /** --push-payload JSON, --user-activity TYPE: what the launch carries. */
    LaunchOptions launch;
    /** The kelvaro:// link given as the one positional argument (the desktop's URL-scheme handler). */
    std::optional<QUrl> openUrl;
    /** Not on the command line: the time-out and answer size cap of every server call; none keeps the defaults. */
    std::optional<TransferLimits> transferLimits;
    /**
     * Not on the command line: the older services' own time-out, which their calls name and keep over
     * `transferLimits`; none keeps their 30 seconds (a screen test of a call the server never answers).
     */
    std::optional<std::chrono::milliseconds> olderRoadTimeout;
    /** Not on the command line: false shows the in-app web pages without their browser (offscreen tests). */
    bool webContent = true;
    /** Not on the command line: false leaves out the launch pop-ups after sign-in (screen tests of other modules). */
    bool launchPopUps = true;
    /** Not on the command line: false leaves out the offers and the shift rating after sign-in (other screen tests). */
    bool startUpPrompts = true;

    /** Not on the command line: the server whose two login calls are measured; none is the production server. */
    std::optional<QString> measuredServer;

    /** Not on the command line: the session bus the screen lock is followed on; none is the user's own. */
    std::function<QDBusConnection()> sessionBus;

    /** Parses the arguments (the program name first); `error` gets the reason of a refusal. */
    [[nodiscard]] static std::optional<AppOptions> parse(const QStringList &arguments, QString *error);
};

} // namespace kv
