#pragma once

#include "PulseHandles.h"
#include "WaveImage.h"

#include <atomic>
#include <optional>

// Plays one sound at a time on the PulseAudio server through libpulse's own thread.
// Everything here except the constructor and destructor may be called from any
// thread; all state is guarded by the mainloop lock.
class PulseOutput
{
public:
    // Starts connecting in the background; nothing waits for the server.
    explicit PulseOutput(const char* clientName);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Cuts off the sound that is playing and starts `sound`; nullopt only stops.
    void Play(const std::optional<WaveImage>& sound);
    // False once the server could not be reached (or was lost).
    bool IsAvailable() const { return available_; }

private:
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);

    void StartStream(const WaveImage& sound);
    void Disable(const char* reason);

    pulse::Mainloop loop_;
    pulse::Context context_;
    pulse::Stream stream_;
    // A sound asked for before the connection was ready.
    std::optional<WaveImage> pending_;
    // The part of the current sound not yet handed to the server.
    const unsigned char* unsent_ = nullptr;
    std::size_t unsentSize_ = 0;
    std::atomic<bool> available_{true};
    bool warned_ = false;
};
