/*
 * Finds the stretches of sound in 16-bit mono samples and measures how long a wave file is
 * audible. AudibleMs() reduces the file to mono samples and passes them to Split(), which relies
 * on IsAudible() for the threshold.
 */
#include "SoundSpans.h"

#include "WaveImage.h"

#include <QFile>

#include <cstdlib>

namespace soundspans {

bool IsAudible(int sample)
{
    // 200 itself is still quiet; 201 and -201 are audible.
    return std::abs(sample) > 200;
}

QVector<Span> Split(const QVector<qint16>& samples, int rate)
{
    const qsizetype mergeGap = qsizetype(mergeGapMs) * rate / 1000;
    QVector<Span> spans;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (!IsAudible(samples[i]))
            continue;
        // The end is exclusive, so the difference counts the quiet samples between: sound at 9 and
        // then at 14 leaves 14 - 10 = 4.
        if (spans.isEmpty() || i - spans.last().end >= mergeGap)
            spans.append({i, i + 1});
        else
            spans.last().end = i + 1;
    }
    return spans;
}

std::optional<double> AudibleMs(const QString& wavePath)
{
    QFile file(wavePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto wave = ParseWaveImage(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                     std::size_t(bytes.size()));
    if (!wave)
        return std::nullopt;

    // Mixed to mono and widened to 16 bits, as the recording hears it.
    const unsigned bytesPerSample = wave->bitsPerSample / 8;
    const std::size_t frames = wave->dataSize / (bytesPerSample * wave->channels);
    QVector<qint16> mono;
    mono.reserve(qsizetype(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (unsigned c = 0; c < wave->channels; ++c) {
            const unsigned char* at = wave->data + (f * wave->channels + c) * bytesPerSample;
            // 8-bit samples are unsigned around 128, so 255 becomes 32512 and 0 becomes -32768;
            // 16-bit ones are little-endian, and the cast restores their sign.
            sum += bytesPerSample == 1 ? (int(at[0]) - 128) * 256 : qint16(at[0] | (at[1] << 8));
        }
        mono.append(qint16(sum / int(wave->channels)));
    }
    const QVector<Span> spans = Split(mono, int(wave->sampleRate));
    // A silent file gives 0, while one that cannot be read or parsed gives no value.
    if (spans.isEmpty())
        return 0.0;
    // Quiet gaps between the first and last sound count too.
    return (spans.last().end - spans.first().first) * 1000.0 / wave->sampleRate;
}

} // namespace soundspans
