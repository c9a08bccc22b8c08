// What the runtime writes to the console, less the GL emulation's notices of
// itself: three, on every load (one worded two ways, by Debian 12's
// Emscripten and by 13's), that nobody using the page can act on. Those
// alone are dropped, by their exact text, so that anything else still shows:
// a notice the toolkit rewords, its other warnings, every error. Run before
// the runtime, which reads Module.printErr once as it starts.
Module['printErr'] = (text) => [
  'WARNING: using emscripten GL emulation. This is a collection of limited workarounds, do not expect it to work.',
  'WARNING: using emscripten GL emulation unsafe opts. If weirdness happens, try -s GL_UNSAFE_OPTS=0',
  'WARNING: using emscripten GL emulation unsafe opts. If weirdness happens, try -sGL_UNSAFE_OPTS=0',
  'WARNING: using emscripten GL immediate mode emulation. This is very limited in what it supports',
].includes(text) || console.warn(text);
