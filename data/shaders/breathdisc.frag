#version 120
// The chapter picture's opaque disc while the glint's band lies off it: lightdisc.frag without
// the band, whose weight there adds under a thousandth of a colour level.
//   t2: as in light.frag.
uniform sampler2D painted;
uniform float t2;
varying vec2 shadeUV;

void main() {
    vec4 held = texture2D(painted, shadeUV);
    gl_FragColor = vec4(min(held.rgb * t2, vec3(1.0)) * held.a, 1.0);
}
