#version 120
// The chapter picture of a level-select screen: one square quad, texture coordinates 0 to 1.
uniform float windowWidth;
uniform float windowHeight;
varying vec2 uv;
varying vec2 shadeUV;  // where the vertex lies on a picture of the window's size, t = 0 at the top

void main() {
    uv = gl_MultiTexCoord0.xy;
    shadeUV = gl_Vertex.xy / vec2(windowWidth, windowHeight);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
