/*
 * Turns begin and end calls into the virtual hooks, using a load flag and one optional open
 * transition. A begin loads first, so viewDidLoad() runs ahead of the appearance hooks.
 */
#include "uicomponents/scene/viewcontroller.h"

#include <utility>

namespace kv {

ViewController::ViewController(QObject *parent) : QObject(parent)
{
}

ViewController::~ViewController() = default;

void ViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // Set before the hook, so a viewDidLoad() that calls back in here does not run itself again.
    m_viewLoaded = true;
    viewDidLoad();
}

void ViewController::beginAppearanceTransition(bool isAppearing)
{
    loadViewIfNeeded();
    m_transitionAppearing = isAppearing;
    if (isAppearing)
        viewWillAppear();
    else
        viewWillDisappear();
}

void ViewController::endAppearanceTransition()
{
    // Emptied before the hook runs, so a transition begun inside the hook stays open.
    const std::optional<bool> appearing = std::exchange(m_transitionAppearing, std::nullopt);
    if (!appearing)
        return;
    if (*appearing)
        viewDidAppear();
    else
        viewDidDisappear();
}

void ViewController::viewDidLoad()
{
}

void ViewController::viewWillAppear()
{
}

void ViewController::viewDidAppear()
{
}

void ViewController::viewWillDisappear()
{
}

void ViewController::viewDidDisappear()
{
}

} // namespace kv
