#pragma once
// Level-graph nodes that reach the platform services and finish at once: ask the loading scene to
// sign in (SocialSignIn), unlock an achievement (PostAchievementNode; nothing without the service),
// start or stop the trailer capture (TrailerCapture; Error without a trailer controller, and only a
// finish in replay).

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class SocialSignIn : public TaskNode {
  public:
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Social Sign In"; }
};

class PostAchievementNode : public TaskNode {
  public:
    std::string achievementId;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Post Achievement. ID: " + achievementId; }

    static void RegisterType(engine::TypeBuilder<PostAchievementNode>& builder);
};

class TrailerCapture : public TaskNode {
  public:
    enum class Mode : std::int32_t { Start = 0, Stop = 1 };

    Mode mode = Mode::Start;

    void OnExecute() override;
    void FastForwardExecute() override { Finish(); }
    std::string icon() const override { return "\xEF\x80\xBD"; }  // U+F03D

    static void RegisterType(engine::TypeBuilder<TrailerCapture>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::TrailerCapture::Mode> {
    static constexpr engine::EnumName values[] = {{"Start", 0}, {"Stop", 1}};
};
