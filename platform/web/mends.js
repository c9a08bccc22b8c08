// The web build's glue: what Emscripten's GLUT and its fixed-function GL
// emulation lack (display lists, pop-up menus, the combined material) or get
// wrong (the pointer position of a drag, positional lights, the split of a
// quad, the end of the program), mended here so that the program's own code
// stays as it is.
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

    // The program runs until it calls exit: its main loop keeps the runtime
    // alive, and exit ends that first, so that the runtime ends with it and
    // tells the page the status.
    $quatviewMainLoop: { running: false },
    glutMainLoop__deps: ['$toolkit_glutMainLoop', '$quatviewMainLoop'].concat(helpers('runtimeKeepalivePush')),
    glutMainLoop: function () {
      quatviewMainLoop.running = true;
      runtimeKeepalivePush();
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

    quatviewProgramUrl__deps: helpers('stringToUTF8'),
    quatviewProgramUrl: function (buffer, size) {
      const wasm = performance.getEntriesByType('resource')
        .find((entry) => /\.wasm$/.test(new URL(entry.name).pathname));
      if (!wasm) return 0;
      stringToUTF8(wasm.name, buffer, size);
      return 1;
    },

    $quatviewContext__deps: ['$GL'],
    $quatviewContext: {
      mend: function () {
        // Lights with w = 1 are positional: light each vertex from where the
        // light is, not as if it were infinitely far in that direction.
        const shaderSource = GLctx.shaderSource;
        GLctx.shaderSource = function (shader, source) {
          const positional = source.replace(
            /normalize\(u_lightPosition(\d+)\)\.xyz/g,
            'normalize(u_lightPosition$1.xyz - ecPosition.xyz * u_lightPosition$1.w)',
          );
          shaderSource.call(GLctx, shader, positional);
        };

        // Quads split into (0, 1, 3) and (1, 2, 3), as Mesa splits them, so
        // that smooth shading across a quad is the same as on the desktop.
        const count = GL.MAX_TEMP_BUFFER_SIZE >> 1;
        const indexes = new Uint16Array(count);
        for (let i = 0, v = 0; i + 6 <= count; i += 6, v += 4) {
          indexes.set([v, v + 1, v + 3, v + 1, v + 2, v + 3], i);
        }
        GLctx.bindBuffer(GLctx.ELEMENT_ARRAY_BUFFER, GL.currentContext.tempQuadIndexBuffer);
        GLctx.bufferData(GLctx.ELEMENT_ARRAY_BUFFER, indexes, GLctx.STATIC_DRAW);
        GLctx.bindBuffer(GLctx.ELEMENT_ARRAY_BUFFER, null);
      },
    },

    // Input: GLUT's mouse and key handlers, mended, and pop-up menus drawn in
    // the page over the canvas. As on X: a press of the button a menu is
    // attached to opens it at the pointer, and it stays open; moving onto an
    // entry with a submenu opens that beside it; a release on any other
    // entry chooses it; a press beside the menu closes it and chooses
    // nothing. While a menu is open, the program sees no mouse input.
    $quatviewInput__deps: ['$GLUT', '$Browser'].concat(helpers('callUserCallback')),
    $quatviewInput__postset: 'quatviewInput.mend();',
    $quatviewInput: {
      menus: [null],  // by id, from 1 as in GLUT
      current: 0,
      attached: {},  // menu id by button
      open: [],  // the menus showing, each { id, element, row it opened from }, the first at the bottom

      mend: function () {
        const own = { down: GLUT.onMouseButtonDown, up: GLUT.onMouseButtonUp, key: GLUT.onKeydown, keyUp: GLUT.onKeyup };
        // A callback that ends the program does so through the runtime,
        // which then tells the page; nothing is left thrown in the handler.
        const guarded = (handler) => (event) => callUserCallback(() => handler(event));
        GLUT.onMouseButtonDown = guarded((event) => quatviewInput.press(event) || own.down(event));
        GLUT.onMouseButtonUp = guarded((event) => quatviewInput.release(event) || own.up(event));
        GLUT.onMousemove = guarded((event) => quatviewInput.hover(event) || quatviewInput.motion(event));
        GLUT.onKeydown = guarded(own.key);
        GLUT.onKeyup = guarded(own.keyUp);
        Module['canvas'].addEventListener('contextmenu', quatviewInput.refuse);
        __ATEXIT__.push(() => {
          quatviewInput.closeAll();
          Module['canvas'].removeEventListener('contextmenu', quatviewInput.refuse);
        });
      },

      // Emscripten's own handler hands the motion callback the pointer's
      // previous position; this one gives the event's own.
      motion: function (event) {
        const lastX = Browser.mouseX;
        const lastY = Browser.mouseY;
        Browser.calculateMouseEvent(event);
        if (Browser.mouseX == lastX && Browser.mouseY == lastY) return;
        const passive = event.target == Module['canvas'] ? GLUT.passiveMotionFunc : 0;
        const callback = GLUT.buttons != 0 ? GLUT.motionFunc : passive;
        if (callback) {
          event.preventDefault();
          GLUT.saveModifiers(event);
          {{{ makeDynCall('vii', 'callback') }}}(Browser.mouseX, Browser.mouseY);
        }
      },

      // The browser's own context menu never shows over the program.
      refuse: function (event) {
        event.preventDefault();
      },

      press: function (event) {
        if (quatviewInput.open.length != 0) {
          if (!quatviewInput.entryAt(event)) quatviewInput.closeAll();
          event.preventDefault();
          return true;
        }
        const id = quatviewInput.attached[event.button];
        if (event.target != Module['canvas'] || !id) return false;
        event.preventDefault();
        quatviewInput.show(id, event.pageX, event.pageY, null);
        return true;
      },

      release: function (event) {
        if (quatviewInput.open.length == 0) return false;
        event.preventDefault();
        const entry = quatviewInput.entryAt(event);
        if (entry && entry.item.submenu == 0) {
          const callback = quatviewInput.menus[entry.id].callback;
          quatviewInput.closeAll();
          {{{ makeDynCall('vi', 'callback') }}}(entry.item.value);
        }
        return true;
      },

      hover: function (event) {
        const open = quatviewInput.open;
        if (open.length == 0) return false;
        const entry = quatviewInput.entryAt(event);
        if (!entry) return true;
        const level = open.findIndex((shown) => shown.id == entry.id);
        const beyond = open[level + 1];
        if (beyond && beyond.row == entry.element) return true;
        while (open.length > level + 1) quatviewInput.close();
        for (const row of entry.element.parentNode.children) {
          row.style.background = row == entry.element ? '#c8d8f0' : '';
        }
        if (entry.item.submenu != 0) {
          const box = entry.element.getBoundingClientRect();
          quatviewInput.show(entry.item.submenu, box.right + window.scrollX, box.top + window.scrollY, entry.element);
        }
        return true;
      },

      // The entry under the pointer, as { id, item, element }, or null.
      entryAt: function (event) {
        const element = document.elementFromPoint(event.clientX, event.clientY);
        for (const shown of quatviewInput.open) {
          const index = Array.prototype.indexOf.call(shown.element.children, element);
          if (index >= 0) return { id: shown.id, item: quatviewInput.menus[shown.id].items[index], element };
        }
        return null;
      },

      // Shows menu `id` with its top-left corner at page (x, y), opened
      // from `row` of the menu below it, if any.
      show: function (id, x, y, row) {
        const element = document.createElement('div');
        element.style.cssText = 'position:absolute;z-index:1;background:#eee;color:#000;border:1px solid #888;' +
          'font:13px sans-serif;cursor:default;user-select:none;white-space:nowrap;left:' + x + 'px;top:' + y + 'px';
        for (const item of quatviewInput.menus[id].items) {
          const entry = document.createElement('div');
          entry.style.padding = '3px 12px';
          entry.textContent = item.submenu != 0 ? item.label + '  \u25b8' : item.label;
          element.appendChild(entry);
        }
        element.addEventListener('contextmenu', quatviewInput.refuse);
        document.body.appendChild(element);
        quatviewInput.open.push({ id, element, row });
      },

      close: function () {
        quatviewInput.open.pop().element.remove();
      },

      closeAll: function () {
        while (quatviewInput.open.length != 0) quatviewInput.close();
      },
    },

    glutCreateMenu__deps: ['$quatviewInput'],
    glutCreateMenu: function (callback) {
      quatviewInput.menus.push({ callback, items: [] });
      return (quatviewInput.current = quatviewInput.menus.length - 1);
    },
    glutAddMenuEntry__deps: ['$quatviewInput'].concat(helpers('UTF8ToString')),
    glutAddMenuEntry: function (label, value) {
      quatviewInput.menus[quatviewInput.current].items.push({ label: UTF8ToString(label), value, submenu: 0 });
    },
    glutAddSubMenu__deps: ['$quatviewInput'].concat(helpers('UTF8ToString')),
    glutAddSubMenu: function (label, submenu) {
      quatviewInput.menus[quatviewInput.current].items.push({ label: UTF8ToString(label), value: 0, submenu });
    },
    glutAttachMenu__deps: ['$quatviewInput'],
    glutAttachMenu: function (button) {
      quatviewInput.attached[button] = quatviewInput.current;
    },
  });
})();
