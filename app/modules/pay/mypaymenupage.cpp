#include "mypaymenupage.h"

#include "foundation/localized.h"

namespace kv {

MyPayMenuPage::MyPayMenuPage(QObject *parent) : KVModuleViewController(parent)
{
}

void MyPayMenuPage::viewDidLoad()
{
    KVModuleViewController::viewDidLoad();
    setModuleTitle(localized("My Pay"));
}

void MyPayMenuPage::refresh()
{
    m_busy = true;
    Q_EMIT busyChanged();
    m_busy = false;
    Q_EMIT busyChanged();
}

} // namespace kv
