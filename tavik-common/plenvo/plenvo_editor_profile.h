#pragma once
// PlenvoEditorProfile: a test player a developer build could sign in as; nothing at run time reads it.

#include <string>

namespace TavikCommon::PlenvoGames {

struct PlenvoEditorProfile {
    std::string playerID;
    std::string handle;
    std::string locale;
};

}  // namespace TavikCommon::PlenvoGames
