#version 120
// Paints, texel for pixel, what lightdisc.frag lights: the chapter picture's colour as its
// square shows it at each pixel of its opaque disc, and in alpha what the vignette laid over the
// screen later keeps of it there (1 when it is not laid in the screen's pictures).
uniform sampler2D tex0;
uniform sampler2D shade;
uniform float shaded;
varying vec2 uv;
varying vec2 shadeUV;

void main() {
    vec3 picture = texture2D(tex0, uv).rgb * gl_Color.rgb;
    gl_FragColor = vec4(picture, mix(1.0, texture2D(shade, shadeUV).r, shaded));
}
