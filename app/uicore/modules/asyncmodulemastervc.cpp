/*
 * Turns load outcomes into the state of an error row, and store switches into a refresh request.
 * The table variant signals when an error appears or goes away, the collection variant on each
 * outcome.
 */
#include "uicore/modules/asyncmodulemastervc.h"

namespace kv {

AsyncModuleMasterVC::AsyncModuleMasterVC(QObject *parent) : AsyncModuleMasterVC(false, parent)
{
}

AsyncModuleMasterVC::AsyncModuleMasterVC(bool transitionsOnEveryValue, QObject *parent)
    : KVModuleViewController(Traits{.master = true}, parent), m_transitionsOnEveryValue(transitionsOnEveryValue)
{
}

AsyncModuleMasterVC::~AsyncModuleMasterVC() = default;

void AsyncModuleMasterVC::sendModuleLoadDataError(std::optional<QString> error)
{
    const bool present = error.has_value();
    // Compared before the old value is replaced. A first outcome counts as a change, while one
    // error text after another does not.
    const bool changed = !m_hadValue || present != m_error.has_value();
    m_hadValue = true;
    m_error = std::move(error);
    if (!m_transitionsOnEveryValue && !changed)
        return;
    m_includeErrorNode = present;
    Q_EMIT errorNodeTransition();
}

void AsyncModuleMasterVC::didStoreChangedNotification(const Notification &)
{
    refreshControlAction();
}

AsyncModuleMasterColectionVC::AsyncModuleMasterColectionVC(QObject *parent) : AsyncModuleMasterVC(true, parent)
{
}

AsyncModuleMasterColectionVC::~AsyncModuleMasterColectionVC() = default;

} // namespace kv
