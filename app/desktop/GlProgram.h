#pragma once
// A linked GLSL program; compile and link failures become one log line and an unusable program
// that draws nothing.

#include <string_view>

#include "desktop/GlApi.h"
#include "platform/math/Math.h"

namespace hs {

class Log;

class GlProgram {
public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool build(Log& log, std::string_view name, std::string_view vertexSource,
             std::string_view fragmentSource);
  void destroy();
  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }

  GLint location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
  void set(const char* uniform, const Mat4& value) const;
  void set(const char* uniform, Vec3 value) const;
  void set(const char* uniform, Vec2 value) const;
  void set(const char* uniform, float value) const;
  void set(const char* uniform, int value) const;

private:
  GLuint program_ = 0;
};

}  // namespace hs
