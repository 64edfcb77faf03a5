// Data and text assets with references between them. The input is a small resources folder: sections
// that each begin with a line "@@ <file name>" (a path under the folder, such as "GameText/English.json")
// and hold that file's bytes up to the next such line. Every file is then loaded by its name without
// extension: as whatever it holds (a data asset, else text) and as a text table, the data asset the game
// loads by name.

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "fuzz/support/fuzz_support.h"
#include "game/foundation/text/game_text_collection.h"

namespace {

struct Section {
    std::string name;
    std::string_view bytes;
};

std::vector<Section> Split(std::string_view input) {
    constexpr std::string_view kMark = "@@ ";
    std::vector<Section> sections;
    std::size_t at = 0;
    while (at < input.size()) {
        if (input.compare(at, kMark.size(), kMark) != 0) {
            const auto next = input.find(std::string("\n").append(kMark), at);
            if (next == std::string_view::npos) break;
            at = next + 1;
            continue;
        }
        const auto lineEnd = input.find('\n', at);
        const std::size_t nameEnd = lineEnd == std::string_view::npos ? input.size() : lineEnd;
        Section section{std::string(input.substr(at + kMark.size(), nameEnd - at - kMark.size())), {}};
        const std::size_t start = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
        auto end = input.find(std::string("\n").append(kMark), start);
        if (end == std::string_view::npos) end = input.size();
        section.bytes = input.substr(start, end - start);
        sections.push_back(std::move(section));
        at = end == input.size() ? end : end + 1;
    }
    return sections;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    fuzz::ClearScratch();
    const std::string root = Path::Combine(fuzz::ScratchFolder(), "resources");
    File::CreateDirectory(root);
    std::vector<std::string> names;
    for (const Section& section : Split(fuzz::AsText(data, size))) {
        // The harness itself writes only inside its folder.
        const auto file = Path::SafeCombine(root, section.name);
        if (!file || !File::CreateDirectory(Path::GetDirectoryName(*file))) continue;
        if (!fuzz::WriteScratchFile(*file, section.bytes)) continue;
        const std::string extension = Path::GetExtension(section.name);
        names.push_back(section.name.substr(0, section.name.size() - extension.size()));
    }
    Resources::SetRoot(root);
    for (const std::string& name : names) {
        Resources::LoadObject(name, nullptr);  // a data asset, else the file as text
        Resources::Load<GameTextCollection>(name);
    }
    fuzz::ResetEngine();
    return 0;
}
