#version 120
// The chapter picture's opaque disc lit as light.frag lights the picture, from its colours and
// the vignette's keep painted ahead (`painted`, texel for pixel; see lightpaint.frag): one
// nearest texel a pixel instead of the picture filtered and the vignette's picture.
// While the band lies off the disc, breathdisc.frag lights it instead: SelectScreens.cpp holds
// bandWidth as glintBandWidth to tell when.
//   t1, t2: as in light.frag.
uniform sampler2D painted;
uniform float t1;
uniform float t2;
varying vec2 uv;
varying vec2 shadeUV;

const float bandWidth = 0.22;
const float bandStrength = 0.35;
const vec3 glint = vec3(1.0, 0.96, 0.82);

void main() {
    vec4 held = texture2D(painted, shadeUV);
    float d = (uv.x + uv.y - t1) / bandWidth;
    float band = exp(-d * d);
    vec3 lit = held.rgb * t2 + glint * band * bandStrength;
    gl_FragColor = vec4(min(lit, vec3(1.0)) * held.a, 1.0);
}
