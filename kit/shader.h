#pragma once
// GLSL programs loaded from the data folder.
#include <string>
#include <unordered_map>
#include <vector>
#include "gl.h"

class ofTexture;
class ofImage;
class ofFbo;

class ofShader {
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;
    ofShader& operator=(const ofShader&) = delete;
    ofShader(ofShader&& o) noexcept;
    ofShader& operator=(ofShader&& o) noexcept;

    bool load(const std::string& vertPath, const std::string& fragPath, const std::string& geomPath = "");
    void begin();
    void end();
    void setUniform1f(const std::string& name, float v);
    void setUniformTexture(const std::string& name, ofTexture& tex, int unit);
    void setUniformTexture(const std::string& name, ofImage& img, int unit);
    void setUniformTexture(const std::string& name, ofFbo& fbo, int unit);
    bool isLoaded() const { return program != 0; }
    void unload();

private:
    bool readyForUniform(const std::string& name);
    GLint location(const std::string& name);

    GLuint program = 0;
    bool active = false;
    bool warnedOutsideBegin = false;
    bool warnedNotLoaded = false;                      // begin() on a shader that did not load says so once
    std::string files;                                 // the last load's files, as begin() names them
    std::vector<std::pair<int, GLenum>> boundUnits;    // units bound since begin(), unbound by end()
    std::unordered_map<std::string, GLint> locations;  // per program; -1 kept for missing names
};
