// Every export with arbitrary arguments: never crashes, names stay short and terminated, tiles
// stay inside the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Tarnholm.h"

namespace {

// Reads up to sizeof(T) bytes and advances; short input fills only the leading bytes and leaves
// the rest zero, so an empty input yields zeros and size never underflows.
template <class T>
T Take(const uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const intptr_t a = Take<intptr_t>(data, size);
    const intptr_t b = Take<intptr_t>(data, size);
    const intptr_t c = Take<intptr_t>(data, size);
    const float coordinate = Take<float>(data, size);

    const char* name = TasteZuText(a);
    // 19 is the length of the longest name the table produces.
    if (name == nullptr || std::strlen(name) == 0 || std::strlen(name) > 19) {
        std::abort();
    }
    const intptr_t tile = TerrainTile(coordinate, b, c);
    // With at least one tile the index must lie in [0, b); with none it must be 0.
    if (tile < 0 || (b >= 1 && tile >= b) || (b < 1 && tile != 0)) {
        std::abort();
    }
    const double offset = GetUrPosition(a, static_cast<int8_t>(b));
    // Written as a negated range so that a NaN offset also aborts.
    if (!(offset > -10.0 && offset < 10.0)) {
        std::abort();
    }
    if (ObjektLebenMax(a) < 0 || ReturnMeshID(a, b, c) < 0 || BaumLebenMax(a) < 0 || BaumLebenZeitMax(a) < 0) {
        std::abort();
    }
    return 0;
}
