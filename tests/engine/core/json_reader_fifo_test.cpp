// A FIFO without a writer would block a plain open for ever: the reader refuses it at
// once. The read runs on a second thread so that a hang fails the test instead.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <string>

#include "TempFolder.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

TEST(JsonReader, RefusesAFifoWithoutBlocking) {
    test::TempFolder folder;
    const std::string fifo = folder.File("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] { return ReadJsonFile(fifo); });
    ASSERT_EQ(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    JsonReading fromFifo = opening.get();
    EXPECT_EQ(fromFifo.problem, InputProblem::NotRegularFile);
    EXPECT_EQ(fromFifo.error, fifo + ": not a regular file");
}

}  // namespace
}  // namespace engine
