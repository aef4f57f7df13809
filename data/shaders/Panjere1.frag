#version 120
// A part's windows lit from within: the mask's glass takes the colour (r, g, b) at the strength
// t1 (0 shows nothing), with a slow shimmer running up the panes on the time t2; t3 = 1 warms
// the light towards white for the hovered current part. The colour comes from the uniforms
// alone: the vertex colour the hub draws with is a faint placeholder.
uniform sampler2D tex0;
uniform float r;
uniform float g;
uniform float b;
uniform float t1;
uniform float t2;
uniform float t3;
varying vec2 uv;

void main() {
    float glass = texture2D(tex0, uv).a;
    float strength = clamp(t1, 0.0, 1.0);
    float shimmer = 0.85 + 0.15 * sin(6.2831853 * (t2 + 2.0 * uv.y + 0.7 * uv.x));
    // Brighter towards the middle of the window, as if lit by a lamp behind it.
    float lamp = 1.0 - 0.35 * length(uv - vec2(0.5, 0.55));
    vec3 light = vec3(r, g, b) * lamp * shimmer;
    light = mix(light, vec3(1.0, 0.97, 0.85), 0.55 * clamp(t3, 0.0, 1.0));
    gl_FragColor = vec4(min(light, vec3(1.0)), glass * strength);
}
