/*
 * Builds a GLSL program from a vertex and a fragment file in the data folder and applies it to the
 * drawing made between begin() and end(). load() reads, compiles and links, and stores the program
 * id only once all of that has succeeded, so id 0 means not loaded. Uniforms take effect only
 * while the shader is active. Textures bound for it are recorded by unit and target, and end()
 * uses that record to undo the bindings. Failures are logged rather than thrown.
 */
#include "kit/shader.h"

#include <sstream>
#include <utility>

#include "kit/fbo.h"
#include "kit/files.h"
#include "kit/image.h"
#include "kit/internal.h"
#include "kit/log.h"

namespace {

void logError(const std::string& message) { kit::log(kit::LogLevel::Error, "ofShader", message); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Far beyond any shader's source; a longer file is read only this far.
constexpr size_t sourceReadLimit = size_t(4) << 20;

bool readSource(const std::string& path, std::string& out) {
    const kit::FileRead file = kit::readRegularFile(kit::dataPath(path), out, sourceReadLimit);
    if (file.read) return true;
    kit::detail::noteDataFileFailure(path);
    logError("load(): couldn't read " + quoted(path) + ": " + file.why);
    return false;
}

// The driver's log, one kit log line per line of it.
void logInfoLines(const std::string& info) {
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        logError(line);
    }
}

std::string shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, so a log of 3 characters reports 4. Returning
    // through c_str() cuts the string at that zero; a length of 0 gives an empty string.
    std::string info(std::size_t(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, &info[0]);
    return info.c_str();
}

std::string programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string info(std::size_t(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, &info[0]);
    return info.c_str();
}

GLuint compile(GLenum type, const std::string& path, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // The length is passed explicitly, so GL does not look for a terminating zero in the source.
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    // Starts as failure, so a query that writes nothing is not taken for success. The caller owns
    // the returned shader object; on failure it is deleted here and 0 comes back.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    logError("load(): " + quoted(path) + " failed to compile");
    logInfoLines(shaderInfoLog(shader));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ofShader::~ofShader() { unload(); }

// The member initialisers have already set program to 0, so the unload() inside the assignment has
// nothing to delete.
ofShader::ofShader(ofShader&& o) noexcept { *this = std::move(o); }

ofShader& ofShader::operator=(ofShader&& o) noexcept {
    // Without this check, a self-move would unload the very program it is meant to keep.
    if (this == &o) return *this;
    unload();
    // The source is left with id 0 and inactive, so its destructor neither ends nor deletes what
    // now belongs to this object. A shader moved between begin() and end() must be ended through
    // its new owner.
    program = std::exchange(o.program, 0);
    active = std::exchange(o.active, false);
    warnedOutsideBegin = std::exchange(o.warnedOutsideBegin, false);
    warnedNotLoaded = std::exchange(o.warnedNotLoaded, false);
    files = std::move(o.files);
    o.files.clear();
    boundUnits = std::move(o.boundUnits);
    o.boundUnits.clear();
    locations = std::move(o.locations);
    o.locations.clear();
    return *this;
}

bool ofShader::load(const std::string& vertPath, const std::string& fragPath, const std::string& geomPath) {
    // The previous program goes first, so a failed load leaves the shader unloaded, not on its old
    // program.
    unload();
    if (!geomPath.empty()) {
        logError("load(): geometry shaders are not supported (" + quoted(geomPath) + ")");
        return false;
    }
    std::string vertSource, fragSource;
    // What begin() names if this load fails.
    files = quoted(vertPath) + " + " + quoted(fragPath);
    if (!readSource(vertPath, vertSource) || !readSource(fragPath, fragSource)) return false;
    if (!kit::detail::glAlive()) {
        logError("load(): no OpenGL context");
        return false;
    }
    const GLuint vert = compile(GL_VERTEX_SHADER, vertPath, vertSource);
    // The fragment stage is compiled only if the vertex stage succeeded, so one load() reports the
    // errors of one stage at most.
    const GLuint frag = vert ? compile(GL_FRAGMENT_SHADER, fragPath, fragSource) : 0;
    if (!vert || !frag) {
        if (vert) glDeleteShader(vert);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vert);
    glAttachShader(linked, frag);
    glLinkProgram(linked);
    // The program keeps what it needs; the shader objects can go now.
    glDetachShader(linked, vert);
    glDetachShader(linked, frag);
    glDeleteShader(vert);
    glDeleteShader(frag);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("load(): " + quoted(vertPath) + " + " + quoted(fragPath) + " failed to link");
        logInfoLines(programInfoLog(linked));
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    return true;
}

void ofShader::unload() {
    // end() has to come before the clearing below, as it needs boundUnits to unbind the textures.
    // With no live context the GL calls are skipped and the id is simply forgotten.
    if (active && kit::detail::glAlive()) end();
    if (program != 0 && kit::detail::glAlive()) glDeleteProgram(program);
    program = 0;
    active = false;
    warnedOutsideBegin = false;
    warnedNotLoaded = false;
    files.clear();
    boundUnits.clear();
    locations.clear();
}

void ofShader::begin() {
    if (program == 0) {
        // Said once: a screen begins its shader every frame, and the load said why already.
        if (!warnedNotLoaded)
            logError("begin(): couldn't begin, shader not loaded" + (files.empty() ? "" : " (" + files + ")") +
                     "; drawn without it from now on");
        warnedNotLoaded = true;
        return;
    }
    glUseProgram(program);
    active = true;
}

void ofShader::end() {
    // Makes a call without a successful begin() harmless: whatever program and textures are bound
    // then stay untouched.
    if (!active) return;
    // Nothing of this pass may tint later fixed-function drawing.
    for (const auto& [unit, target] : boundUnits) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(target, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    boundUnits.clear();
    // Goes back to no program at all, not to one that was in use before begin().
    glUseProgram(0);
    active = false;
}

bool ofShader::readyForUniform(const std::string& name) {
    // Silent, because load() and begin() report a missing program themselves.
    if (program == 0) return false;
    if (active) return true;
    if (!warnedOutsideBegin) {
        kit::log(kit::LogLevel::Warning, "ofShader",
                 "uniform " + quoted(name) + " set outside begin() and end(); ignored");
        warnedOutsideBegin = true;
    }
    return false;
}

GLint ofShader::location(const std::string& name) {
    const auto found = locations.find(name);
    if (found != locations.end()) return found->second;
    // A location stays fixed for a linked program, so one query per name is enough; unload()
    // empties the cache, since another program may number its uniforms differently.
    const GLint where = glGetUniformLocation(program, name.c_str());
    locations.emplace(name, where);
    return where;
}

void ofShader::setUniform1f(const std::string& name, float v) {
    if (!readyForUniform(name)) return;
    const GLint where = location(name);
    // -1 means the program has no active uniform of that name, which also happens when the GLSL
    // compiler drops an unused one.
    if (where != -1) glUniform1f(where, v);
}

void ofShader::setUniformTexture(const std::string& name, ofTexture& tex, int unit) {
    if (!readyForUniform(name)) return;
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    // Valid units run from 0 to units - 1: with 32 units, 31 passes and 32 is refused before
    // anything is bound.
    if (unit < 0 || unit >= units) {
        logError("setUniformTexture(): texture unit " + std::to_string(unit) + " does not exist");
        return;
    }
    const GLenum target = tex.getTarget();
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(target, tex.getTextureID());
    glActiveTexture(GL_TEXTURE0);
    // Recorded even if the name turns out to be missing below, since the texture is bound by now
    // and end() must release it.
    boundUnits.emplace_back(unit, target);
    const GLint where = location(name);
    // A sampler takes the plain unit index, not the GL enum: for unit 2 the texture is bound under
    // GL_TEXTURE0 + 2, but the uniform is set to 2.
    if (where != -1) glUniform1i(where, unit);
}

void ofShader::setUniformTexture(const std::string& name, ofImage& img, int unit) {
    setUniformTexture(name, img.getTextureReference(), unit);
}

void ofShader::setUniformTexture(const std::string& name, ofFbo& fbo, int unit) {
    setUniformTexture(name, fbo.getTextureReference(), unit);
}
