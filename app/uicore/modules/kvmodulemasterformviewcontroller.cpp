/*
 * Configures the shared module controller for a form's master: taps, scrolls and appearances move
 * no container, activation asks for no consent, and an answered launch sequence clears the stored
 * pop-up error.
 */
#include "uicore/modules/kvmodulemasterformviewcontroller.h"

namespace kv {

KVModuleMasterFormViewController::KVModuleMasterFormViewController(QObject *parent)
    : KVModuleViewController(Traits{.master = true,
                                 .masterTapRecognizer = false,
                                 .passesScrollAndAppearance = false,
                                 .consentOnActivation = false,
                                 .reloadsTableWhenPopUpsSkipped = false,
                                 .keepsPopUpError = true},
        parent)
{
}

KVModuleMasterFormViewController::~KVModuleMasterFormViewController() = default;

} // namespace kv
