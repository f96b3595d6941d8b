/*
 * Copies the default framebuffer into memory and turns the copy into a PNG file. The read resolves
 * multisampling when there is any, then the writer forces alpha, encodes into a string through a
 * callback and hands the finished bytes to the file layer. It needs a current GL context and has
 * to run before the buffers are swapped, since a swap leaves the back buffer undefined.
 */
#include "engine/window/Screenshot.h"

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/window/Gl.h"

namespace Engine {

namespace {
// The encoder may deliver the PNG in several pieces, so each one is added to the end of the string
// passed as context.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

std::vector<unsigned char> Screenshot::ReadBackBuffer(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  GLint sampleBuffers = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The answer depends on the bound framebuffer, so framebuffer 0 is bound first.
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  GLuint resolved = 0;
  GLuint color = 0;
  if (sampleBuffers > 0) {
    // Resolved into a plain buffer of the same size, and read from there.
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // A resolving blit needs source and destination rectangles of equal size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  } else {
    glReadBuffer(GL_BACK);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Only the multisampled path made these objects; framebuffer 0 is bound again before they are
  // deleted.
  if (resolved != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(1, &color);
    glReadBuffer(GL_BACK);
  }
  return pixels;
}

void Screenshot::WriteBackBuffer(const std::filesystem::path& file, int width, int height) {
  std::vector<unsigned char> pixels = ReadBackBuffer(width, height);
  // Opaque: the alpha of the frame buffer is not part of the picture.
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    pixels[i] = 255;
  }
  std::string png;
  // GL rows start at the bottom.
  stbi_flip_vertically_on_write(1);
  // Encoding happens in memory, so a failure here throws before the target file is touched.
  if (stbi_write_png_to_func(Append, &png, width, height, 4, pixels.data(), width * 4) == 0) {
    throw FileError("could not encode the screenshot for " + file.string());
  }
  Files::WriteAtomic(file, png);
}

}  // namespace Engine
