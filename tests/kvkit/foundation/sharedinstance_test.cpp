#include "foundation/sharedinstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv {
namespace {

TEST(SharedInstance, MakesOnFirstUseAndKeepsWhatIsSet)
{
    SharedInstance<int> instance;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return std::make_shared<int>(7);
    };
    const std::shared_ptr<int> first = instance.get(make);
    EXPECT_EQ(instance.get(make), first);
    EXPECT_EQ(made, 1);

    const auto replacement = std::make_shared<int>(8);
    instance.set(replacement);
    EXPECT_EQ(instance.get(make), replacement);
    instance.set(nullptr);
    EXPECT_EQ(*instance.get(make), 7) << "cleared, the next use makes a new one";
    EXPECT_EQ(made, 2);
}

TEST(SharedInstance, ThreadsRacingOnFirstUseAllGetTheStoredOne)
{
    SharedInstance<int> instance;
    std::atomic<bool> go = false;
    std::vector<std::shared_ptr<int>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = instance.get([i] { return std::make_shared<int>(int(i)); });
        });
    }
    go = true;
    for (std::thread &thread : threads)
        thread.join();
    for (const auto &value : seen)
        EXPECT_EQ(value, seen.front());
}

} // namespace
} // namespace kv
