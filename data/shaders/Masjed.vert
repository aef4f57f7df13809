#version 120
// The hub's facade layer: texture coordinates and colour passed through.
varying vec2 uv;

void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
