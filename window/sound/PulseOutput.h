#pragma once

#include "PulseHandles.h"
#include "WaveImage.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

// Plays one sound at a time on the PulseAudio server through libpulse's own thread.
// When the server is away or goes away, it keeps trying again on that same thread, every
// couple of seconds and at the next Play, so the sound comes back with the server.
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

    // Cuts off the sound that is playing and starts `sound`; nullopt only stops. While
    // the server is away the sound is dropped, never kept for later.
    void Play(const std::optional<WaveImage>& sound);
    // True while connected to the server; false while connecting or while it is away.
    bool IsAvailable() const { return connected_; }

private:
    using Clock = std::chrono::steady_clock;

    static void OnContextState(pa_context* context, void* self);
    static void OnRetryDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);

    void Connect();
    bool IsConnecting() const;
    bool MayRetryNow() const;
    void OnConnected();
    void OnConnectionLost(const char* reason);
    void ScheduleRetry();
    void StartStream(const WaveImage& sound);
    void TurnOffForGood(const char* reason);

    std::string clientName_;
    pulse::Mainloop loop_;
    pulse::TimeEvent retry_;
    pulse::Context context_;
    pulse::Stream stream_;
    // A sound asked for while a connection attempt was under way.
    std::optional<WaveImage> pending_;
    Clock::time_point pendingSince_;
    Clock::time_point lastAttempt_;
    // The part of the current sound not yet handed to the server.
    const unsigned char* unsent_ = nullptr;
    std::size_t unsentSize_ = 0;
    std::atomic<bool> connected_{false};
    // Whether the last word in the log was "Sound is off", so each change is told once.
    bool saidOff_ = false;
};
