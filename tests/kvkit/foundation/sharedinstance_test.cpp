/*
 * Checks the life of a SharedInstance slot: empty, set, read, then cleared by the address of the
 * object it holds. Reading an empty slot throws instead of building an object, and a filled slot
 * keeps its first object until that same address is cleared.
 */
#include "foundation/sharedinstance.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv {
namespace {

TEST(SharedInstance, HandsOutWhatWasSetAndNeverMakesOne)
{
    SharedInstance<int> instance("Counter::shared");
    EXPECT_FALSE(instance.isSet());
    try {
        (void)instance.get();
        ADD_FAILURE() << "an unset instance answered";
    } catch (const std::logic_error &e) {
        EXPECT_NE(std::string(e.what()).find("Counter::shared"), std::string::npos) << "the error names it";
    }

    const auto first = std::make_shared<int>(7);
    instance.set(first);
    EXPECT_EQ(instance.get(), first);
    instance.set(first); // setting the same object again is harmless
    EXPECT_THROW(instance.set(std::make_shared<int>(8)), std::logic_error) << "a second object is refused";
    // Null is refused too, and neither failed set() may disturb the first object.
    EXPECT_THROW(instance.set(nullptr), std::logic_error);
    EXPECT_EQ(instance.get(), first);

    const auto stranger = std::make_shared<int>(9);
    instance.clear(stranger.get());
    EXPECT_EQ(instance.get(), first) << "only the one set is cleared";
    instance.clear(first.get());
    EXPECT_FALSE(instance.isSet());
    EXPECT_THROW((void)instance.get(), std::logic_error) << "cleared, nothing is made in its place";
}

TEST(SharedInstance, HoldsAnObjectItDoesNotOwn)
{
    // The object is on the stack, so the shared pointer handed to the slot must not delete it when
    // the slot lets go.
    int owned = 3;
    SharedInstance<int> instance("Owned::shared");
    instance.set(unownedShared(&owned));
    EXPECT_EQ(instance.get().get(), &owned);
    instance.clear(&owned);
    EXPECT_FALSE(instance.isSet());
}

} // namespace
} // namespace kv
