#version 120
// The pattern image's quad as the kit draws it: texture coordinates 0..1 across it address the
// image and the mask alike.
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
