// The sound flags of a program that plays sounds: --mute, and --audio-wav FILE.wav, which writes the mix
// to a file on the run's clock (headless runs included). A windowed run plays on the speakers; a headless
// run without --audio-wav has no sound at all and opens no device.
#pragma once

namespace Engine {
class CommandLine;
}

namespace Engine::Audio {

void AddAudioOptions(CommandLine& commandLine);

}  // namespace Engine::Audio
