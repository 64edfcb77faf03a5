// The preference store: the input is the store's file. A store that loads, once saved, loads again
// without an error line and with the same values; a store that does not load leaves one copy.

#include <string>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    fuzz::ClearScratch();
    const std::string path = Path::Combine(fuzz::ScratchFolder(), "prefs.json");
    if (!File::WriteAllText(path, fuzz::AsText(data, size)))
        fuzz::Violated("the scratch folder cannot be written");
    fuzz::TakeErrorCount();
    PlayerPrefs::Configure(path);
    const bool loaded = fuzz::TakeErrorCount() == 0;
    if (!loaded && !File::FileExists(path + ".corrupt")) fuzz::Violated("a corrupt store left no copy");
    // Keys the inputs of the seed corpus hold, in each type.
    const char* keys[] = {"a", "b", "volume", "PlenvoGamerID", "CURRENT_ACCOUNT_KEY", ""};
    struct Seen {
        std::int32_t i;
        float f;
        std::string s;
        bool has;
    } seen[std::size(keys)];
    for (std::size_t k = 0; k < std::size(keys); ++k)
        seen[k] = {PlayerPrefs::GetInt(keys[k], -7), PlayerPrefs::GetFloat(keys[k], -7.0f),
                   PlayerPrefs::GetString(keys[k], "-"), PlayerPrefs::HasKey(keys[k])};
    if (!loaded) {
        PlayerPrefs::ResetForTests();
        return 0;
    }
    if (!PlayerPrefs::Save()) fuzz::Violated("a store that loaded cannot be saved");
    PlayerPrefs::Load();
    if (fuzz::TakeErrorCount() != 0) fuzz::Violated("a saved store does not load again");
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        const float f = PlayerPrefs::GetFloat(keys[k], -7.0f);
        const bool sameFloat = f == seen[k].f || (f != f && seen[k].f != seen[k].f);
        if (PlayerPrefs::GetInt(keys[k], -7) != seen[k].i || !sameFloat ||
            PlayerPrefs::GetString(keys[k], "-") != seen[k].s || PlayerPrefs::HasKey(keys[k]) != seen[k].has)
            fuzz::Violated(std::string("the value of '") + keys[k] + "' changed through a save");
    }
    PlayerPrefs::ResetForTests();
    return 0;
}
