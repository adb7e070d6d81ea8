/*
 * Plays two short sounds through one audio context, which Unlock creates on demand and resumes.
 * Create starts decoding without waiting, and Decoded later stores each result. Play stops the
 * current sound, then either starts the wanted buffer or leaves its index in pending_ for Decoded
 * to start. The index from IndexOf links SoundNames, buffers_ and pending_, so their order must
 * agree.
 */
#include "Sound.h"

#include "Dom.h"

#include <string_view>

namespace web {

namespace {

constexpr std::array<std::string_view, 2> SoundNames{resources::names::Right,
                                                     resources::names::Wrong};

int IndexOf(practice::Sound sound)
{
    return sound == practice::Sound::Right ? 0 : 1;
}

val ArrayBuffer(resources::Bytes bytes)
{
    val copy =
        val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
    // decodeAudioData detaches the buffer it is given, so it must get one of its own, never the
    // program's memory.
    return copy.call<val>("slice")["buffer"];
}

} // namespace

bool WebSound::Create()
{
    val constructor = val::global("AudioContext");
    if (constructor.isUndefined())
        constructor = val::global("webkitAudioContext");
    if (constructor.isUndefined())
        return false;
    context_ = constructor.new_();
    for (const practice::Sound sound : {practice::Sound::Right, practice::Sound::Wrong}) {
        const resources::Bytes bytes = resources::StoredBytes(
            SoundNames[std::size_t(IndexOf(sound))], resources::names::WaveType);
        // A sound without stored bytes keeps an undefined buffer, so Play merely marks it pending.
        if (bytes.empty())
            continue;
        val done = Listener(sound == practice::Sound::Right ? Event::RightSoundDecoded
                                                            : Event::WrongSoundDecoded);
        context_.call<val>("decodeAudioData", ArrayBuffer(bytes)).call<void>("then", done);
    }
    return true;
}

void WebSound::Decoded(practice::Sound sound, val buffer)
{
    const int index = IndexOf(sound);
    buffers_.at(std::size_t(index)) = buffer;
    // One request is remembered at most: asking for index 1 and then 0 before either is decoded
    // leaves 0 to start.
    if (pending_ == index) {
        pending_ = -1;
        Start(index);
    }
}

void WebSound::Unlock()
{
    if (context_.isUndefined() && !Create())
        return;
    if (context_["state"].as<std::string>() == "running")
        return;
    context_.call<void>("resume");
    // WebKit turns sound on only for a sound started within the tap: a silent one.
    val silence = context_.call<val>("createBuffer", 1, 1, context_["sampleRate"]);
    val source = context_.call<val>("createBufferSource");
    source.set("buffer", silence);
    source.call<void>("connect", context_["destination"]);
    source.call<void>("start");
}

void WebSound::Play(practice::Sound sound)
{
    Unlock();
    if (context_.isUndefined())
        return;
    if (!current_.isUndefined()) {
        // Stopping a source that has already ended does nothing, so current_ needs no clearing
        // when a sound finishes.
        current_.call<void>("stop");
        current_ = val::undefined();
    }
    const int index = IndexOf(sound);
    if (buffers_[std::size_t(index)].isUndefined())
        pending_ = index;
    else
        Start(index);
}

void WebSound::Start(int index)
{
    // A buffer source can be started only once, so each playing needs a new one; the decoded
    // buffer is reused.
    val source = context_.call<val>("createBufferSource");
    source.set("buffer", buffers_[std::size_t(index)]);
    source.call<void>("connect", context_["destination"]);
    source.call<void>("start");
    current_ = source;
}

} // namespace web
