#pragma once
// A name no other test process picks at the same time, for scratch files under the
// shared temp folder. Process ids are no help: on the web every process has the same one.

#include <random>
#include <string>

namespace test {

inline std::string UniqueName(const std::string& stem) {
    static const std::string suffix = [] {
        std::random_device device;
        return std::to_string(device()) + std::to_string(device());
    }();
    return stem + "_" + suffix;
}

}  // namespace test
