#version 120
// The diamonds of a level button: squares turned 45 degrees, texture coordinates 0 to 1.
varying vec2 uv;

void main() {
    uv = gl_MultiTexCoord0.xy;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
