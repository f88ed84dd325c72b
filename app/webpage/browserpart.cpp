/*
 * Gives pluginPart() the part's installed and built locations and returns its result.
 */
#include "webpage/browserpart.h"

#include "foundation/pluginpart.h"

namespace kv {

BrowserPart *browserPart()
{
    return pluginPart<BrowserPart>(QStringLiteral(KV_BROWSER_PART_INSTALLED), QStringLiteral(KV_BROWSER_PART_BUILT));
}

} // namespace kv
