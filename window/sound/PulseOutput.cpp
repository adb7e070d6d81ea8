#include "PulseOutput.h"

#include <QtGlobal>

#include <pulse/error.h>
#include <pulse/timeval.h>

namespace {

using namespace std::chrono_literals;

// A connect to a missing server fails at once, so trying this often costs nothing.
constexpr auto retryInterval = 2s;
// A sound that waited longer than this for the connection would come too late to mean
// anything to the child, so it is dropped.
constexpr auto pendingLimit = 500ms;

// The samples live as long as the process, so the server may read them in place.
void KeepSamples(void*) {}

pa_sample_spec SampleSpecOf(const WaveImage& sound)
{
    pa_sample_spec spec{};
    spec.format = sound.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = sound.sampleRate;
    spec.channels = static_cast<std::uint8_t>(sound.channels);
    return spec;
}

pulse::Proplist EventProperties(const char* clientName)
{
    pulse::Proplist props(pa_proplist_new());
    pa_proplist_sets(props.get(), PA_PROP_MEDIA_ROLE, "event");
    if (clientName)
        pa_proplist_sets(props.get(), PA_PROP_APPLICATION_NAME, clientName);
    return props;
}

} // namespace

PulseOutput::PulseOutput(const char* clientName)
    : clientName_(clientName ? clientName : ""), loop_(pa_threaded_mainloop_new())
{
    if (!loop_) {
        TurnOffForGood("no mainloop");
        return;
    }
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_.get());
    retry_ = pulse::TimeEvent(api->time_new(api, nullptr, &PulseOutput::OnRetryDue, this),
                              pulse::TimeEventRelease{api});
    Connect();
    if (pa_threaded_mainloop_start(loop_.get()) < 0) {
        retry_.reset();
        context_.reset();
        loop_.reset();
        TurnOffForGood("the sound thread did not start");
    }
}

PulseOutput::~PulseOutput()
{
    if (!loop_)
        return;
    {
        pulse::Lock lock(loop_.get());
        retry_.reset();
        stream_.reset();
        context_.reset();
    }
    // loop_ stops its thread as it goes.
}

void PulseOutput::Play(const std::optional<WaveImage>& sound)
{
    if (!loop_)
        return;
    pulse::Lock lock(loop_.get());
    stream_.reset();
    pending_.reset();
    if (!sound || sound->dataSize == 0)
        return;
    if (connected_) {
        StartStream(*sound);
        return;
    }
    if (MayRetryNow())
        Connect();
    // Only an attempt under way keeps the sound; a missing server fails it at once.
    if (IsConnecting()) {
        pending_ = sound;
        pendingSince_ = Clock::now();
    }
}

// A context serves one connection only, so every attempt starts from a new one. The
// old one is released here rather than in its own callbacks.
void PulseOutput::Connect()
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_.get());
    api->time_restart(retry_.get(), nullptr);
    stream_.reset();
    context_.reset();
    connected_ = false;
    lastAttempt_ = Clock::now();
    const pulse::Proplist props = EventProperties(clientName_.c_str());
    context_.reset(pa_context_new_with_proplist(api, clientName_.c_str(), props.get()));
    if (!context_) {
        OnConnectionLost("no context");
        return;
    }
    pa_context_set_state_callback(context_.get(), &PulseOutput::OnContextState, this);
    // Never start a server of our own: the user's session decides whether there is one.
    if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        OnConnectionLost(pa_strerror(pa_context_errno(context_.get())));
}

bool PulseOutput::IsConnecting() const
{
    if (!context_)
        return false;
    const pa_context_state_t state = pa_context_get_state(context_.get());
    return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
}

bool PulseOutput::MayRetryNow() const
{
    return !connected_ && !IsConnecting() && Clock::now() - lastAttempt_ >= retryInterval;
}

void PulseOutput::OnConnected()
{
    connected_ = true;
    if (saidOff_)
        qWarning("Sound is back");
    saidOff_ = false;
    if (pending_ && Clock::now() - pendingSince_ <= pendingLimit)
        StartStream(*pending_);
    pending_.reset();
}

// The stream of the lost connection fails on its own right after this; it is released
// then (OnStreamState), since the context still lists it here.
void PulseOutput::OnConnectionLost(const char* reason)
{
    connected_ = false;
    pending_.reset();
    if (!saidOff_)
        qWarning("Sound is off: %s", reason);
    saidOff_ = true;
    ScheduleRetry();
}

void PulseOutput::ScheduleRetry()
{
    timeval due{};
    pa_gettimeofday(&due);
    pa_timeval_add(&due, std::chrono::microseconds(retryInterval).count());
    pa_threaded_mainloop_get_api(loop_.get())->time_restart(retry_.get(), &due);
}

void PulseOutput::TurnOffForGood(const char* reason)
{
    qWarning("Sound is off: %s", reason);
    saidOff_ = true;
}

void PulseOutput::OnRetryDue(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (!output->connected_ && !output->IsConnecting())
        output->Connect();
}

void PulseOutput::StartStream(const WaveImage& sound)
{
    const pa_sample_spec spec = SampleSpecOf(sound);
    const pulse::Proplist props = EventProperties(nullptr);
    stream_.reset(
        pa_stream_new_with_proplist(context_.get(), "answer sound", &spec, nullptr, props.get()));
    if (!stream_)
        return;
    unsent_ = sound.data;
    unsentSize_ = sound.dataSize;
    pa_stream_set_state_callback(stream_.get(), &PulseOutput::OnStreamState, this);
    pa_stream_set_write_callback(stream_.get(), &PulseOutput::OnWritable, this);
    if (pa_stream_connect_playback(stream_.get(), nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                   nullptr) < 0)
        stream_.reset();
}

void PulseOutput::OnContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->OnConnected();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->OnConnectionLost(pa_strerror(pa_context_errno(context)));
        break;
    default:
        break;
    }
}

void PulseOutput::OnStreamState(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED && stream == output->stream_.get())
        output->stream_.reset();
}

void PulseOutput::OnWritable(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (stream != output->stream_.get() || output->unsentSize_ == 0)
        return;
    const std::size_t chunk = bytes < output->unsentSize_ ? bytes : output->unsentSize_;
    if (pa_stream_write(stream, output->unsent_, chunk, &KeepSamples, 0, PA_SEEK_RELATIVE) < 0) {
        output->stream_.reset();
        return;
    }
    output->unsent_ += chunk;
    output->unsentSize_ -= chunk;
    // Draining starts playback even if the sound is shorter than the prebuffer, and
    // tells us when the last sample has been played so the tail is never cut.
    if (output->unsentSize_ == 0)
        if (pa_operation* drain = pa_stream_drain(stream, &PulseOutput::OnDrained, self))
            pa_operation_unref(drain);
}

void PulseOutput::OnDrained(pa_stream* stream, int, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (stream == output->stream_.get())
        output->stream_.reset();
}
