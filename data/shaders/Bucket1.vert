#version 120
// Chapter 3's area fill: the float buffer drawn as one window-sized quad.
varying vec2 fillCoord;

void main() {
    fillCoord = gl_MultiTexCoord0.xy;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
