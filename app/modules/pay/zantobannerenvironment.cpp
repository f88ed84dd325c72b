/*
 * Holds the out-of-line destructor of the banner's environment interface.
 */
#include "zantobannerenvironment.h"

namespace kv {

ZantoBannerEnvironment::~ZantoBannerEnvironment() = default;

} // namespace kv
