/*
 * Configures the shared module controller for a table's master: gestures and appearances reach the
 * reveal helper, and a reload is requested when the full launch pop-ups are skipped or wait for
 * the network.
 */
#include "uicore/modules/kvmodulemastertableviewcontroller.h"

namespace kv {

KVModuleMasterTableViewController::KVModuleMasterTableViewController(QObject *parent)
    : KVModuleViewController(Traits{.master = true,
                                 .masterTapRecognizer = true,
                                 .passesScrollAndAppearance = true,
                                 .consentOnActivation = false,
                                 .reloadsTableWhenPopUpsSkipped = true,
                                 .keepsPopUpError = false},
        parent)
{
}

KVModuleMasterTableViewController::~KVModuleMasterTableViewController() = default;

} // namespace kv
