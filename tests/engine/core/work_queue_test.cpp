// Work posted from another thread runs on the main thread, in the next frame.

#include <gtest/gtest.h>

#include <thread>

#include "engine/Engine.h"

namespace {

TEST(WorkQueueTest, ActionsPostedFromAnotherThreadRunOnTheNextFrame) {
    engine::Engine engine;
    int ran = 0;
    std::thread([&] { engine.mainThread().Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    engine.step(0.016f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
