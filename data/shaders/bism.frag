#version 120
// The title line written in from right to left, as the script runs, with a warm glow riding
// the front; t1 carries the front across (0: nothing, 1: the whole line), t3 a last shimmer
// that dies away as the doors open.
uniform sampler2D tex0;
uniform float t1;
uniform float t3;
varying vec2 uv;

void main() {
    vec4 ink = texture2D(tex0, uv);
    // Signed distance behind the front: negative where the line is already written.
    float front = 1.2 * t1 - 0.1;
    float behind = (1.0 - uv.x) - front;
    float shown = 1.0 - smoothstep(-0.1, 0.0, behind);
    float edgeGlow = exp(-pow(behind / 0.04, 2.0)) * step(t1, 0.999);
    float shimmer = t3 * 0.25 * (0.5 + 0.5 * sin(40.0 * uv.x + 12.0 * uv.y + 20.0 * t3));
    vec3 warm = vec3(1.0, 0.85, 0.55);
    vec3 rgb = ink.rgb * gl_Color.rgb + warm * (edgeGlow * 0.8 + shimmer);
    float alpha = ink.a * gl_Color.a * max(shown, edgeGlow * 0.6);
    gl_FragColor = vec4(min(rgb, vec3(1.0)), alpha);
}
