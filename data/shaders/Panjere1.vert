#version 120
// The hub's part windows: texture coordinates passed through. The vertex colour is not used.
varying vec2 uv;

void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
