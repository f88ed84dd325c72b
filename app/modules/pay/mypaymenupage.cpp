/*
 * Sets the page's title and answers a refresh by switching the busy flag on and off, with no work
 * between.
 */
#include "mypaymenupage.h"

#include "foundation/localized.h"

namespace kv {

MyPayMenuPage::MyPayMenuPage(QObject *parent) : AsyncModuleMasterColectionVC(parent)
{
}

void MyPayMenuPage::viewDidLoad()
{
    AsyncModuleMasterColectionVC::viewDidLoad();
    setModuleTitle(localized("My Pay"));
}

// Both signals go out within one call, so listeners see busy turn true and then false again.
void MyPayMenuPage::refreshControlAction()
{
    m_busy = true;
    Q_EMIT busyChanged();
    m_busy = false;
    Q_EMIT busyChanged();
}

} // namespace kv
