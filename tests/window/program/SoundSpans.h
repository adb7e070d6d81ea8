#pragma once

#include <QString>
#include <QVector>

#include <optional>

// Splits sound into the stretches a listener hears as one sound each. A quiet stretch
// shorter than `mergeGapMs` (the pause between two notes) does not split a sound.
namespace soundspans {

constexpr int mergeGapMs = 150;

// Where one sound begins and ends (one past its last audible sample).
struct Span
{
    qsizetype first = 0;
    qsizetype end = 0;
};

// Whether a 16-bit sample is audible: low enough to catch the faint tail of a fading
// note, above the ripple of resampling.
bool IsAudible(int sample);

QVector<Span> Split(const QVector<qint16>& samples, int rate);

// How long the sound in a WAVE file lasts from its first to its last audible sample,
// in milliseconds; empty when the file cannot be read.
std::optional<double> AudibleMs(const QString& wavePath);

} // namespace soundspans
