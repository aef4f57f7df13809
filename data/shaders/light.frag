#version 120
// The chapter picture, breathing slowly and crossed now and then by a glint.
//   t1: where the glint's band lies along the picture's diagonal (u + v runs 0 to 2). It rises
//       through the period and jumps back, so the band sweeps once and then stays off the
//       picture until the next period.
//   t2: the picture's brightness, 0.95 to 1.15.
uniform sampler2D tex0;
uniform float t1;
uniform float t2;
varying vec2 uv;

const float bandWidth = 0.22;
const float bandStrength = 0.35;
const vec3 glint = vec3(1.0, 0.96, 0.82);

void main() {
    vec4 picture = texture2D(tex0, uv) * gl_Color;
    float d = (uv.x + uv.y - t1) / bandWidth;
    float band = exp(-d * d);
    // The picture's own alpha is kept, so the ornament pieces show around the medallion.
    vec3 lit = picture.rgb * t2 + glint * band * bandStrength;
    gl_FragColor = vec4(min(lit, vec3(1.0)), picture.a);
}
