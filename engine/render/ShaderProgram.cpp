/*
 * Compiles a vertex and a fragment source behind one dialect header, links them and feeds the
 * program's uniforms. Build drops the old program first and stores the new id only after a
 * successful link, so the id is either 0 or a linked program. The setters share a name-to-location
 * cache that is emptied on each Build. A GL context must be current for building, for setting
 * uniforms and for destroying a built program.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GL.h"

namespace engine {

namespace {

// Returns a shader the caller must delete, or 0 with the stage name and the driver's log in
// `error`; a failed shader is already deleted here.
unsigned Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

std::string ShaderProgram::Header(Dialect dialect) {
    if (dialect == Dialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, Dialect dialect) {
    _name = name;
    _error.clear();
    // Locations belong to one linked program; kept past a rebuild, they could send values to the
    // wrong uniforms.
    _locations.clear();
    if (_program) glDeleteProgram(_program);
    _program = 0;
    std::string header = Header(dialect);
    GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexSource), _error);
    if (!vs) {
        _error = _name + ": " + _error;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentSource), _error);
    if (!fs) {
        glDeleteShader(vs);
        _error = _name + ": " + _error;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion and go away with the program, so neither the
    // success nor the failure path has to clean them up again.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        _error = _name + ": link: " + log;
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int loc = glGetUniformLocation(_program, name);
    // A result of -1 is stored too, so a uniform the shader dropped costs one driver query, not
    // one per Set.
    _locations.emplace(name, loc);
    return loc;
}

// glUniform calls write to the program currently in use, so Use() must come before any Set.
void ShaderProgram::Set(const char* name, int v) {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void ShaderProgram::Set(const char* name, float v) {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void ShaderProgram::Set(const char* name, const glm::vec2& v) {
    if (int l = Location(name); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
    if (int l = Location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::vec4& v) {
    if (int l = Location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
// No transpose (GL_FALSE): glm stores matrices column by column, as GL expects.
void ShaderProgram::Set(const char* name, const glm::mat4& v) {
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
