// Reads bytes as a sequence of window events and plays them through the drag
// arithmetic, checking after each that the view is still one that can be drawn.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns normally when every state along the way was sound; stops the
// process with a message on the first that was not.
void playDragEvents(const std::uint8_t* data, std::size_t size);
