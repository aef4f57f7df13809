#version 120
// A plain colour or a picture on a level-select screen, darkened as the vignette laid over the screen would
// darken it (see shaded.frag).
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
