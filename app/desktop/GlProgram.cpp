/*
 * Turns a vertex and a fragment source into one linked program and sets its uniforms by name.
 * build() passes each source through compile(), which first adapts it with forFlavour(), and
 * stores the program only once linking succeeded. The flavour is shared by the whole process and
 * read while compiling, so it has to be set before the programs are built; a later change leaves
 * linked ones as they are. The set() overloads write to whichever program is in use, so use()
 * comes first.
 */
#include "desktop/GlProgram.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"

namespace hs {

namespace {

GlFlavour currentFlavour = GlFlavour::Core33;

// The shaders are written for GLSL 3.30 core; GLSL ES 3.00 is the same language for what they use,
// once it has its version line and default precisions (samplers for shadows have none).
std::string forFlavour(std::string_view source) {
  std::string text(source);
  constexpr std::string_view core = "#version 330 core";
  // Only a source that starts with these exact 17 characters is translated; a leading blank line
  // or comment leaves it as it was. The line break after them is kept and ends the last precision
  // line.
  if (currentFlavour == GlFlavour::Es30 && text.compare(0, core.size(), core) == 0)
    text.replace(0, core.size(),
                 "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                 "precision highp sampler2D;\nprecision highp sampler2DShadow;");
  return text;
}

GLuint compile(Log& log, std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const std::string translated = forFlavour(source);
  const GLchar* text = translated.data();
  const GLint length = static_cast<GLint>(translated.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log gets one byte less than the zeroed buffer, so the text always ends in a null; a
    // longer log is cut.
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
    log.error(std::string("Renderer: shader ") + std::string(name) +
              (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
              " did not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlFlavour glFlavour() { return currentFlavour; }
void setGlFlavour(GlFlavour flavour) { currentFlavour = flavour; }

GlProgram::~GlProgram() { destroy(); }

bool GlProgram::build(Log& log, std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource) {
  // The old program goes first, so a failed rebuild leaves valid() false instead of drawing with
  // the previous shaders.
  destroy();
  const GLuint vs = compile(log, name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(log, name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both reach the log in one go.
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program still holds its attached shaders: GL only marks them here and frees them along
  // with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
    log.error(std::string("Renderer: shader ") + std::string(name) + " did not link: " + info);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

void GlProgram::destroy() {
  if (program_ != 0) glDeleteProgram(program_);
  program_ = 0;
}

void GlProgram::set(const char* uniform, const Mat4& value) const {
  // glm stores matrices by column, as GL expects, so nothing is transposed. A name the program
  // lacks gives location -1, which GL silently ignores.
  glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* uniform, Vec3 value) const {
  glUniform3f(location(uniform), value.x, value.y, value.z);
}
void GlProgram::set(const char* uniform, Vec2 value) const {
  glUniform2f(location(uniform), value.x, value.y);
}
void GlProgram::set(const char* uniform, float value) const {
  glUniform1f(location(uniform), value);
}
void GlProgram::set(const char* uniform, int value) const {
  glUniform1i(location(uniform), value);
}

}  // namespace hs
