#pragma once

#include "foundation/instant.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace kv {

class MyPayModalEnvironment;
class Registry;
class ZantoBannerActions;
class ZantoBannerEnvironment;
struct ZantoOrganizationConfigDTO;

/** A pay screen for a navigation to present: its page and the model the page's "viewModel" binds to. */
struct PayScreen {
    QUrl page;
    std::unique_ptr<QObject> model;
};

/**
 * The My Pay screen of the store work week holding `date`, with the registry's session and shifts layer;
 * `close` runs on its Close button.
 */
[[nodiscard]] PayScreen makeMyPayScreen(Registry &registry, Instant date, std::function<void()> close);

/**
 * The schedule week's estimated-earnings modal: the store work week holding `date` is loaded first, then
 * `environment` presents the modal; a failed load goes to its showFailure() and opens nothing. Its close()
 * runs on the modal's Close button.
 */
void loadMyPayModal(Registry &registry, Instant date, std::shared_ptr<MyPayModalEnvironment> environment);

/**
 * What the pay-card banner's tap starts, with the registry's analytics and hand-off: `environment` presents
 * the "Learn More" sheet and tells the user that nothing could open the companion app.
 */
[[nodiscard]] std::shared_ptr<ZantoBannerActions> makeZantoBannerActions(
    Registry &registry, std::shared_ptr<ZantoBannerEnvironment> environment);

/** The banner's "Learn More" sheet for the configuration; `dismiss` closes it. */
[[nodiscard]] PayScreen makeZantoDetailScreen(
    Registry &registry, ZantoOrganizationConfigDTO config, std::function<void()> dismiss);

} // namespace kv
