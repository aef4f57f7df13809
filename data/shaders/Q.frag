#version 120
// A solved level's pattern comes into colour. A ragged front spreads out from the centre;
// behind it the regions first show as a pale stencil and then flood with their own colours,
// while the lines of the curve flare where the front crosses them. Once the reveal is complete
// the pattern shows exactly as built, and a glint runs along its lines every three seconds.
//
// The opacity comes from timeValX and the two pictures only, never from the vertex colour:
// some chapters draw the image with an alpha of 0.
uniform sampler2D tex0;       // the pattern image (unit 0)
uniform sampler2D imageMask;  // the curve as a thick line (unit 2); only its alpha counts
uniform float timeValX;       // 0 when the reveal starts, 255 once it is complete
uniform float timeValY;       // falls by 0.18 a second: drifts the grain of the front
uniform float t2;             // -1 rising to 2 every 3 s: where the glint is
uniform float t3;             // half the reveal clock since the build: the lines cool down

const vec3 flareColour = vec3(1.0, 0.93, 0.7);

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float grainNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x),
               u.y);
}

void main() {
    vec2 uv = gl_TexCoord[0].st;
    vec4 image = texture2D(tex0, uv);
    float line = texture2D(imageMask, uv).a;
    float p = clamp(timeValX / 255.0, 0.0, 1.0);

    // How far out a texel lies, roughened into petals and a drifting grain: 0 at the centre,
    // about 0.9 where the curve reaches farthest, never above 1.6 (the corners).
    vec2 c = uv - vec2(0.5);
    float d = length(c) * 2.0;
    // Once the reveal is complete every texel is shown and coloured wherever it lies, so the
    // front's shape is worked out only while it runs.
    float edge = 0.0;
    if (p < 1.0) {
        float petals = d > 1e-4 ? 0.5 + 0.5 * cos(6.0 * atan(c.y, c.x)) : 1.0;
        edge = d + 0.08 * petals + 0.1 * grainNoise(uv * 7.0 + vec2(0.0, timeValY));
    }

    // The front runs from inside the centre at p = 0 to past the corners, with the colour half
    // a unit behind it, so that at p = 1 every texel is shown and coloured.
    float front = 2.7 * p - 0.25;
    float shown = clamp((front - edge) / 0.12, 0.0, 1.0);
    float coloured = clamp((front - 0.5 - edge) / 0.12, 0.0, 1.0);

    float grey = dot(image.rgb, vec3(0.299, 0.587, 0.114));
    vec3 stencil = mix(vec3(grey), vec3(1.0), 0.65);
    vec3 body = mix(stencil, image.rgb, coloured);
    float bodyAlpha = image.a * shown;

    // Light on the lines: the flare riding between the front and the colour, the glow the
    // lines keep for a moment after the build, and the glint sweeping across (u + v) / 2.
    // All of it is 0 before the reveal starts and, over the coloured regions, covered by them.
    float started = min(1.0, p * 20.0);
    float flare = exp(-pow((front - 0.25 - edge) / 0.12, 2.0)) * (1.0 - coloured);
    float afterglow = 0.55 * exp(-3.0 * t3) * p;
    float glint = 0.5 * p * (1.0 - smoothstep(0.0, 0.1, abs(0.5 * (uv.x + uv.y) - t2)));
    float lightAlpha = clamp(line * started * (flare + afterglow + glint), 0.0, 1.0);

    // The body over the light, as straight alpha.
    float alpha = bodyAlpha + lightAlpha * (1.0 - bodyAlpha);
    vec3 colour = (body * bodyAlpha + flareColour * lightAlpha * (1.0 - bodyAlpha)) / max(alpha, 1e-4);
    gl_FragColor = vec4(colour, alpha);
}
