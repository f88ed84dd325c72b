#include "uicore/modules/swftuicontainerviewcontroller.h"

namespace kv {

SwftUIContainerViewController::SwftUIContainerViewController(QObject *parent)
    : KVModuleViewController(Traits{.declarativeHost = true}, parent)
{
}

SwftUIContainerViewController::~SwftUIContainerViewController() = default;

} // namespace kv
