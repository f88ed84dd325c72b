#pragma once

namespace kv {

/** The device's biometry. This platform has none the app can use, so it is always `none`. */
enum class BiometricType : int { none = 0, touchID = 1, faceID = 2, opticID = 3 };

} // namespace kv
