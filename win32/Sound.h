#pragma once

namespace win {

// Starts playing a RIFF WAVE image held in memory and returns at once. A new sound cuts
// off one still playing; null only stops it. Without a sound device nothing is heard.
void PlayWave(const unsigned char* wave);

} // namespace win
