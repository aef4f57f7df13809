#version 120
// Chapter 3's area fill. The buffer's alpha counts how often the curves swept a pixel: after n
// layers of alpha 50/255 it is 1 - (1 - 50/255)^n, so n can be read back. While the fill builds
// (timeValX 0) it shows as a faint wash; as timeValX reaches 1 every count gets a colour of its
// own, like regions flooded with paint, with a slow sheen running over them (timeValY falls
// steadily with time). Where nothing was painted nothing shows.
uniform sampler2D fillLayers;
uniform float timeValX;
uniform float timeValY;
varying vec2 fillCoord;

const float layerAlpha = 50.0 / 255.0;

vec3 paint(float layers) {
    if (layers < 1.5) return vec3(0.08, 0.56, 0.66);   // swept once: turquoise
    if (layers < 2.5) return vec3(0.10, 0.27, 0.62);   // twice: lapis
    if (layers < 3.5) return vec3(0.93, 0.72, 0.22);   // three times: gold
    if (layers < 4.5) return vec3(0.78, 0.26, 0.22);   // four: terracotta
    return vec3(0.96, 0.94, 0.84);                     // more: ivory
}

void main() {
    float a = clamp(texture2D(fillLayers, fillCoord).a, 0.0, 0.9999);
    float layers = log(1.0 - a) / log(1.0 - layerAlpha);
    float coverage = clamp(a / layerAlpha, 0.0, 1.0);

    vec4 wash = vec4(0.25, 0.68, 0.45, coverage * (0.22 + 0.06 * min(layers, 4.0)));

    float sheen = 0.92 + 0.08 * sin(dot(fillCoord, vec2(7.0, 4.0)) * 6.2832 + timeValY * 4.0);
    vec4 flooded = vec4(paint(layers) * sheen, 0.92 * coverage);

    gl_FragColor = mix(wash, flooded, clamp(timeValX, 0.0, 1.0)) * vec4(1.0, 1.0, 1.0, gl_Color.a);
}
