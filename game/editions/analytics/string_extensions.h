#pragma once
// StringExtensions: the name fixer the engine-analytics provider applies to every event name and key.

#include <string>
#include <string_view>

class StringExtensions {
  public:
    /// The first character lower-cased (in the text culture), every later '.' and '-' replaced by '_':
    /// "IsAudioOn" gives "isAudioOn", "a.b-c.d" gives "a_b_c_d", "-x.y" gives "-x_y". Empty stays empty.
    static std::string FixEventNameForTA(std::string_view inputStr);
};
