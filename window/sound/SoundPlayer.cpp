#include "SoundPlayer.h"

#include "AppIdentity.h"
#include "PulseOutput.h"
#include "WaveImage.h"

// The sound server shows the client name in its mixer.
SoundPlayer::SoundPlayer() : output_(std::make_unique<PulseOutput>(identity::Name)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const unsigned char* waveImage, std::size_t size)
{
    output_->Play(ParseWaveImage(waveImage, size));
}

bool SoundPlayer::IsAvailable() const
{
    return output_->IsAvailable();
}
