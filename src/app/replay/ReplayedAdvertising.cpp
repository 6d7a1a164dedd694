/*
 * Answers the game's advertising questions from recorded frames. Expect loads a frame's answers,
 * Answer matches them by question text and call number, and EndFrame applies the leftovers and
 * restarts the call counts, so a replayed frame goes through them in that order.
 */
#include "app/replay/ReplayedAdvertising.h"

#include "app/replay/AdQuestions.h"

void ReplayedAdvertising::Expect(const ReplayFrame& frame) {
    expected_ = frame.adAnswers;
}

void ReplayedAdvertising::EndFrame() {
    for (const AdAnswer& a : expected_) answers_[a.question] = a.answer;
    expected_.clear();
    calls_.clear();
}

void ReplayedAdvertising::Deliver(const ReplayFrame& frame, engine::WorkQueue& mainThread) {
    for (const AdResult& r : frame.adResults) {
        mainThread.Post([this, r] {
            size_t show = static_cast<size_t>(r.show);
            if (show < handlers_.size() && handlers_[show])
                handlers_[show](ShowResultNamed(r.result));
        });
    }
}

std::optional<platform::PlacementContent> ReplayedAdvertising::GetPlacementContent(
    const std::string& placementId) {
    int answer = Answer("content " + placementId);
    if (answer == 0) return std::nullopt;
    return platform::PlacementContent{placementId, answer == 2};
}

int ReplayedAdvertising::Answer(const std::string& question) const {
    int call = calls_[question]++;
    // The answer stays in answers_ after its call: if call 0 was recorded as 1 and call 1 has no
    // entry, the second call still returns 1.
    for (const AdAnswer& a : expected_)
        if (a.question == question && a.call == call) answers_[question] = a.answer;
    auto it = answers_.find(question);
    return it == answers_.end() ? 0 : it->second;
}
