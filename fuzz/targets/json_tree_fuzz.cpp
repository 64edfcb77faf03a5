// The JSON tree: both parse modes; what parses writes out as standard JSON that the strict parser reads
// back to the very same text.

#include <string>

#include "engine/reflect/json_tree.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const std::string_view text = fuzz::AsText(data, size);
    for (JsonParseMode mode : {JsonParseMode::Strict, JsonParseMode::Lenient}) {
        std::string error;
        const auto root = JsonNode::Parse(text, mode, &error);
        if (!root) continue;
        // The readers' views never fail, whatever the shape.
        (void)root->AsString();
        (void)root->AsInt64();
        (void)root->AsBool();
        for (std::size_t i = 0; i < root->Count() && i < 64; ++i) {
            (void)root->At(i).AsDouble();
            if (root->IsObject()) (void)(*root)[root->Keys()[i]].Items();
        }
        for (bool pretty : {false, true}) {
            const std::string written = root->Write(pretty);
            const auto again = JsonNode::Parse(written, JsonParseMode::Strict, &error);
            if (!again) fuzz::Violated("written JSON does not parse strictly: " + error);
            if (again->Write(pretty) != written)
                fuzz::Violated("written JSON changes when read and written again");
        }
    }
    return 0;
}
