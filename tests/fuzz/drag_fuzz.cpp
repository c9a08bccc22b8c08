// libFuzzer entry: arbitrary event sequences into the drag arithmetic.
#include "fuzz/drag_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playDragEvents(data, size);
    return 0;
}
