#version 120
// The dome's pass at the rings' alpha from its pictures at four alphas, each weighted by the
// interpolating polynomial that is 1 at its own alpha and 0 at the others'. Clamped, since the
// stages' rounding may carry the sum just past either end.
uniform sampler2D stage0;  // unit 0
uniform sampler2D stage1;
uniform sampler2D stage2;
uniform sampler2D stage3;
uniform float weight0, weight1, weight2, weight3;

void main() {
    vec2 uv = gl_TexCoord[0].st;
    vec4 sum = weight0 * texture2D(stage0, uv) + weight1 * texture2D(stage1, uv) + weight2 * texture2D(stage2, uv) +
               weight3 * texture2D(stage3, uv);
    gl_FragColor = clamp(sum, 0.0, 1.0);
}
