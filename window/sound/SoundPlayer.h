#pragma once

#include <cstddef>
#include <memory>

class PulseOutput;

// Plays short RIFF WAVE images from memory in the background, one at a time: each
// Play returns at once, cuts off whatever is still playing and starts the new sound.
// Without a sound server it stays silent.
class SoundPlayer
{
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // The image must stay valid for the life of the process; it is not copied.
    // A null image (or one that cannot be played) only stops the current sound.
    void Play(const unsigned char* waveImage, std::size_t size);
    // True while connected to the sound server: false before the first connection is
    // made and while the server is away.
    bool IsAvailable() const;

private:
    std::unique_ptr<PulseOutput> output_;
};
