// 16-bit PCM WAV files: whole sounds read and written in memory, and a writer that streams a long mix to
// disk and finishes its header when it closes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

// A WAV file that cannot be read or written; the message names the file and what was wrong.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Interleaved signed 16-bit samples.
struct PcmSound {
  int SampleRate = 0;
  int Channels = 1;
  std::vector<std::int16_t> Samples;

  double Seconds() const {
    return SampleRate > 0 && Channels > 0 ? static_cast<double>(Samples.size()) / Channels / SampleRate : 0.0;
  }
};

// Sounds are short: a file above this is refused rather than read into memory.
inline constexpr std::uintmax_t MaxWavBytes = 16u << 20;

// Parses the bytes of a canonical or extended PCM WAV file (16-bit, 1 or 2 channels; unknown chunks are
// skipped). `name` names the source in the error message.
PcmSound DecodeWav(std::string_view bytes, std::string_view name);
PcmSound ReadWav(const std::filesystem::path& path);
std::string EncodeWav(const PcmSound& sound);

// Appends samples to a WAV file as they come; the header carries the length once Close (or the destructor)
// has run.
class WavWriter {
 public:
  // Throws WavError naming the file when it cannot be created.
  WavWriter(const std::filesystem::path& path, int sampleRate, int channels);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Returns how many samples were taken: fewer once the file holds all a WAV header can describe (about
  // 6 hours of 48 kHz stereo).
  std::uint64_t Append(const std::int16_t* samples, std::size_t count);
  // Writes the lengths into the header and closes the file; throws WavError when the disk refused a write.
  void Close();
  std::uint64_t FramesWritten() const { return _samples / static_cast<std::uint64_t>(_channels); }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::filesystem::path _path;
  std::unique_ptr<std::FILE, FileCloser> _file;
  int _channels;
  std::uint64_t _samples = 0;
  bool _failed = false;
};

}  // namespace Engine::Audio
