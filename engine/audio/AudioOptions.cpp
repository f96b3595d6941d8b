/*
 * Registers the sound flags and, at run start, turns them into the settings given to AudioModule.
 * The handlers share one AudioSettings through a shared_ptr, because they run after
 * AddAudioOptions has returned. The command line itself is captured by reference, so it must still
 * exist when the run starts.
 */
#include "engine/audio/AudioOptions.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/platform/CommandLine.h"
#include "engine/run/RunModules.h"

namespace Engine::Audio {

void AddAudioOptions(CommandLine& commandLine) {
  auto asked = std::make_shared<AudioSettings>();
  commandLine.AddFlag("--mute", "play no sound (with --audio-wav the file holds silence)",
                      [asked] { asked->Muted = true; });
  commandLine.AddOption("--audio-wav", "FILE.wav", "write the run's sound to a WAV file, headless runs included",
                        [asked](std::string_view v) {
                          // Lower-cased just for the comparison: "Out.WAV" is accepted and keeps
                          // its spelling in WavPath.
                          std::string extension = std::filesystem::path(v).extension().string();
                          std::transform(extension.begin(), extension.end(), extension.begin(),
                                         [](unsigned char c) { return std::tolower(c); });
                          if (extension != ".wav") {
                            throw UsageError("--audio-wav writes a WAV file: the name must end in .wav, got '" +
                                             std::string(v) + "'");
                          }
                          asked->WavPath = std::filesystem::path(v);
                        });
  // Decided once every flag is read: the headless flag may come after these.
  commandLine.AtRunStart([asked, &commandLine] {
    AudioSettings settings = *asked;
    // A file wins over --mute, which then makes it silent. When neither branch applies, Output
    // stays Off and Load returns empty handles.
    if (!settings.WavPath.empty()) {
      settings.Output = AudioOutput::WavFile;
    } else if (!settings.Muted && !commandLine.Options().Headless) {
      settings.Output = AudioOutput::Speakers;
    }
    RunModules::Current().Get<AudioModule>().Configure(settings);
  });
}

}  // namespace Engine::Audio
