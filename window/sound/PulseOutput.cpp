#include "PulseOutput.h"

#include <QtGlobal>

#include <pulse/error.h>

namespace {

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

PulseOutput::PulseOutput(const char* clientName) : loop_(pa_threaded_mainloop_new())
{
    if (!loop_) {
        Disable("no mainloop");
        return;
    }
    const pulse::Proplist props = EventProperties(clientName);
    context_.reset(pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_.get()),
                                                clientName, props.get()));
    if (!context_) {
        Disable("no context");
        return;
    }
    pa_context_set_state_callback(context_.get(), &PulseOutput::OnContextState, this);
    if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Disable(pa_strerror(pa_context_errno(context_.get())));
        return;
    }
    if (pa_threaded_mainloop_start(loop_.get()) < 0)
        Disable("the sound thread did not start");
}

PulseOutput::~PulseOutput()
{
    if (!loop_)
        return;
    {
        pulse::Lock lock(loop_.get());
        stream_.reset();
        context_.reset();
    }
    // loop_ stops its thread as it goes.
}

void PulseOutput::Play(const std::optional<WaveImage>& sound)
{
    if (!available_)
        return;
    pulse::Lock lock(loop_.get());
    stream_.reset();
    pending_.reset();
    if (!sound || sound->dataSize == 0)
        return;
    if (pa_context_get_state(context_.get()) == PA_CONTEXT_READY)
        StartStream(*sound);
    else
        pending_ = sound;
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

void PulseOutput::Disable(const char* reason)
{
    available_ = false;
    pending_.reset();
    if (!warned_)
        qWarning("Sound is off: %s", reason);
    warned_ = true;
}

void PulseOutput::OnContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (output->pending_) {
            output->StartStream(*output->pending_);
            output->pending_.reset();
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->Disable(pa_strerror(pa_context_errno(context)));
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
