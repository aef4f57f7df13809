#version 120
// The figure of a level-select screen, drawn after the layer it lies under (see underlayer.frag).
// The figure may come as lines, whose varyings run along them only, so the layer is looked up
// at each fragment's own place on the target: `layerFromFragment` takes gl_FragCoord there.
uniform float windowWidth;
uniform float windowHeight;
varying vec2 uv;
varying vec4 layerFromFragment;  // layer (s, t) = gl_FragCoord.xy * xy + zw; t = 0 at the top

void main() {
    uv = gl_MultiTexCoord0.xy;
    // The window's rows run up the target, mirrored in its projection; a buffer's run down it.
    bool mirrored = gl_ModelViewProjectionMatrix[1][1] < 0.0;
    layerFromFragment = mirrored ? vec4(1.0 / windowWidth, -1.0 / windowHeight, 0.0, 1.0)
                                 : vec4(1.0 / windowWidth, 1.0 / windowHeight, 0.0, 0.0);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
