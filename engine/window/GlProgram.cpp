/*
 * Compiles and links a vertex and a fragment shader into one GL program, and streams interleaved
 * float vertices to whatever program is in use. The two classes meet only in GL state: a program
 * is bound with Use, then a stream draws, and the stream's attribute indices (0, 1, 2 and so on)
 * have to match the shaders' input locations. Both need a current GL context, in their destructors
 * too.
 */
#include "engine/window/GlProgram.h"

#include <stdexcept>
#include <vector>

#include "engine/window/Gl.h"

namespace Engine {

namespace {

unsigned Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {Gl::GlslHeader, source};
  // GLSL wants its #version line first, so the header leads. The null lengths mean that both
  // strings end at their terminator.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One byte beyond the reported length keeps the text terminated even when the driver reports a
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("a shader did not compile: ") + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the first shader is deleted by
    // hand.
    glDeleteShader(vertex);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  glLinkProgram(_program);
  // A shader still attached is only marked here; GL frees it along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetProgramInfoLog(_program, length, nullptr, log.data());
    glDeleteProgram(_program);
    throw std::runtime_error(std::string("a shader program did not link: ") + log.data());
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(_program);
}

void GlProgram::Use() const {
  glUseProgram(_program);
}

int GlProgram::Uniform(const char* name) const {
  return glGetUniformLocation(_program, name);
}

GlStream::GlStream(std::initializer_list<int> layout) {
  // The stride is counted in floats: {3, 4, 2} gives 9, with the attributes at floats 0, 3 and 7.
  for (int n : layout) {
    _stride += n;
  }
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  // glVertexAttribPointer records the buffer bound at that moment, so this comes before the
  // attributes are set.
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  GLuint index = 0;
  std::size_t offset = 0;
  for (int n : layout) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, _stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(n);
    ++index;
  }
  glBindVertexArray(0);
}

GlStream::~GlStream() {
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void GlStream::Draw(unsigned mode, const float* data, std::size_t floatCount) const {
  if (floatCount == 0) {
    return;
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), data, GL_STREAM_DRAW);
  // Floats become vertices here: 54 floats at a stride of 9 draw 6.
  glDrawArrays(mode, 0, static_cast<GLsizei>(floatCount / static_cast<std::size_t>(_stride)));
  glBindVertexArray(0);
}

}  // namespace Engine
