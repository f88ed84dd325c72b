#pragma once

#include "foundation/instant.h"

#include <QObject>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>

namespace kv {

class Registry;
class ZantoBannerActions;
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
 * `present` gets the modal; a failed load goes to `showFailure` and opens nothing. `close` runs on its
 * Close button.
 */
void loadMyPayModal(Registry &registry, Instant date, std::function<void(PayScreen)> present,
    std::function<void(std::exception_ptr)> showFailure, std::function<void()> close);

/**
 * What the pay-card banner's tap starts, with the registry's analytics and hand-off: `showDetail` presents
 * the "Learn More" sheet, `showFailure` tells the user that nothing could open the companion app.
 */
[[nodiscard]] std::shared_ptr<ZantoBannerActions> makeZantoBannerActions(Registry &registry,
    std::function<void(ZantoOrganizationConfigDTO)> showDetail, std::function<void(QString)> showFailure);

/** The banner's "Learn More" sheet for the configuration; `dismiss` closes it. */
[[nodiscard]] PayScreen makeZantoDetailScreen(
    Registry &registry, ZantoOrganizationConfigDTO config, std::function<void()> dismiss);

} // namespace kv
