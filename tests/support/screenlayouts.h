#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kv::test {

/** A device family a screen test runs on; its name names the test case and its pictures. */
struct ScreenLayout {
    const char *name;
    UserInterfaceIdiom idiom;
};

inline void PrintTo(const ScreenLayout &layout, std::ostream *os)
{
    *os << layout.name;
}

inline constexpr ScreenLayout phoneLayout{"phone", UserInterfaceIdiom::phone};
inline constexpr ScreenLayout tabletLayout{"tablet", UserInterfaceIdiom::pad};

/** Names a parameterised screen test after its layout. */
inline std::string screenLayoutName(const testing::TestParamInfo<ScreenLayout> &info)
{
    return info.param.name;
}

} // namespace kv::test
