#version 120
// `layer` holds, premultiplied and texel for pixel, what lies over the figure: the window already
// shows it over the background. Blended as usual, a colour c of alpha a then has to land as
// layer + (1 - layer alpha) c, which is what c gave drawn first with the layer laid over it.
//   textured: 1 for the segment drawn with a picture bound (tex0), 0 for plain colour.
uniform sampler2D tex0;
uniform sampler2D layer;
uniform float textured;
varying vec2 uv;
varying vec4 layerFromFragment;

void main() {
    vec4 colour = gl_Color * mix(vec4(1.0), texture2D(tex0, uv), textured);
    vec4 over = texture2D(layer, gl_FragCoord.xy * layerFromFragment.xy + layerFromFragment.zw);
    gl_FragColor = vec4(over.rgb + (1.0 - over.a) * colour.rgb, colour.a);
}
