// The web build's mends of the toolkit: what Emscripten's GLUT and its
// fixed-function GL emulation lack (display lists, the combined material)
// or get wrong (positional lights, the split of a quad, the end of the
// program), mended here so that the program's own code stays as it is.
// A mend that relies on the toolkit's insides checks that they are there,
// and stops the page, saying so, when a newer toolkit has changed them.
// The mouse input and the menus are in menus.js, touch in touch.js, the
// canvas's pixel density in canvas.js.
(function () {
  const library = LibraryManager.library;

  // Newer Emscriptens keep these helpers in the library, older ones in the
  // runtime itself, always present.
  const helpers = (...names) => names.map((name) => '$' + name).filter((name) => name in library);

  // The toolkit's own definition of `name`, kept under another, so that the
  // mended one below can call it.
  const keepOwn = (name) => ({
    ['$toolkit_' + name]: library[name],
    ['$toolkit_' + name + '__deps']: library[name + '__deps'] || [],
  });

  mergeInto(library, keepOwn('glMaterialfv'));
  mergeInto(library, keepOwn('glutCreateWindow'));
  mergeInto(library, keepOwn('glutSwapBuffers'));
  mergeInto(library, keepOwn('glutMainLoop'));
  mergeInto(library, keepOwn('exit'));
  mergeInto(library, {
    // No display lists: the scene is drawn directly when none is given.
    glGenLists: function (range) {
      return 0;
    },
    glNewList: function (list, mode) {},
    glEndList: function () {},
    glCallList: function (list) {},

    // The emulation takes the two colours one by one only; setting both to
    // the same colour is the same GL state.
    glMaterialfv__deps: ['$toolkit_glMaterialfv'],
    glMaterialfv: function (face, pname, params) {
      if (pname == 0x1602 /* GL_AMBIENT_AND_DIFFUSE */) {
        toolkit_glMaterialfv(face, 0x1200 /* GL_AMBIENT */, params);
        toolkit_glMaterialfv(face, 0x1201 /* GL_DIFFUSE */, params);
      } else {
        toolkit_glMaterialfv(face, pname, params);
      }
    },

    // The window is the page's canvas; its title is the page's.
    glutCreateWindow__deps: ['$toolkit_glutCreateWindow', '$quatviewContext', '$quatviewInput', '$quatviewTouch']
      .concat(helpers('UTF8ToString')),
    glutCreateWindow: function (name) {
      const id = toolkit_glutCreateWindow(name);
      if (id != 0) {
        document.title = UTF8ToString(name);
        quatviewContext.mend();
      }
      return id;
    },

    // After the first frame: its shaders have been compiled, and the
    // canvas's watchers start.
    $quatviewFrames: { first: true },
    glutSwapBuffers__deps: ['$toolkit_glutSwapBuffers', '$quatviewFrames', '$quatviewContext', '$quatviewCanvas'],
    glutSwapBuffers: function () {
      toolkit_glutSwapBuffers();
      if (!quatviewFrames.first) return;
      quatviewFrames.first = false;
      quatviewContext.shown();
      quatviewCanvas.watch();
    },

    // The program runs until it calls exit: its main loop keeps the runtime
    // alive, and exit ends that first, so that the runtime ends with it and
    // tells the page the status.
    $quatviewMainLoop: { running: false },
    glutMainLoop__deps: ['$toolkit_glutMainLoop', '$quatviewMainLoop', '$quatviewCanvas']
      .concat(helpers('runtimeKeepalivePush')),
    glutMainLoop: function () {
      quatviewMainLoop.running = true;
      runtimeKeepalivePush();
      quatviewCanvas.start();
      toolkit_glutMainLoop();
    },
    exit__deps: ['$toolkit_exit', '$quatviewMainLoop'].concat(helpers('runtimeKeepalivePop')),
    exit: function (status) {
      if (quatviewMainLoop.running) {
        quatviewMainLoop.running = false;
        runtimeKeepalivePop();
      }
      toolkit_exit(status);
    },

    // As the address bar shows it, %C3%A9 as é and %20 as a space; as it
    // stands if it does not decode.
    quatviewProgramUrl__deps: helpers('stringToUTF8'),
    quatviewProgramUrl: function (buffer, size) {
      const wasm = performance.getEntriesByType('resource')
        .find((entry) => /\.wasm$/.test(new URL(entry.name).pathname));
      if (!wasm) return 0;
      let address = wasm.name;
      try {
        address = decodeURI(address);
      } catch (malformed) {}
      stringToUTF8(address, buffer, size);
      return 1;
    },

    // Stops the program: the page is told through its onAbort, and the
    // console through the runtime's own report.
    $quatviewMendFailed: function (mend, problem) {
      abort('quatview cannot run on this toolkit: the mend of ' + mend + ' ' + problem +
        ' (Emscripten {{{ EMSCRIPTEN_VERSION }}})');
    },

    $quatviewContext__deps: ['$GL', '$quatviewMendFailed'],
    $quatviewContext: {
      rewrites: 0,  // light positions rewritten in the shaders so far

      mend: function () {
        // Lights with w = 1 are positional: light each vertex from where the
        // light is, not as if it were infinitely far in that direction.
        const shaderSource = GLctx.shaderSource;
        GLctx.shaderSource = function (shader, source) {
          const positional = source.replace(
            /normalize\(u_lightPosition(\d+)\)\.xyz/g,
            (found, light) => {
              ++quatviewContext.rewrites;
              return 'normalize(u_lightPosition' + light + '.xyz - ecPosition.xyz * u_lightPosition' + light + '.w)';
            },
          );
          shaderSource.call(GLctx, shader, positional);
        };

        // Quads split into (0, 1, 3) and (1, 2, 3), as Mesa splits them, so
        // that smooth shading across a quad is the same as on the desktop.
        // The emulation draws every quad through this one buffer of its own,
        // which the toolkit filled with its split when it made the context;
        // the quads a draw reaches are rewritten in place just before it,
        // once, so that the first frame waits for its own quads only. 16-bit
        // indexes name no vertex beyond the first 16,384 quads' vertices: a
        // draw that reaches further is wrong with either split.
        const quads = GL.currentContext.tempQuadIndexBuffer;
        if (!quads) {
          quatviewMendFailed('quads split as Mesa splits them', "found no quad index buffer in the toolkit's context");
          return;
        }
        const most = Math.min(16384, Math.floor(GL.MAX_TEMP_BUFFER_SIZE / 12));
        let rewritten = 0;
        let quadsBound = false;
        const bindBuffer = GLctx.bindBuffer;
        GLctx.bindBuffer = function (target, buffer) {
          if (target == GLctx.ELEMENT_ARRAY_BUFFER) quadsBound = buffer == quads;
          bindBuffer.call(GLctx, target, buffer);
        };
        const drawElements = GLctx.drawElements;
        GLctx.drawElements = function (mode, count, type, offset) {
          // Each quad is 6 indexes of 2 bytes.
          const reached = Math.min(most, Math.ceil(offset / 12 + count / 6));
          if (quadsBound && reached > rewritten) {
            const indexes = new Uint16Array(6 * (reached - rewritten));
            for (let i = 0, v = 4 * rewritten; i < indexes.length; i += 6, v += 4) {
              indexes[i] = v;
              indexes[i + 1] = indexes[i + 3] = v + 1;
              indexes[i + 2] = indexes[i + 5] = v + 3;
              indexes[i + 4] = v + 2;
            }
            GLctx.bufferSubData(GLctx.ELEMENT_ARRAY_BUFFER, 12 * rewritten, indexes);
            rewritten = reached;
          }
          drawElements.call(GLctx, mode, count, type, offset);
        };
      },

      // The lit scene's first frame compiles the lighting shaders: by then
      // the light positions must have been found in them.
      shown: function () {
        if (quatviewContext.rewrites == 0) {
          quatviewMendFailed('positional lights', "found no light position to rewrite in the toolkit's shaders");
        }
      },
    },
  });
})();
