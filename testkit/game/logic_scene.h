#pragma once
// Logic graphs built by code for tests: a scene with the sequencer and save services and one graph,
// node and noodle helpers, and a probe node that records when it begins and ticks.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/bookmark.h"
#include "game/logic/noodle.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/socket.h"
#include "game/logic/task_node.h"
#include "testkit/test_world.h"

namespace logictest {

class ProbeNode;

/// What the probes saw, in order: a probe's label at each begin (and each tick when `ticks` is set),
/// and "stop" where a stop of the sequencer put probes that were running back to Idle.
struct PlayLog {
    std::vector<std::string> entries;
    bool ticks = false;
    std::vector<engine::Ref<ProbeNode>> running;

    inline void NoteStops();
    std::vector<std::string> Plays() {
        NoteStops();
        return entries;
    }
};

/// A task node that records itself. finishAfterTicks: 0 finishes at once, n on its nth tick, a
/// negative count keeps it running until told.
class ProbeNode : public GameLogic::TaskNode {
  public:
    PlayLog* log = nullptr;
    int finishAfterTicks = 0;
    /// The status the node ends with when it finishes by itself.
    Status endWith = Status::Finish;
    int begins = 0;
    int tickCount = 0;
    /// Run in each tick, before the node decides whether to finish.
    std::function<void()> onTick;

    void OnExecute() override {
        ++begins;
        tickCount = 0;
        if (log != nullptr) {
            log->NoteStops();
            log->entries.push_back(name);
        }
        if (finishAfterTicks == 0)
            End();
        else if (log != nullptr)
            log->running.emplace_back(this);
    }
    void FastForwardExecute() override {
        ++begins;
        if (log != nullptr) log->entries.push_back(name);
        End();
    }
    void Tick() override {
        ++tickCount;
        if (log != nullptr && log->ticks) log->entries.push_back(name);
        if (onTick) onTick();
        if (status == Status::Running && finishAfterTicks > 0 && tickCount >= finishAfterTicks) End();
    }
    void End() {
        if (endWith == Status::Finish)
            Finish();
        else
            status = endWith;
    }
};

inline void PlayLog::NoteStops() {
    bool stopped = false;
    for (std::size_t i = running.size(); i-- > 0;) {
        ProbeNode* probe = running[i].Get();
        if (probe == nullptr || probe->status != GameLogic::TaskNode::Status::Running) {
            stopped = stopped || (probe != nullptr && probe->status == GameLogic::TaskNode::Status::Idle);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (stopped) entries.push_back("stop");
}

/// Joins `from`'s first output socket to `to`'s first input socket, making either socket when the node
/// has none; both sockets list the noodle, which sits on `from`'s object. Returns the noodle.
inline GameLogic::Noodle* Connect(GameLogic::Node* from, GameLogic::Node* to) {
    using GameLogic::Socket;
    auto socketOf = [](GameLogic::Node* node, std::vector<engine::Ref<Socket>>& list,
                       Socket::SocketType type) {
        if (list.empty() || !list.front()) {
            Socket* made = node->gameObject()->AddComponent<Socket>();
            made->socketType = type;
            made->parent = node;
            list.clear();
            list.emplace_back(made);
        }
        return list.front().Get();
    };
    Socket* out = socketOf(from, from->outputs, Socket::SocketType::Output);
    Socket* in = socketOf(to, to->inputs, Socket::SocketType::Input);
    auto* noodle = from->gameObject()->AddComponent<GameLogic::Noodle>();
    noodle->outputSocket = out;
    noodle->inputSocket = in;
    out->noodles.emplace_back(noodle);
    in->noodles.emplace_back(noodle);
    return noodle;
}

/// The scene every level-scripting test starts from: the sequencer and save services and one graph.
struct LogicScene {
    testkit::TestWorld world;
    GameLogic::SequencerService* service = nullptr;
    GameLogic::SaveService* save = nullptr;
    GameLogic::Sequencer* graph = nullptr;
    PlayLog log;

    LogicScene() {
        RegisterServicesTypes();
        RegisterLogicTypes();
        ApplyGameExecutionOrder();
        service = world.Spawn<GameLogic::SequencerService>("Sequencer Service");
        save = world.Spawn<GameLogic::SaveService>("Save Service");
        graph = world.Spawn<GameLogic::Sequencer>("Main");
    }
    ~LogicScene() { GameStart::FASTFORWARD = false; }

    /// A node of kind T on its own child object of the graph, listed in the graph's nodes.
    template <class T>
    T* Add(const std::string& name) {
        T* node = world.Spawn<T>(name, graph->gameObject());
        node->sequencer = graph;
        node->SetId("node-" + name);
        graph->nodes.emplace_back(node);
        return node;
    }
    /// A probe recording into this scene's log.
    ProbeNode* Probe(const std::string& name, int finishAfterTicks = 0) {
        ProbeNode* probe = Add<ProbeNode>(name);
        probe->log = &log;
        probe->finishAfterTicks = finishAfterTicks;
        return probe;
    }
    /// A bookmark whose one child is a probe of the same name.
    GameLogic::Bookmark* BookmarkWithProbe(const std::string& name, int finishAfterTicks = 0) {
        auto* bookmark = Add<GameLogic::Bookmark>(name);
        ProbeNode* probe = Probe(name, finishAfterTicks);
        probe->SetId("node-" + name + "-probe");
        Connect(bookmark, probe);
        Init();
        return bookmark;
    }

    /// What the start steps do, in their order: every socket lists its far ends, then the graph
    /// initialises its nodes.
    void Init() {
        for (engine::GameObject* child : Children())
            for (GameLogic::Socket* socket : Components<GameLogic::Socket>(child))
                socket->SetConnectedNodes();
        graph->InitNodes();
    }

  private:
    std::vector<engine::GameObject*> Children() const {
        std::vector<engine::GameObject*> out;
        engine::Transform* root = graph->gameObject()->transform();
        for (int i = 0; i < root->childCount(); ++i) out.push_back(root->GetChild(i)->gameObject());
        return out;
    }
    template <class C>
    static std::vector<C*> Components(engine::GameObject* object) {
        std::vector<C*> out;
        object->GetComponents(out);
        return out;
    }
};

}  // namespace logictest
