#pragma once

#include "Random.h"

#include <cstdint>
#include <deque>
#include <memory>

// Feeds the random source a script of clock readings; once the script runs out it
// keeps advancing by a large odd step so that retry loops still end. Restores the
// real clock when it goes out of scope.
class ScriptedClock
{
public:
    explicit ScriptedClock(std::deque<std::uint32_t> readings = {}, std::uint32_t next = 1)
        : state_(std::make_shared<State>(State{std::move(readings), next, 0}))
    {
        engine::SetClock([s = state_] {
            ++s->calls;
            if (!s->readings.empty()) {
                const std::uint32_t r = s->readings.front();
                s->readings.pop_front();
                return r;
            }
            s->next += 2654435761u;
            return s->next;
        });
    }
    ~ScriptedClock() { engine::SetClock({}); }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    int calls() const { return state_->calls; }
    bool scriptUsedUp() const { return state_->readings.empty(); }

private:
    struct State
    {
        std::deque<std::uint32_t> readings;
        std::uint32_t next;
        int calls;
    };
    std::shared_ptr<State> state_;
};
