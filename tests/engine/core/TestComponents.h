/*
 * Labels from several components share one static list, so their calls land in it in the order
 * they ran. The list outlives an engine created in a test, so a test clears it before the calls it
 * wants to compare.
 */
#pragma once
// Small components that record what the engine calls on them.

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Recorder : engine::Component {
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Note(const char* what) { Calls().push_back(label + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The argument goes into the text, so pausing and resuming can be told apart.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
};

}  // namespace test
