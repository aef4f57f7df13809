#version 120
// The chapter picture, breathing slowly and crossed now and then by a glint.
//   t1: where the glint's band lies along the picture's diagonal (u + v runs 0 to 2). It rises
//       through the period and jumps back, so the band sweeps once and then stays off the
//       picture until the next period.
//   t2: the picture's brightness, 0.95 to 1.15.
//   shaded: 1 when the vignette laid over the screen later is left out, and its darkening
//       (`shade`, a picture of the window's size) is taken here instead; 0 otherwise.
uniform sampler2D tex0;
uniform sampler2D shade;
uniform float t1;
uniform float t2;
uniform float shaded;
varying vec2 uv;
varying vec2 shadeUV;

const float bandWidth = 0.22;
const float bandStrength = 0.35;
const vec3 glint = vec3(1.0, 0.96, 0.82);

void main() {
    vec4 picture = texture2D(tex0, uv) * gl_Color;
    float d = (uv.x + uv.y - t1) / bandWidth;
    float band = exp(-d * d);
    // The picture's own alpha is kept, so the ornament pieces show around the medallion.
    vec3 lit = picture.rgb * t2 + glint * band * bandStrength;
    vec3 kept = mix(vec3(1.0), texture2D(shade, shadeUV).rgb, shaded);
    gl_FragColor = vec4(min(lit, vec3(1.0)) * kept, picture.a);
}
