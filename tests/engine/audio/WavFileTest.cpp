// WAV files in and out: what the sounds and the run's recording are kept in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/WavFile.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Audio::DecodeWav;
using Engine::Audio::EncodeWav;
using Engine::Audio::PcmSound;
using Engine::Audio::WavError;
using ::testing::HasSubstr;

// Reads raw bytes through the stream buffer, so whitespace and NULs survive. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Four interleaved left/right frames, with both ends of the 16-bit range among the samples so that
// a sign or clipping mistake shows.
PcmSound Stereo() {
  PcmSound s;
  s.SampleRate = 22050;
  s.Channels = 2;
  s.Samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
  return s;
}

TEST(WavFileTest, EncodedSoundsReadBackSampleForSample) {
  const PcmSound stereo = Stereo();
  const PcmSound back = DecodeWav(EncodeWav(stereo), "stereo");
  EXPECT_EQ(back.SampleRate, 22050);
  EXPECT_EQ(back.Channels, 2);
  EXPECT_EQ(back.Samples, stereo.Samples);
  // Eight samples over two channels are four frames, so the length is 4 / 22050 s; dividing by the
  // sample count would double it.
  EXPECT_DOUBLE_EQ(back.Seconds(), 4.0 / 22050);
  EXPECT_EQ(EncodeWav(stereo).size(), 44u + 2 * stereo.Samples.size());
}

TEST(WavFileTest, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
  std::string bytes = EncodeWav(Stereo());
  // An odd-sized LIST chunk between the format and the data, padded to even as RIFF asks.
  const std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
  // Byte 36 is where the encoder's data chunk begins. The insert takes 12 bytes: 8 of chunk
  // header, 3 of content and 1 of padding. A reader that moved on by the stated size of 3 would
  // land on the padding and miss the data.
  bytes.insert(36, list);
  EXPECT_EQ(DecodeWav(bytes, "listed").Samples, Stereo().Samples);
}

TEST(WavFileTest, MalformedFilesAreRefusedWithTheirReason) {
  const std::string good = EncodeWav(Stereo());
  // Overwrites bytes without changing the length, so the header's other offsets still hold.
  // Patches with NULs need an explicit length, or the string would end at the first one.
  auto patched = [&](std::size_t at, std::string with) {
    std::string b = good;
    b.replace(at, with.size(), with);
    return b;
  };
  // Offsets into the 44-byte header: 20 format tag, 22 channels, 24 sample rate, 34 bits per
  // sample, 40 data size. The size patch claims 65535 bytes where 16 follow; the cut at 36 drops
  // the data chunk whole.
  const struct {
    std::string Name;
    std::string Bytes;
    std::string Reason;
  } cases[] = {
      {"empty", "", "not a RIFF WAVE file"},
      {"text", "hello, this is not a sound", "not a RIFF WAVE file"},
      {"8-bit", patched(34, std::string("\x08\0", 2)), "only 16-bit PCM"},
      {"float", patched(20, std::string("\x03\0", 2)), "only 16-bit PCM"},
      {"six channels", patched(22, std::string("\x06\0", 2)), "only mono or stereo"},
      {"zero rate", patched(24, std::string("\0\0\0\0", 4)), "sample rate 0 Hz is out of range"},
      {"data runs past the end", patched(40, std::string("\xff\xff\0\0", 4)), "runs past the end"},
      {"no data", good.substr(0, 36), "no data chunk"},
      {"data first", patched(12, "data"), "data chunk before the format chunk"},
  };
  for (const auto& c : cases) {
    try {
      DecodeWav(c.Bytes, c.Name);
      ADD_FAILURE() << c.Name << " was read";
    } catch (const WavError& e) {
      EXPECT_THAT(e.what(), HasSubstr("'" + c.Name + "'")) << c.Name;
      EXPECT_THAT(e.what(), HasSubstr(c.Reason)) << c.Name;
    }
  }
}

TEST(WavFileTest, AFileLargerThanASoundMayBeIsRefusedUnread) {
  TestSupport::TempDir dir;
  const auto path = dir / "huge.wav";
  std::ofstream(path).close();
  // The grown file holds zeros and no RIFF header, so getting the size message shows that the size
  // is checked before the content.
  std::filesystem::resize_file(path, Engine::Audio::MaxWavBytes + 1);
  try {
    Engine::Audio::ReadWav(path);
    ADD_FAILURE() << "read";
  } catch (const WavError& e) {
    EXPECT_THAT(e.what(), HasSubstr("more than the"));
  }
  EXPECT_THROW(Engine::Audio::ReadWav(dir / "missing.wav"), WavError);
}

TEST(WavFileTest, TheWriterLeavesAFileWhoseHeaderCountsWhatWasAppended) {
  TestSupport::TempDir dir;
  const auto path = dir / "mix.wav";
  {
    // The inner block destroys the writer before the file is read back, so the header has to be
    // right by then.
    Engine::Audio::WavWriter writer(path, 48000, 2);
    const std::int16_t a[] = {1, 2, 3, 4};
    const std::int16_t b[] = {-5, 6};
    EXPECT_EQ(writer.Append(a, 4), 4u);
    EXPECT_EQ(writer.Append(b, 2), 2u);
    // Append counts samples, FramesWritten counts left/right pairs: 6 samples make 3 frames.
    EXPECT_EQ(writer.FramesWritten(), 3u);
  }
  const PcmSound back = Engine::Audio::ReadWav(path);
  EXPECT_EQ(back.SampleRate, 48000);
  EXPECT_EQ(back.Channels, 2);
  EXPECT_EQ(back.Samples, (std::vector<std::int16_t>{1, 2, 3, 4, -5, 6}));
  EXPECT_EQ(ReadBytes(path).size(), 44u + 12u);
}

TEST(WavFileTest, AWriterThatCannotCreateItsFileSaysWhich) {
  TestSupport::TempDir dir;
  try {
    // The parent folders do not exist, so the constructor itself has to throw.
    Engine::Audio::WavWriter writer(dir / "no" / "such" / "folder.wav", 48000, 2);
    ADD_FAILURE() << "created";
  } catch (const WavError& e) {
    EXPECT_THAT(e.what(), HasSubstr("folder.wav"));
    EXPECT_THAT(e.what(), HasSubstr("cannot be created"));
  }
}

}  // namespace
