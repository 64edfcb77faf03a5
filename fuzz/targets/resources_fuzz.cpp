// Data and text assets with references between them. The input is a small resources folder: sections
// that each begin with a line "@@ <file name>" (a path under the folder, such as "GameText/English.json")
// and hold that file's bytes up to the next such line. Every file is then loaded by its name without
// extension: as whatever it holds (a data asset, else text) and as a text table, the data asset the game
// loads by name.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/resources.h"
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

/// A file name the harness may write: relative, without "." or ".." parts or NUL bytes. The folder holds
/// only what the harness made, no links, so the text alone keeps the files inside.
bool Writable(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t at = 0; at <= name.size();) {
        const auto slash = std::min(name.find('/', at), name.size());
        const std::string_view part = name.substr(at, slash - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = slash + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const std::string root = Path::Combine(fuzz::ScratchFolder(), "resources");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directory(root, ec);
    std::vector<std::string> names;
    for (const Section& section : Split(fuzz::AsText(data, size))) {
        if (!Writable(section.name)) continue;
        const std::string file = Path::Combine(root, section.name);
        std::filesystem::create_directories(Path::GetDirectoryName(file), ec);
        if (!fuzz::WriteScratchFile(file, section.bytes)) continue;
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
