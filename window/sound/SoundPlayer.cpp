#include "SoundPlayer.h"

#include "PulseOutput.h"
#include "WaveImage.h"

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), output_(std::make_unique<PulseOutput>("Tolvi算数"))
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const unsigned char* waveImage, std::size_t size)
{
    output_->Play(ParseWaveImage(waveImage, size));
}

bool SoundPlayer::IsAvailable() const
{
    return output_->IsAvailable();
}
