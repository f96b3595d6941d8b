// A linked GL shader program and the GL objects the scene renderer streams vertices through.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace Engine {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Uniform(const char* name) const;
  unsigned Id() const { return _program; }

 private:
  unsigned _program = 0;
};

// A vertex array with one buffer of interleaved floats, refilled each draw.
class GlStream {
 public:
  // `layout` lists the float count of each attribute, in attribute order.
  explicit GlStream(std::initializer_list<int> layout);
  ~GlStream();
  GlStream(const GlStream&) = delete;
  GlStream& operator=(const GlStream&) = delete;

  // Uploads `floatCount` floats and draws them as `mode` (GL_TRIANGLES, ...).
  void Draw(unsigned mode, const float* data, std::size_t floatCount) const;

 private:
  unsigned _vao = 0;
  unsigned _vbo = 0;
  int _stride = 0;
};

}  // namespace Engine
