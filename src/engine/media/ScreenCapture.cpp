/*
 * Renders a draw list in a rasterizer that lives only for the call, then hands its size and pixels
 * to WritePng.
 */
#include "engine/media/ScreenCapture.h"

#include "engine/media/PngWriter.h"
#include "engine/media/SoftwareRasterizer.h"

namespace engine {

bool CapturePng(const DrawList& list, const TextureStore& textures, const std::string& path) {
    if (list.width <= 0 || list.height <= 0) return false;
    SoftwareRasterizer raster;
    raster.Render(list, textures);
    return WritePng(path, raster.Width(), raster.Height(), raster.Pixels().data());
}

}  // namespace engine
