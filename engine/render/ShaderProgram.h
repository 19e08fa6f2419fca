// ShaderProgram: one linked GL program made from a vertex and a fragment source. Sources are
// written once in the subset of GLSL that both OpenGL 3.3 core ("#version 330 core") and
// OpenGL ES 3.0 ("#version 300 es") accept; the header line is prepended here, so the same
// text builds on desktops and phones.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kShadersForEs = true;  // the web's WebGL 2 context
#else
inline constexpr bool kShadersForEs = false;
#endif

class ShaderProgram {
public:
    enum class Dialect { Desktop330, Es300 };
    // The dialect of the platform's context: OpenGL 3.3 core natively, ES 3.0 on the web.
    static constexpr Dialect kPlatformDialect =
        kShadersForEs ? Dialect::Es300 : Dialect::Desktop330;

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false and keeps the compiler's log in error().
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, Dialect dialect = kPlatformDialect);
    const std::string& error() const { return _error; }
    bool valid() const { return _program != 0; }

    void Use() const;
    // Uniform setters by name (locations are looked up once); unknown names are ignored, so a
    // shader may drop what it does not use.
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat4& v);

    unsigned id() const { return _program; }

    // The first line(s) of every source for the dialect.
    static std::string Header(Dialect dialect);

private:
    int Location(const char* name);

    unsigned _program = 0;
    std::string _name;
    std::string _error;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
