/*
 * Configures the shared module controller for a master list that passes gestures and appearances
 * to the reveal helper and also shows the consent pop-ups, on activation or on request, while
 * consent is required.
 */
#include "uicore/modules/kvmodulemasterviewcontroller.h"

namespace kv {

KVModuleMasterViewController::KVModuleMasterViewController(QObject *parent)
    : KVModuleViewController(Traits{.master = true,
                                 .masterTapRecognizer = true,
                                 .passesScrollAndAppearance = true,
                                 .consentOnActivation = true,
                                 .reloadsTableWhenPopUpsSkipped = false,
                                 .keepsPopUpError = true},
        parent)
{
}

KVModuleMasterViewController::~KVModuleMasterViewController() = default;

} // namespace kv
