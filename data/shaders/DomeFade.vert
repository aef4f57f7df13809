#version 120
// The dome fade's tiles: texture coordinates 0..1 across the stages' box address every stage.
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
