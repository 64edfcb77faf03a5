// Input scripts: the input is a script file, parsed and played into the input device for its frames.

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    Input::ResetForTests();
    const auto result = InputScript::Parse(fuzz::AsText(data, size), "fuzzed script");
    if (!result.ok() && !result.script.empty()) fuzz::Violated("a refused script holds events");
    // The first frames of every event, as a run plays them; later frames repeat the same work.
    constexpr int kFramesPlayed = 256;
    int played = 0;
    int last = -1;
    for (const InputEvent& event : result.script.events()) {
        if (event.frame == last) continue;
        last = event.frame;
        result.script.Apply(event.frame, Input::Device());
        Input::BeginFrame(1.0f / 60.0f);
        if (++played == kFramesPlayed) break;
    }
    return 0;
}
