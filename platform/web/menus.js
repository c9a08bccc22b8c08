// The web build's mouse input and pop-up menus: GLUT's mouse and key
// handlers, mended, and the menus drawn in the page over the canvas, which
// Emscripten's GLUT lacks. As on X: a press of the button a menu is
// attached to opens it at the pointer, and it stays open; moving onto an
// entry with a submenu opens that beside it; a release on any other entry
// chooses it; a press beside the menu, or Escape, closes it and chooses
// nothing. While a menu is open, the program sees no mouse input.
(function () {
  const library = LibraryManager.library;

  // Newer Emscriptens keep these helpers in the library, older ones in the
  // runtime itself, always present.
  const helpers = (...names) => names.map((name) => '$' + name).filter((name) => name in library);

  mergeInto(library, {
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
        GLUT.onKeydown = guarded((event) => quatviewInput.escape(event) || own.key(event));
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

      // Escape closes the menus, as a press beside them does; the program,
      // which ignores Escape, is not told.
      escape: function (event) {
        if (event.key != 'Escape' || quatviewInput.open.length == 0) return false;
        event.preventDefault();
        quatviewInput.closeAll();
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
