/*
 * Defines the defaulted destructors of both delegate classes out of line.
 */
#include "mobilecore/session/customlogproxydelegate.h"
#include "mobilecore/session/kvauthdelegate.h"

namespace kv {

KVAuthDelegate::~KVAuthDelegate() = default;
CustomLogProxyDelegate::~CustomLogProxyDelegate() = default;

} // namespace kv
