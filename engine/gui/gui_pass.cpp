/*
 * Keeps the list of GUI clients, sends them the events of a pass and blends the recorded textures
 * into a frame buffer. Run sets each event type in the shared GUIState and calls the clients,
 * whose controls read it and append commands. Draw walks those commands afterwards, so it shows
 * what the last repaint left. The old commands are cleared just before the repaint that refills
 * them.
 */
#include "engine/gui/gui_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gui/detail/gui_state.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/texture_2d.h"

namespace engine {

namespace {

// client is a bare pointer that can't tell whether its object still exists, so owner is resolved
// first and decides whether client may be called.
struct Client {
    Ref<Behaviour> owner;
    IGUIClient* client = nullptr;
};

struct PassState {
    std::vector<Client> clients;
    std::vector<Client> scratch;
};

PassState& P() {
    static PassState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { P().clients.clear(); });
    }
    return state;
}

// The type is set before the walk because controls called from OnGUI read it. A client that joins
// during the walk is not in the copy and first hears the next event.
void Send(EventType type) {
    auto& p = P();
    detail::GUIStateOf().event.type = type;
    // Clients may join or leave from OnGUI: walk a copy, reusing its storage from frame to frame.
    p.scratch.assign(p.clients.begin(), p.clients.end());
    for (const Client& c : p.scratch) {
        Behaviour* owner = c.owner.Get();
        // A skipped client stays listed, so a disabled one is called again in its old place once
        // enabled.
        if (owner == nullptr || !owner->isActiveAndEnabled()) continue;
        c.client->OnGUI();
    }
}

// Rounds to the nearest step: src 1 over dst 0 at alpha 0.5 gives 127.5, stored as 128. The clamp
// keeps values outside 0 to 1 from wrapping in eight bits.
std::uint8_t Blend(float src, float dst, float alpha) {
    const float v = src * alpha + dst * (1.0f - alpha);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

void DrawTextureCommand(FrameBuffer& target, const GUIDrawCommand& command) {
    const auto* texture = dynamic_cast<const Texture2D*>(command.texture.Get());
    // Needing at least one texel each way also keeps tw - 1 and th - 1 from going negative in the
    // clamps below.
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return;
    const std::span<const Color32> texels = texture->pixels32();
    const Rect& r = command.rect;
    // Written as a negation so that a NaN size is turned away too, before the divisions by width
    // and height.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    // Pixel centres inside the rectangle; GUI rows count from the top, the buffer's from the bottom.
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x - 0.5f)));
    // The end is exclusive: x 10 with width 4 runs from ceil(9.5) = 10 up to ceil(13.5) = 14, so
    // columns 10 to 13 are drawn.
    const int x1 = std::min(target.width(), static_cast<int>(std::ceil(r.x + r.width - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(r.y - 0.5f)));
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(r.y + r.height - 0.5f)));
    const int tw = texture->width(), th = texture->height();
    for (int gy = y0; gy < y1; ++gy) {
        const float v = (static_cast<float>(gy) + 0.5f - r.y) / r.height;  // 0 at the top
        // v grows downwards while texel rows grow upwards. With th 4, v 0.1 gives row 3 and v 0.9
        // gives 4 - 1 - 3 = 0.
        const int ty = std::clamp(th - 1 - static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
        const int by = target.height() - 1 - gy;
        for (int gx = x0; gx < x1; ++gx) {
            const float u = (static_cast<float>(gx) + 0.5f - r.x) / r.width;
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
            const Color texel =
                static_cast<Color>(texels[static_cast<std::size_t>(ty * tw + tx)]) * command.color;
            const Color dst = static_cast<Color>(target.GetPixel(gx, by));
            const float a = command.alphaBlend ? texel.a : 1.0f;
            // Alpha is blended towards 1, so coverage builds up: 0.5 over 0.5 gives 0.75.
            target.SetPixel(gx, by,
                            Color32(Blend(texel.r, dst.r, a), Blend(texel.g, dst.g, a),
                                    Blend(texel.b, dst.b, a), Blend(1.0f, dst.a, a)));
        }
    }
}

}  // namespace

void GUIPass::Add(Behaviour& owner, IGUIClient& client) {
    auto& p = P();
    for (const Client& c : p.clients)
        if (c.client == &client) return;
    p.clients.push_back({Ref<Behaviour>(&owner), &client});
}

void GUIPass::Remove(const IGUIClient& client) {
    auto& clients = P().clients;
    clients.erase(
        std::remove_if(clients.begin(), clients.end(), [&](const Client& c) { return c.client == &client; }),
        clients.end());
}

// Counting also drops the entries whose owner is gone.
int GUIPass::clientCount() {
    auto& clients = P().clients;
    clients.erase(std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return !c.owner; }),
                  clients.end());
    return static_cast<int>(clients.size());
}

void GUIPass::Run() {
    auto& gui = detail::GUIStateOf();
    gui.areas.clear();
    Send(EventType::Layout);
    // Checked after the layout, so a press scripted by a client during it still goes out in this
    // pass.
    if (!gui.presses.empty()) {
        Send(EventType::MouseUp);
        for (const std::string& press : gui.presses)
            Log::Warning("GUI: no button labelled '" + press + "' took the scripted press");
        gui.presses.clear();
    }
    gui.commands.clear();
    Send(EventType::Repaint);
    if (!gui.areas.empty()) {
        Log::Error("GUI: " + std::to_string(gui.areas.size()) + " areas were left open by the pass");
        gui.areas.clear();
    }
    // Outside a pass controls see Layout, so they neither record commands nor take presses.
    gui.event.type = EventType::Layout;
}

void GUIPass::Draw(FrameBuffer& target) {
    if (target.empty()) return;
    for (const GUIDrawCommand& command : detail::GUIStateOf().commands)
        if (command.kind == GUIDrawKind::Texture) DrawTextureCommand(target, command);
}

}  // namespace engine
