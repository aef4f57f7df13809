/*
 * Checks ofShader by drawing rectangles into a 16 x 16 buffer and reading pixels back, by querying
 * GL state, and by capturing what is logged to stderr. The fixture writes the GLSL sources to disk
 * before each test, so load() goes through real files. Each test ends by asking for the GL error,
 * so a call that draws the right picture but raises an error still fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "render/kit_gfx_support.h"

using namespace kitgfx;

namespace {

// Reads the built-in matrices and attributes, so shaded drawing lands where fixed-function drawing
// would, and hands the ofSetColor colour on as gl_Color.
const char* passVertexSource = R"(#version 120
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";

// One uniform per channel, so a value that is lost shows in its own channel. GLSL starts uniforms
// at 0, so a red or blue of 255 proves that the value arrived.
const char* uniformFragmentSource = R"(#version 120
uniform float r;
uniform float g;
uniform float b;
void main() { gl_FragColor = vec4(r, g, b, 1.0); }
)";

// Shows the mask's centre texel, whatever is drawn.
const char* maskFragmentSource = R"(#version 120
uniform sampler2D mask;
void main() { gl_FragColor = texture2D(mask, vec2(0.5, 0.5)); }
)";

// The image on unit 0 (never set by name) tinted by the vertex colour.
const char* tintFragmentSource = R"(#version 120
uniform sampler2D tex;
void main() { gl_FragColor = texture2D(tex, gl_TexCoord[0].st) * gl_Color; }
)";

// The name is undeclared, so this stage fails to compile while the vertex stage paired with it is
// valid.
const char* brokenFragmentSource = R"(#version 120
void main() { gl_FragColor = vec4(1.0) * undefinedThing; }
)";

// Compiles, but a program needs a main.
const char* noMainFragmentSource = R"(#version 120
vec4 helper() { return vec4(1.0); }
)";

void writeText(const std::string& name, const char* text) {
    // From the second call on the folder exists and mkdir fails with EEXIST, so its result is
    // ignored.
    mkdir(dataFile("shaders").c_str(), 0777);
    std::ofstream out(dataFile(name), std::ios::binary);
    // The stream closes on return, so the whole text is on disk before a load reads it.
    out << text;
}

class KitShader : public ::testing::Test {
protected:
    void SetUp() override {
        startKit();
        writeText("shaders/pass.vert", passVertexSource);
        writeText("shaders/uniform.frag", uniformFragmentSource);
        writeText("shaders/mask.frag", maskFragmentSource);
        writeText("shaders/tint.frag", tintFragmentSource);
        writeText("shaders/broken.frag", brokenFragmentSource);
        writeText("shaders/nomain.frag", noMainFragmentSource);
        // Discards errors left by the start, so that the check closing each test counts only what
        // came after this line.
        takeGlError();
        fbo.allocate(16, 16);
    }
    // Runs even when an ASSERT leaves a test early, so the tests that turn ARB textures off cannot
    // pass that on to the next one.
    void TearDown() override { ofEnableArbTex(); }

    // Reads the whole buffer back at each call; the tests call it after fbo.end(), at points well
    // inside a drawn half rather than on its edge.
    ofColor pixelAt(int x, int y) {
        ofPixels p;
        fbo.readToPixels(p);
        return p.getColor(x, y);
    }

    ofFbo fbo;
};

// 0 means that no program is in use and drawing is fixed function.
GLint currentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// The left half is drawn with the uniforms just set, the right half after a second begin() that
// sets none. GL keeps uniform values in the program object, so both halves must come out as (1, 0,
// 1), which is 255, 0, 255.
TEST_F(KitShader, UniformsReachTheProgramAndPersistAcrossPasses) {
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/uniform.frag"));
    ASSERT_TRUE(shader.isLoaded());
    fbo.begin();
    shader.begin();
    shader.setUniform1f("r", 1.0f);
    shader.setUniform1f("g", 0.0f);
    shader.setUniform1f("b", 1.0f);
    fillRect(0, 0, 8, 16);
    shader.end();
    EXPECT_EQ(currentProgram(), 0);
    shader.begin();  // no uniforms set this time
    fillRect(8, 0, 8, 16);
    shader.end();
    fbo.end();
    EXPECT_EQ(pixelAt(2, 8), ofColor(255, 0, 255, 255)) << describe(pixelAt(2, 8));
    EXPECT_EQ(pixelAt(12, 8), ofColor(255, 0, 255, 255)) << describe(pixelAt(12, 8));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

struct FailureCase {
    const char* name;
    const char* vert;
    const char* frag;
    const char* geom;
    // The whole first line of the log without its newline; empty where only the common prefix is
    // required.
    std::string firstLine;
    bool driverLog;  // followed by the driver's own lines
};

TEST_F(KitShader, FailedLoadsLogTheirCauseAndLeaveTheShaderUnloaded) {
    const std::string prefix = "[error] ofShader: load(): ";
    const FailureCase cases[] = {
        {"missing vertex file", "shaders/none.vert", "shaders/uniform.frag", "",
         prefix + "couldn't read \"shaders/none.vert\": No such file or directory", false},
        {"missing fragment file", "shaders/pass.vert", "shaders/none.frag", "",
         prefix + "couldn't read \"shaders/none.frag\": No such file or directory", false},
        {"compile error", "shaders/pass.vert", "shaders/broken.frag", "",
         prefix + "\"shaders/broken.frag\" failed to compile", true},
        {"link error", "shaders/pass.vert", "shaders/nomain.frag", "",
         prefix + "\"shaders/pass.vert\" + \"shaders/nomain.frag\" failed to link", true},
        {"geometry stage", "shaders/pass.vert", "shaders/uniform.frag", "shaders/any.geom", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ofShader shader;
        // A good load comes first, so the unloaded state below must result from the failure and
        // not from a shader that never held a program.
        ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/uniform.frag"));
        // Capturing starts after the good load, so the log holds the failing load's lines alone.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(shader.load(c.vert, c.frag, c.geom));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(shader.isLoaded()) << "the old program went with the new load";
        if (c.firstLine.empty()) {
            EXPECT_NE(log.find("[error] ofShader: load(): "), std::string::npos) << log;
        } else {
            // The extra character compared is the newline: a line that starts with the expected
            // text but runs on fails.
            EXPECT_EQ(log.compare(0, c.firstLine.size() + 1, c.firstLine + "\n"), 0) << log;
            EXPECT_EQ(countLines(log, c.firstLine), 1) << log;
        }
        // Every line, driver lines included, is a kit error record.
        int lines = 0;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line); ++lines)
            EXPECT_EQ(line.rfind("[error] ofShader: ", 0), 0u) << line;
        // The driver's wording varies, so only the count is checked: the cause and at least one
        // line more.
        if (c.driverLog) {
            EXPECT_GE(lines, 2) << log;
        }
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// A screen begins its shader every frame: one that did not load says so once, naming its files,
// where it repeated the line every frame. A new load that fails says it once again.
TEST_F(KitShader, BeginOnAnUnloadedShaderLogsOnceAndDrawsUnshaded) {
    const std::string once = "[error] ofShader: begin(): couldn't begin, shader not loaded";
    ofShader missing;
    testing::internal::CaptureStderr();
    // No load was ever tried, so the message has no file names to give. The log is compared whole,
    // so a second message from the later begin() would fail.
    missing.begin();
    missing.end();
    missing.begin();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), once + "; drawn without it from now on\n");
    missing.end();

    const std::string named = once + " (\"shaders/none.vert\" + \"shaders/none.frag\"); drawn without it from now on";
    // The second round proves that a failed load arms the message again: each round calls begin()
    // four times and must log it once.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        testing::internal::CaptureStderr();
        missing.load("shaders/none.vert", "shaders/none.frag");
        for (int frame = 0; frame < 3; ++frame) {
            missing.begin();
            missing.setUniform1f("r", 1.0f);
            missing.end();
        }
        // Left open on purpose: the rectangle below is drawn between this begin() and the end()
        // after it, and must keep its plain colour.
        missing.begin();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(log, named), 1) << log;
        EXPECT_EQ(
            countLines(log, "[error] ofShader: load(): couldn't read \"shaders/none.vert\": No such file or directory"),
            1)
            << log;
        EXPECT_EQ(currentProgram(), 0);
    }
    fbo.begin();
    ofSetColor(10, 20, 30);
    fillRect(0, 0, 16, 16);
    fbo.end();
    missing.end();
    EXPECT_EQ(pixelAt(8, 8), ofColor(10, 20, 30, 255));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitShader, TextureOnUnitTwoIsUsedThenLeavesNoTrace) {
    // Must come before the mask is allocated: sampler2D and the 0 to 1 coordinates need a
    // GL_TEXTURE_2D, not a rectangle texture.
    ofDisableArbTex();
    ofFbo mask;
    mask.allocate(4, 4);
    mask.begin();
    ofSetColor(0, 0, 255);
    fillRect(0, 0, 4, 4);
    mask.end();
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/mask.frag"));

    fbo.begin();
    shader.begin();
    shader.setUniformTexture("mask", mask, 2);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0) << "unit 0 is active again right after the call";
    // Neither name is in the program. Both calls must pass without a GL error, and unit 3 must be
    // as empty afterwards as unit 2.
    shader.setUniform1f("notInTheProgram", 1.0f);
    shader.setUniformTexture("notInTheProgram", mask, 3);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    fillRect(0, 0, 8, 16);
    shader.end();

    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    for (int unit : {2, 3}) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        // Starts at -1 so that a query which writes nothing cannot pass for an unbound unit.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0) << "unit " << unit;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "unit " << unit;
    }
    // The loop leaves unit 3 active; the fixed-function drawing below expects unit 0.
    glActiveTexture(GL_TEXTURE0);
    ofSetColor(200, 100, 50);
    fillRect(8, 0, 8, 16);  // fixed function, untextured
    fbo.end();

    EXPECT_EQ(pixelAt(2, 8), ofColor(0, 0, 255, 255)) << "the mask reached the shader: " << describe(pixelAt(2, 8));
    EXPECT_EQ(pixelAt(12, 8), ofColor(200, 100, 50, 255)) << describe(pixelAt(12, 8));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitShader, ImageDrawFeedsUnitZeroAndTheVertexColour) {
    ofDisableArbTex();
    ofPixels p;
    // All four texels are alike, so filtering cannot change the colour that is sampled.
    p.allocate(2, 2, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) p.setColor(x, y, ofColor(255, 128, 0, 255));
    ofImage img;
    img.setFromPixels(p);
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/tint.frag"));
    // Without blending the buffer takes the fragment colour as it is; it is turned on again after
    // the pass.
    glDisable(GL_BLEND);
    fbo.begin();
    shader.begin();
    ofSetColor(255, 255, 255, 255);
    img.draw(0, 0, 8, 16);
    // The colour changes inside one begin(): 255, 128, 0 times 0, 1, 1 gives 0, 128, 0.
    ofSetColor(0, 255, 255, 255);
    img.draw(8, 0, 8, 16);
    shader.end();
    fbo.end();
    ofEnableAlphaBlending();
    EXPECT_EQ(pixelAt(3, 8), ofColor(255, 128, 0, 255)) << describe(pixelAt(3, 8));
    EXPECT_EQ(pixelAt(12, 8), ofColor(0, 128, 0, 255)) << describe(pixelAt(12, 8));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitShader, UniformOutsideBeginIsWarnedOnceAndIgnored) {
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/uniform.frag"));
    shader.begin();
    // 0.25 is exact in binary, so the value read back can be compared with ==.
    shader.setUniform1f("r", 0.25f);
    shader.end();
    testing::internal::CaptureStderr();
    // Two calls with different names share one warning, so it is counted per shader and not per
    // uniform.
    shader.setUniform1f("r", 0.75f);
    shader.setUniform1f("g", 0.75f);
    const std::string log = testing::internal::GetCapturedStderr();
    int warnings = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[warning] ofShader: ", 0) == 0) ++warnings;
    EXPECT_EQ(warnings, 1) << log;

    shader.begin();
    GLfloat r = 0;
    // Asks GL for the stored value, within begin() because the program's number comes from the
    // current program. 0.75 here would mean that the ignored call got through.
    glGetUniformfv(GLuint(currentProgram()), glGetUniformLocation(GLuint(currentProgram()), "r"), &r);
    shader.end();
    EXPECT_EQ(r, 0.25f);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitShader, ReloadFreesTheOldProgram) {
    ofShader shader;
    ASSERT_TRUE(shader.load("shaders/pass.vert", "shaders/uniform.frag"));
    shader.begin();
    const GLuint first = GLuint(currentProgram());
    // The program must be out of use before the reload: GL only marks a current program for
    // deletion, and glIsProgram would stay true.
    shader.end();
    ASSERT_TRUE(glIsProgram(first));
    ASSERT_TRUE(shader.load("shaders/pass.vert", dataFile("shaders/mask.frag")));  // absolute works too
    EXPECT_FALSE(glIsProgram(first));
    // The move hands the program over, leaving the source unloaded, so one object answers for it.
    ofShader moved(std::move(shader));
    EXPECT_FALSE(shader.isLoaded());
    EXPECT_TRUE(moved.isLoaded());
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

}  // namespace
