#pragma once
#include <string_view>

namespace shaderstandins {

// CPU stand-ins for the game's shaders the pipeline features draw with, registered with the blit
// executor so tests and benchmarks can check the features on real pixels. They do what the
// shaders' names and properties promise, plainly:
//   "ZB/Mobile RapidBlur": 0 box down-sample, 1 and 2 a [1 2 1] / 4 blur across and up with taps
//     "_DownSampleValue" texels apart, 3 mix with "_SourceTexture" by "_BlurMaskTex" red, 4
//     multiply by "_MaskTex" (white when unset);
//   an overlay shader: the frame under "_OverlayTex" by the overlay's alpha;
//   "Hidden/CopyDepth": depth (red of the source) into alpha;
//   the "ToonDepthNormalRender" draw: normal in rgb, depth in alpha;
//   "Hidden/Outline Post Process": "_Color" where the depth or normal of "_CameraNormalsTexture"
//     steps between the Roberts-cross neighbours "_Scale" apart by more than the thresholds.
void RegisterBlur();
void RegisterOverlay(std::string_view shaderName);
void RegisterEdgeDetection();
void RegisterAll(std::string_view overlayShaderName);

}  // namespace shaderstandins
