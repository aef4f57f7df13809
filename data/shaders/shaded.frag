#version 120
// `shade` holds, per pixel of the window, what the vignette keeps of a colour: drawn through it,
// the colour lands as it would have under the vignette laid over it afterwards.
uniform sampler2D shade;
varying vec2 shadeUV;

void main() {
    gl_FragColor = vec4(gl_Color.rgb * texture2D(shade, shadeUV).rgb, gl_Color.a);
}
