#version 120
// The figure of a level-select screen, drawn after the layer it lies under (see underlayer.frag).
uniform float windowWidth;
uniform float windowHeight;
varying vec2 uv;
varying vec2 layerUV;  // where the vertex lies on a picture of the window's size, t = 0 at the top

void main() {
    uv = gl_MultiTexCoord0.xy;
    layerUV = gl_Vertex.xy / vec2(windowWidth, windowHeight);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
