#version 120
// A level button's diamonds in their own colours with a slow shimmer running across them.
//   t1: time in radians, one cycle in ten seconds.
// No texture is bound: the colour comes from the vertex colour alone, and stays close enough
// to it that the nested diamonds keep apart.
uniform float t1;
varying vec2 uv;

const float depth = 0.12;
const float lift = 0.05;
const float waves = 6.0;

void main() {
    float wave = sin(t1 + waves * (uv.x + uv.y));
    vec3 colour = gl_Color.rgb * (1.0 + depth * wave) + vec3(lift * max(wave, 0.0));
    gl_FragColor = vec4(clamp(colour, 0.0, 1.0), gl_Color.a);
}
