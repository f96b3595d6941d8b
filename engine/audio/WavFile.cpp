/*
 * Converts between 16-bit PCM WAV bytes and samples, and writes a WAV file piece by piece. ReadWav
 * loads a whole file and passes it to DecodeWav, which walks the chunks until it reaches the
 * samples; EncodeWav does the reverse in memory. WavWriter does not know the final length at the
 * start, so it writes a header with a data size of zero, appends samples, and fills in the sizes
 * in Close. Problems are thrown as WavError, except that a failed write is remembered and thrown
 * by Close.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

namespace Engine::Audio {

namespace {

// WAV numbers are little-endian: bytes 80 BB 00 00 (hex) give 48000. The casts to unsigned char
// keep a byte of 0x80 or more from being sign-extended into the higher bits. The caller must have
// checked that four bytes are there.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  }
}

void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

// The 44-byte header of a PCM file whose data chunk holds `dataBytes`.
std::string Header(int sampleRate, int channels, std::uint32_t dataBytes) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // data.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
  PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  return out;
}

// The largest data chunk the 32-bit RIFF size can describe.
constexpr std::uint64_t MaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36u;

}  // namespace

PcmSound DecodeWav(std::string_view bytes, std::string_view name) {
  const auto fail = [&](const std::string& why) { return WavError("WAV file '" + std::string(name) + "': " + why); };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    throw fail("not a RIFF WAVE file");
  }
  PcmSound sound;
  bool haveFormat = false;
  std::size_t at = 12;
  // Each chunk starts with a 4-byte id and a 4-byte size; fewer than 8 bytes left over end the
  // walk.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint64_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap. The
    // reads below rely on this check to stay inside the buffer.
    if (size > bytes.size() - body) {
      throw fail("chunk '" + std::string(id) + "' runs past the end of the file");
    }
    if (id == "fmt ") {
      // The fields read below end at byte 16 of the chunk; the extensible form needs its own,
      // longer minimum.
      if (size < 16) {
        throw fail("format chunk too short");
      }
      const std::uint16_t format = ReadU16(bytes, body);
      const std::uint16_t channels = ReadU16(bytes, body + 2);
      const std::uint32_t rate = ReadU32(bytes, body + 4);
      const std::uint16_t bits = ReadU16(bytes, body + 14);
      // 0xFFFE is the extensible form, whose sub-format must still be plain PCM for the bits to mean that.
      const bool pcm = format == 1 || (format == 0xFFFE && size >= 40 && ReadU16(bytes, body + 24) == 1);
      if (!pcm || bits != 16) {
        throw fail("only 16-bit PCM is supported (format " + std::to_string(format) + ", " +
                   std::to_string(bits) + " bits)");
      }
      if (channels != 1 && channels != 2) {
        throw fail("only mono or stereo is supported (" + std::to_string(channels) + " channels)");
      }
      if (rate < 1000 || rate > 384000) {
        throw fail("sample rate " + std::to_string(rate) + " Hz is out of range");
      }
      sound.SampleRate = static_cast<int>(rate);
      sound.Channels = channels;
      haveFormat = true;
    } else if (id == "data") {
      // The channel count is needed to split the data into frames.
      if (!haveFormat) {
        throw fail("data chunk before the format chunk");
      }
      const std::size_t frameBytes = static_cast<std::size_t>(sound.Channels) * 2;
      // Rounds down to whole frames: 10 bytes of stereo hold 2 frames, so 4 samples are kept and
      // the last 2 bytes dropped.
      const std::size_t count = static_cast<std::size_t>(size) / frameBytes * sound.Channels;
      sound.Samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        sound.Samples[i] = static_cast<std::int16_t>(ReadU16(bytes, body + 2 * i));
      }
      return sound;
    }
    // Chunks are padded to an even length.
    at = body + static_cast<std::size_t>(size) + (size & 1);
  }
  throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

PcmSound ReadWav(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    throw WavError("WAV file '" + path.string() + "': cannot be read (" + error.message() + ")");
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > MaxWavBytes) {
    throw WavError("WAV file '" + path.string() + "': " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(MaxWavBytes) + " a sound may have");
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw WavError("WAV file '" + path.string() + "': cannot be read");
  }
  return DecodeWav(bytes, path.string());
}

std::string EncodeWav(const PcmSound& sound) {
  const std::uint64_t dataBytes = sound.Samples.size() * 2;
  // Must come before the cast to 32 bits below, which would silently cut off a larger size.
  if (dataBytes > MaxDataBytes) {
    throw WavError("a WAV file cannot hold " + std::to_string(sound.Samples.size()) + " samples");
  }
  std::string out = Header(sound.SampleRate, sound.Channels, static_cast<std::uint32_t>(dataBytes));
  for (const std::int16_t sample : sound.Samples) {
    PutU16(out, static_cast<std::uint16_t>(sample));
  }
  return out;
}

WavWriter::WavWriter(const std::filesystem::path& path, int sampleRate, int channels)
    : _path(path), _file(std::fopen(path.string().c_str(), "wb")), _channels(channels) {
  if (!_file) {
    throw WavError("WAV file '" + path.string() + "': cannot be created (" + std::strerror(errno) + ")");
  }
  const std::string header = Header(sampleRate, channels, 0);
  // A failed header write does not throw here; Close reports it.
  _failed = std::fwrite(header.data(), 1, header.size(), _file.get()) != header.size();
}

WavWriter::~WavWriter() {
  if (_file) {
    try {
      Close();
    } catch (const WavError&) {
      // A destructor cannot report it; Close called directly does.
    }
  }
}

// Returns how many samples fitted, and a result below `count` tells the caller the file is full. A
// refused disk write does not show in the result: it sets _failed, which Close turns into an
// error.
std::uint64_t WavWriter::Append(const std::int16_t* samples, std::size_t count) {
  if (!_file) {
    return 0;
  }
  // Dividing and multiplying by the channel count rounds down to whole frames. An empty file has
  // room for 2147483629 samples, which for stereo becomes 2147483628, so a left sample never ends
  // the file without its right one.
  const std::uint64_t room = (MaxDataBytes / 2 - _samples) / _channels * _channels;
  const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
  std::string bytes;
  bytes.reserve(taken * 2);
  for (std::size_t i = 0; i < taken; ++i) {
    PutU16(bytes, static_cast<std::uint16_t>(samples[i]));
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), _file.get()) != bytes.size()) {
    _failed = true;
  }
  _samples += taken;
  return taken;
}

void WavWriter::Close() {
  if (!_file) {
    return;
  }
  // Fits in 32 bits because Append stops at MaxDataBytes.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(_samples * 2);
  std::FILE* file = _file.get();
  // The rate of 0 never reaches the file, since just the two size fields are copied from this
  // header.
  const std::string header = Header(0, _channels, dataBytes);
  // Only the two sizes change: the RIFF size at 4 and the data size at 40.
  if (std::fseek(file, 4, SEEK_SET) != 0 || std::fwrite(header.data() + 4, 1, 4, file) != 4 ||
      std::fseek(file, 40, SEEK_SET) != 0 || std::fwrite(header.data() + 40, 1, 4, file) != 4) {
    _failed = true;
  }
  // Released first, so that _file is empty even if the throw below happens: a second Close, or the
  // destructor, then does nothing. The result of fclose counts because it flushes buffered
  // samples, which may be when a full disk first shows.
  const bool closed = std::fclose(_file.release()) == 0;
  if (_failed || !closed) {
    throw WavError("WAV file '" + _path.string() + "': the disk refused a write");
  }
}

}  // namespace Engine::Audio
