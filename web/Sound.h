#pragma once

#include "Pick.h"
#include "StoredResources.h"

#include <emscripten/val.h>

#include <array>

namespace web {

// The feedback sounds through Web Audio: each stored WAVE decoded once, and a new sound
// cutting off the one still playing, as the desktop programs' players do. The audio context
// is made at the page's first tap or key, where browsers allow it to play; made at start,
// it would cost the start its time and be kept silent anyway.
class WebSound
{
public:
    void Decoded(practice::Sound sound, emscripten::val buffer);
    // Browsers keep sound off until the user first touches the page, and turning it on
    // takes a while: the page's first tap or key anywhere makes the context, starts
    // decoding both sounds and turns it on, so that the first pick's sound starts on time.
    void Unlock();
    void Play(practice::Sound sound);

private:
    bool Create();
    void Start(int index);

    emscripten::val context_ = emscripten::val::undefined();
    std::array<emscripten::val, 2> buffers_{emscripten::val::undefined(),
                                            emscripten::val::undefined()};
    emscripten::val current_ = emscripten::val::undefined();
    int pending_ = -1; // a sound asked for before it was decoded
};

} // namespace web
