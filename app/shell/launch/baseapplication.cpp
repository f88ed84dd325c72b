/*
 * Runs the auto-pickup reset through a hook set from outside, and does nothing while no hook is
 * set.
 */
#include "shell/launch/baseapplication.h"

namespace kv {

BaseApplication::BaseApplication(QObject *parent) : QObject(parent)
{
}

BaseApplication::~BaseApplication() = default;

void BaseApplication::unloadAutoPickups()
{
    if (m_unloadAutoPickups)
        m_unloadAutoPickups();
}

} // namespace kv
