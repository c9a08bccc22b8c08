// Window sizes, presses with and without Shift, motions anywhere and releases,
// in whatever order the bytes say.
#include "fuzz/drag_events.h"

#include "app/drag.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A cursor over the caller's bytes, which it does not own: they must outlive it.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool empty() const { return size_ == 0; }

    template <typename T>
    T take() {
        // Zeroed first, so a value cut short by the end of the input is padded with zero bytes,
        // and one taken after the end is 0. An event may thus be incomplete and still play.
        T value{};
        const std::size_t n = size_ < sizeof value ? size_ : sizeof value;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

void check(const ViewerState& state, const char* after) {
    const Quaternion& q = state.orientation;
    const bool finite = std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    // Finiteness is tested apart because a NaN length would compare false with the tolerance and
    // pass.
    if (!finite || std::fabs(length(q) - 1.0) > 1e-5) {
        std::fprintf(stderr, "after %s: orientation (%.9g, %.9g, %.9g, %.9g) of length %.9g\n", after, q.w,
                     q.x, q.y, q.z, length(q));
        std::abort();
    }
    // Negated so that NaN, for which every comparison is false, fails as well as zero and below.
    if (!(state.zoomScale > 0.0f) || !std::isfinite(state.zoomScale)) {
        std::fprintf(stderr, "after %s: zoom scale %.9g\n", after, state.zoomScale);
        std::abort();
    }
}

// A button's byte, taken modulo 5, in the order of GLUT's numbers for them,
// which the saved inputs were found in: left, middle, right, and the
// wheel's two directions.
constexpr std::array<MouseButton, 5> buttons{MouseButton::left, MouseButton::middle, MouseButton::right,
                                             MouseButton::wheel, MouseButton::wheel};

ViewerState buttonEvent(Bytes& bytes, const ViewerState& state, ButtonAction action) {
    const auto button = bytes.take<std::uint8_t>();
    const int x = bytes.take<std::int32_t>();
    const int y = bytes.take<std::int32_t>();
    return applyMouse(state, {buttons[button % buttons.size()], action, x, y, (button & 0x80) != 0});
}

}  // namespace

void playDragEvents(const std::uint8_t* data, std::size_t size) {
    ViewerState state;
    setIdentity(state.orientation);
    Bytes bytes(data, size);
    while (!bytes.empty()) {
        switch (bytes.take<std::uint8_t>() % 4) {
            case 0: {  // the window is resized, to nothing if need be
                state.windowWidth = bytes.take<std::uint16_t>();
                state.windowHeight = bytes.take<std::uint16_t>();
                check(state, "a resize");
                break;
            }
            case 1:  // a button goes down, any button, Shift held or not
                state = buttonEvent(bytes, state, ButtonAction::press);
                check(state, "a press");
                break;
            case 2: {  // the pointer moves while a button is held, anywhere
                const int x = bytes.take<std::int32_t>();
                const int y = bytes.take<std::int32_t>();
                state = applyMotion(state, x, y);
                check(state, "a motion");
                break;
            }
            default:  // a button comes up
                state = buttonEvent(bytes, state, ButtonAction::release);
                check(state, "a release");
                break;
        }
    }
}
