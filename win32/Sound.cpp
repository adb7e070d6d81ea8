/*
 * Plays a wave straight from the caller's memory, which must stay valid while the sound goes on
 * after the call.
 */
#include "Sound.h"

#include <windows.h>

#include <mmsystem.h>

namespace win {

void PlayWave(const unsigned char* wave)
{
    PlaySoundW(reinterpret_cast<LPCWSTR>(wave), nullptr, SND_MEMORY | SND_ASYNC);
}

} // namespace win
