/*
 * Forwards advertising calls and writes changed answers and show results into the frame being
 * recorded, numbered so that a replay can match them.
 */
#include "app/replay/RecordedAdvertising.h"

#include "app/replay/AdQuestions.h"

std::optional<platform::PlacementContent> RecordedAdvertising::GetPlacementContent(
    const std::string& placementId) {
    std::optional<platform::PlacementContent> content = real_.GetPlacementContent(placementId);
    Note("content " + placementId, ContentAnswer(content));
    return content;
}

void RecordedAdvertising::Show(const platform::PlacementContent& content, ResultHandler onResult) {
    // Numbered before the call, since the result may arrive in a later frame; this count is not
    // reset between frames.
    int show = shows_++;
    // Noted when the game gets it: the frame in which a replay must hand it over.
    real_.Show(content, [this, show, onResult = std::move(onResult)](platform::ShowResult result) {
        frame_().adResults.push_back({show, platform::ShowResultName(result)});
        if (onResult) onResult(result);
    });
}

int RecordedAdvertising::Note(const std::string& question, int answer) const {
    // Counts repeats too: if a new question gets 0, 0, 2 within one frame, calls 0 and 2 are
    // noted.
    int call = calls_[question]++;
    auto [last, first] = last_.try_emplace(question, answer);
    if (first || last->second != answer) {
        last->second = answer;
        frame_().adAnswers.push_back({question, call, answer});
    }
    return answer;
}
