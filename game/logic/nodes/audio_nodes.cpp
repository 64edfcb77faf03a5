/*
 * Posts sounds from the level graph through AudioEventManager and finishes each node within the
 * same call, so the graph never waits for a sound to end. Normal execution posts the authored
 * event name, while a replay lets FastForwardName decide whether to post and under which name. The
 * plain event, the event on an object and the event link share that choice; the reverb node does
 * the same work in both modes.
 */
#include "game/logic/nodes/audio_nodes.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/ormel_event_link.h"

namespace GameLogic {

namespace {

// The authoring tool's speaker glyph and the no-break space that its sound labels use.
constexpr const char* kSpeaker = "\xEF\x80\xA8";   // U+F028
constexpr const char* kNoBreakSpace = "\xC2\xA0";  // U+00A0

/// What a replay posts: nothing unless sent in fast-forward, then the fast-forward name when set.
const std::string* FastForwardName(bool send, const std::string& fastForwardName, const std::string& name) {
    // Null means post nothing. With send set, an empty fast-forward name and the name "Door" give
    // "Door"; with "DoorOpen" as the fast-forward name they give "DoorOpen". The pointer refers to
    // one of the caller's strings, so it is valid only as long as that string.
    if (!send) return nullptr;
    return fastForwardName.empty() ? &name : &fastForwardName;
}

std::string SoundLabel(const char* kind, const std::string& value) {
    // "Event:" and "Door" become the glyph, "Event:" and "Door", joined by no-break spaces so the
    // label stays on one line.
    return std::string(kSpeaker) + kNoBreakSpace + kind + kNoBreakSpace + value;
}

}  // namespace

void OrmelEvent::OnExecute() {
    AudioEventManager::PostEvent(eventName);
    Finish();
}

void OrmelEvent::FastForwardExecute() {
    if (const std::string* name = FastForwardName(sendInFastForward, fastForwardEventName, eventName))
        AudioEventManager::PostEvent(*name);
    // Outside the condition, so a replay moves past this node even when it posts nothing.
    Finish();
}

std::string OrmelEvent::info() const {
    return SoundLabel("Event:", eventName);
}

void OrmelEventWithGameObject::OnExecute() {
    AudioEventManager::PostEvent(eventName, targetGameObject.Get());
    Finish();
}

void OrmelEventWithGameObject::FastForwardExecute() {
    if (const std::string* name = FastForwardName(sendInFastForward, fastForwardEventName, eventName))
        AudioEventManager::PostEvent(*name, targetGameObject.Get());
    Finish();
}

std::string OrmelEventWithGameObject::info() const {
    return SoundLabel("Event (w/ GO):", eventName);
}

void OrmelEventLinkNode::OnExecute() {
    // The link is read at each execution, so the event name comes from the asset and not from a
    // copy in the node.
    if (const OrmelEventLink* link = eventLink.Get()) AudioEventManager::PostEvent(link->eventName);
    Finish();
}

void OrmelEventLinkNode::FastForwardExecute() {
    FastForwardOrmelEventLink(eventLink.Get());
    Finish();
}

// Static and fed only by the link, so it can post a link's replay sound without a node; finishing
// is left to the caller.
void OrmelEventLinkNode::FastForwardOrmelEventLink(const OrmelEventLink* link) {
    if (link == nullptr) return;
    if (const std::string* name =
            FastForwardName(link->sendInFastForward, link->fastForwardEventName, link->eventName))
        AudioEventManager::PostEvent(*name);
}

std::string OrmelEventLinkNode::info() const {
    // Shows the asset's own name, not the event it posts; without a link a fixed text stands in.
    if (const OrmelEventLink* link = eventLink.Get()) return SoundLabel("Link:", link->name);
    return std::string(kSpeaker) + " Ormel Event Link";
}

void SetGlobalReverb::OnExecute() {
    // The bus is set first because the switch on the game objects is given no name of its own.
    AudioEventManager::SetSendBus(busName);
    AudioEventManager::SwitchSendBusOnGameObjects();
    Finish();
}

void OrmelEvent::RegisterType(engine::TypeBuilder<OrmelEvent>& builder) {
    builder.Field("eventName", &OrmelEvent::eventName)
        .Field("sendInFastForward", &OrmelEvent::sendInFastForward)
        .Field("fastForwardEventName", &OrmelEvent::fastForwardEventName);
}

void OrmelEventWithGameObject::RegisterType(engine::TypeBuilder<OrmelEventWithGameObject>& builder) {
    builder.Field("eventName", &OrmelEventWithGameObject::eventName)
        .Field("targetGameObject", &OrmelEventWithGameObject::targetGameObject)
        .Field("sendInFastForward", &OrmelEventWithGameObject::sendInFastForward)
        .Field("fastForwardEventName", &OrmelEventWithGameObject::fastForwardEventName);
}

void OrmelEventLinkNode::RegisterType(engine::TypeBuilder<OrmelEventLinkNode>& builder) {
    builder.Field("eventLink", &OrmelEventLinkNode::eventLink);
}

void SetGlobalReverb::RegisterType(engine::TypeBuilder<SetGlobalReverb>& builder) {
    builder.Field("busName", &SetGlobalReverb::busName);
}

}  // namespace GameLogic
