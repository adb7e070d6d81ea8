#pragma once

#include <string>
#include <string_view>

namespace practice {

enum class Picture
{
    Yes, // the red tick
    No,  // the red cross
};

enum class Sound
{
    Right,
    Wrong,
};

// What follows when the child picks a choice (Practice::Judge).
struct PickOutcome
{
    std::string shown; // the chosen text, which now stands after "="
    bool right = false;
    Picture picture = Picture::No;
    Sound sound = Sound::Wrong;
};

} // namespace practice
