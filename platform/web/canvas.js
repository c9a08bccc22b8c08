// The web build's canvas: its drawing buffer at the screen's pixel density,
// the canvas's CSS size times devicePixelRatio, kept so when the ratio
// changes (browser zoom, a move to another screen) and when the layout
// does (a phone turned on its side). The program sees each change as a
// reshape to the buffer's size. Pointer and touch positions need nothing
// more: the toolkit already scales them from CSS to buffer pixels.
(function () {
  const library = LibraryManager.library;

  // Newer Emscriptens keep these helpers in the library, older ones in the
  // runtime itself, always present.
  const helpers = (...names) => names.map((name) => '$' + name).filter((name) => name in library);

  mergeInto(library, {
    $quatviewCanvas__deps: ['$GL', 'glutReshapeWindow', 'glutPostRedisplay'].concat(helpers('callUserCallback')),
    $quatviewCanvas: {
      layout: null,  // the ResizeObserver of the canvas's box
      ratio: null,  // the media query that holds while the ratio stays

      // The buffer's size for the canvas as laid out now: its CSS size times
      // the ratio, rounded, within what WebGL can draw into (beyond that a
      // browser shrinks the buffer itself, and the picture would be cut).
      wanted: function () {
        const box = Module['canvas'].getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const most = Math.min(GLctx.getParameter(GLctx.MAX_RENDERBUFFER_SIZE),
          ...GLctx.getParameter(GLctx.MAX_VIEWPORT_DIMS));
        const scale = Math.min(ratio, most / Math.max(box.width, box.height, 1));
        return { width: Math.round(box.width * scale), height: Math.round(box.height * scale) };
      },

      // Before the main loop starts, which reshapes the program to the canvas.
      start: function () {
        const size = quatviewCanvas.wanted();
        if (size.width > 0 && size.height > 0) Browser.setCanvasSize(size.width, size.height, true);
      },

      // After the first frame, which need not wait for them. The observer's
      // first report, of the box as it is then, follows any change since
      // the start.
      watch: function () {
        quatviewCanvas.layout = new ResizeObserver(quatviewCanvas.follow);
        quatviewCanvas.layout.observe(Module['canvas']);
        quatviewCanvas.watchRatio();
        __ATEXIT__.push(() => {
          quatviewCanvas.layout.disconnect();
          quatviewCanvas.ratio.removeEventListener('change', quatviewCanvas.ratioChanged);
        });
      },

      // A query for the ratio as it is now, which stops matching once it changes.
      watchRatio: function () {
        quatviewCanvas.ratio = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        quatviewCanvas.ratio.addEventListener('change', quatviewCanvas.ratioChanged);
      },
      ratioChanged: function () {
        quatviewCanvas.ratio.removeEventListener('change', quatviewCanvas.ratioChanged);
        quatviewCanvas.watchRatio();
        quatviewCanvas.follow();
      },

      follow: function () {
        const size = quatviewCanvas.wanted();
        const canvas = Module['canvas'];
        if (size.width == 0 || size.height == 0 || (size.width == canvas.width && size.height == canvas.height)) return;
        callUserCallback(() => {
          _glutReshapeWindow(size.width, size.height);
          _glutPostRedisplay();
        });
      },
    },
  });
})();
