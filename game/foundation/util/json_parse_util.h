#pragma once
// JsonParseUtil: the entry the resume file and the cloud progress merge read their JSON through.

#include <optional>
#include <string_view>

#include "engine/reflect/json_tree.h"

class JsonParseUtil {
  public:
    /// The root node of the text, read leniently as hand-written texts need; none, with an error line
    /// naming the reason, when the text is not JSON.
    static std::optional<engine::JsonNode> Parse(std::string_view aJSON) {
        return engine::JsonNode::Parse(aJSON, engine::JsonParseMode::Lenient);
    }
};
