// The hooks the players' features set, and the queue of the back ends' events for them.
#include "platform/player_hooks.h"

#include <array>
#include <cstddef>

#include "platform/end_requests.h"
#include "platform/players.h"

namespace {

PlayerHooks g_hooks;

// The events not yet taken, oldest first. The pump takes them every frame, so a full queue means a
// player faster than the game: the newest event is dropped then.
struct EventQueue {
    std::array<PlayerEvent, 64> events;
    size_t first = 0;
    size_t count = 0;
};
EventQueue g_queue;

}  // namespace

void SetPlayerHooks(const PlayerHooks& hooks) {
    g_hooks = hooks;
}

const PlayerHooks& PlayerHooksInUse() {
    return g_hooks;
}

bool PumpPlayers() {
    const auto pump = g_hooks.pump;
    if (pump == nullptr) return false;
    for (int32_t wait = pump(false); wait != 0;) {
        if (wait < 0) return true;
        backend::WaitForWindowEvent(wait);
        // Every message waiting, up to a close (which a gone window reports at every ask).
        bool closed = false;
        for (backend::Message message = backend::PeekWindowMessage(); message != backend::Message::None;
             message = backend::PeekWindowMessage()) {
            if (message != backend::Message::Close) continue;
            closed = true;
            break;
        }
        // An end signal (hang-up, terminate, interrupt) closes the paused game as the close button does.
        wait = pump(closed || EndRequested());
    }
    return false;
}

bool TakePlayerEvent(PlayerEvent& event) {
    if (g_queue.count == 0) return false;
    event = g_queue.events[g_queue.first];
    g_queue.first = (g_queue.first + 1) % g_queue.events.size();
    --g_queue.count;
    return true;
}

void DropPlayerEvents() {
    g_queue.first = 0;
    g_queue.count = 0;
}

void backend::PostPlayerEvent(const PlayerEvent& event) {
    // The window's size and fullscreen state are reports of how it stands: a newer one replaces the one
    // still waiting, so that a stream of them (every window event brings one) never crowds out the keys.
    if (event.kind == PlayerEvent::Kind::WindowSize || event.kind == PlayerEvent::Kind::Fullscreen) {
        for (size_t i = 0; i < g_queue.count; ++i) {
            PlayerEvent& waiting = g_queue.events[(g_queue.first + i) % g_queue.events.size()];
            if (waiting.kind != event.kind) continue;
            waiting = event;
            return;
        }
    }
    if (g_queue.count == g_queue.events.size()) return;
    g_queue.events[(g_queue.first + g_queue.count) % g_queue.events.size()] = event;
    ++g_queue.count;
}

WindowChoices backend::ChosenWindow() {
    return g_hooks.window != nullptr ? g_hooks.window() : WindowChoices{};
}
