#pragma once

#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <memory>

// Owning handles for the libpulse objects the sound player keeps. Contexts and
// streams must be released with the mainloop locked (or stopped).
namespace pulse {

struct MainloopRelease
{
    void operator()(pa_threaded_mainloop* loop) const
    {
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }
};

struct ContextRelease
{
    void operator()(pa_context* context) const
    {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

// Cuts the stream off at once: whatever the server still holds is thrown away. A
// stream the server has not confirmed yet cannot be disconnected, so it is dropped
// the moment it becomes ready (the context keeps it alive until then).
struct StreamRelease
{
    static void DisconnectWhenReady(pa_stream* stream, void*)
    {
        if (pa_stream_get_state(stream) == PA_STREAM_READY)
            pa_stream_disconnect(stream);
    }

    void operator()(pa_stream* stream) const
    {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            if (pa_operation* flush = pa_stream_flush(stream, nullptr, nullptr))
                pa_operation_unref(flush);
            pa_stream_disconnect(stream);
            break;
        case PA_STREAM_CREATING:
            pa_stream_set_state_callback(stream, &DisconnectWhenReady, nullptr);
            break;
        default:
            break;
        }
        pa_stream_unref(stream);
    }
};

// A timer on the mainloop; freed, like contexts, only with the mainloop locked.
struct TimeEventRelease
{
    pa_mainloop_api* api = nullptr;
    void operator()(pa_time_event* event) const { api->time_free(event); }
};

struct ProplistRelease
{
    void operator()(pa_proplist* list) const { pa_proplist_free(list); }
};

using Mainloop = std::unique_ptr<pa_threaded_mainloop, MainloopRelease>;
using Context = std::unique_ptr<pa_context, ContextRelease>;
using Stream = std::unique_ptr<pa_stream, StreamRelease>;
using Proplist = std::unique_ptr<pa_proplist, ProplistRelease>;
using TimeEvent = std::unique_ptr<pa_time_event, TimeEventRelease>;

// Holds the mainloop lock for one scope.
class Lock
{
public:
    explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace pulse
