#version 120
// `shade` holds, per pixel of the window, what the vignette keeps of a colour: drawn through it,
// the colour lands as it would have under the vignette laid over it afterwards.
//   textured: 1 for a picture bound (tex0), 0 for plain colour.
uniform sampler2D tex0;
uniform sampler2D shade;
uniform float textured;
varying vec2 uv;
varying vec2 shadeUV;

void main() {
    vec4 colour = gl_Color * mix(vec4(1.0), texture2D(tex0, uv), textured);
    gl_FragColor = vec4(colour.rgb * texture2D(shade, shadeUV).rgb, colour.a);
}
