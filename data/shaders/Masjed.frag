#version 120
// The facade rising out of the ground: t3 (0 to 1) carries a soft front from the ground line
// (v = 1, the picture's bottom row) up past the minaret tips. The facade takes its alpha from
// t3 alone, not from the vertex colour: during the intro the hub's scene alpha is still 0
// while the facade fades in and the traced outline fades out over it.
uniform sampler2D tex0;
uniform float t3;
varying vec2 uv;

void main() {
    vec4 stone = texture2D(tex0, uv);
    float reveal = clamp(t3, 0.0, 1.0);
    // Height above the ground, 0 at the bottom row and 1 at the top.
    float height = 1.0 - uv.y;
    float front = reveal * 1.25 - 0.1;
    float shown = 1.0 - smoothstep(front - 0.15, front, height);
    // A pale turquoise glow rides the front while it climbs.
    float edge = exp(-pow((height - front) / 0.05, 2.0)) * step(reveal, 0.999) * min(reveal * 20.0, 1.0);
    vec3 rgb = stone.rgb * gl_Color.rgb + vec3(0.45, 0.85, 0.9) * edge * 0.5;
    float alpha = stone.a * max(shown * reveal, edge * 0.4 * stone.a);
    gl_FragColor = vec4(min(rgb, vec3(1.0)), alpha);
}
