#version 120
// The veil coming in over the picture under it, in one pass with blending off: what the panel
// drawn over that picture at the veil's alpha gives, colour and alpha, with the usual
// source-alpha blend.
uniform sampler2D under;  // unit 0: the window as it stands under the veil
uniform sampler2D panel;  // the panel at the window's size, opaque
uniform float veil;       // 0..1: the veil's alpha

void main() {
    vec2 uv = gl_TexCoord[0].st;
    vec4 below = texture2D(under, uv);
    vec3 colour = mix(below.rgb, texture2D(panel, uv).rgb, veil);
    gl_FragColor = vec4(colour, veil * veil + (1.0 - veil) * below.a);
}
