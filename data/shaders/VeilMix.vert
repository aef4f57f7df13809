#version 120
// The veil's window-sized quad: texture coordinates 0..1 across it address both pictures.
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
