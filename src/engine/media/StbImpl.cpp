// The one place the stb single-header libraries are compiled.

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// The glyph packer sorts with qsort, which leaves equal keys in whatever order the C
// library likes: the font atlas would differ between the desktop and the web. A stable
// sort with qsort's signature gives one order everywhere.
void StableSort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
    auto* bytes = static_cast<unsigned char*>(base);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return compare(bytes + a * size, bytes + b * size) < 0;
    });
    std::vector<unsigned char> sorted(count * size);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(sorted.data() + i * size, bytes + order[i] * size, size);
    if (count) std::memcpy(base, sorted.data(), count * size);
}

}  // namespace

#define STBRP_SORT StableSort
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
