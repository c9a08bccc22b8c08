// Touch for the web build, turned into the mouse input the program knows,
// whether or not the page had touch when it started. One finger drags as the
// left button does, once it has left a small circle around where it touched;
// a tap is a click; two fingers pinch to zoom, as a Shift+left drag does; a
// long press opens the menus, whose entries then take taps.
mergeInto(LibraryManager.library, {
  $quatviewTouch__deps: ['$GLUT', '$quatviewInput'],
  $quatviewTouch__postset: 'quatviewTouch.listen();',
  $quatviewTouch: {
    slop: 10,  // CSS px a finger may move and still be a tap or a long press
    longPress: 500,  // ms
    fingers: [],  // the touches followed, at most two: { id, start, at, delivered }
    state: 'idle',  // idle, held, drag, pinch, after-pinch, long-press, menu
    timer: 0,
    zoom: null,  // of a pinch: { at, distance, carry }

    listen: function () {
      // The toolkit's own translation hands "the mouse" to whichever finger
      // an event names first; it is replaced before GLUT registers it.
      GLUT.touchHandler = function () {};
      const options = { passive: false };
      // Each handler named in the code, not looked up by its event's name,
      // which Closure Compiler's renaming would leave naming nothing.
      const handlers = [['touchstart', quatviewTouch.touchstart], ['touchmove', quatviewTouch.touchmove],
        ['touchend', quatviewTouch.touchend], ['touchcancel', quatviewTouch.touchcancel]];
      handlers.forEach(([type, handler]) => document.addEventListener(type, handler, options));
      __ATEXIT__.push(() => {
        clearTimeout(quatviewTouch.timer);
        handlers.forEach(([type, handler]) => document.removeEventListener(type, handler, options));
      });
    },

    // A mouse event of the left button at page position `at`, as GLUT's
    // handlers read one.
    mouse: function (type, at, shift) {
      const canvas = Module['canvas'];
      return {
        type, button: 0, target: canvas, pageX: at.x, pageY: at.y,
        clientX: at.x - window.scrollX, clientY: at.y - window.scrollY,
        shiftKey: shift, ctrlKey: false, altKey: false, metaKey: false,
        preventDefault: function () {},
      };
    },
    press: function (at, shift) { GLUT.onMouseButtonDown(quatviewTouch.mouse('mousedown', at, shift)); },
    move: function (at, shift) { GLUT.onMousemove(quatviewTouch.mouse('mousemove', at, shift)); },
    release: function (at, shift) { GLUT.onMouseButtonUp(quatviewTouch.mouse('mouseup', at, shift)); },

    page: (touch) => ({ x: touch.pageX, y: touch.pageY }),
    finger: (touch) => quatviewTouch.fingers.find((finger) => finger.id == touch.identifier),
    outside: (finger) => Math.hypot(finger.at.x - finger.start.x, finger.at.y - finger.start.y) > quatviewTouch.slop,
    // The distance between the two fingers, in the canvas's buffer pixels.
    distance: function () {
      const [a, b] = quatviewTouch.fingers;
      const canvas = Module['canvas'];
      return Math.hypot(a.at.x - b.at.x, a.at.y - b.at.y) * canvas.width / canvas.getBoundingClientRect().width;
    },

    touchstart: function (event) {
      const self = quatviewTouch;
      const onCanvas = event.target == Module['canvas'];
      if (self.state == 'idle' && quatviewInput.open.length != 0) self.state = 'menu';
      for (const touch of event.changedTouches) {
        if (self.state == 'menu') {
          // The menu's taps: one finger at a time, and nothing else sees them.
          event.preventDefault();
          if (self.fingers.length == 0) self.fingers.push({ id: touch.identifier, start: self.page(touch), at: self.page(touch) });
        } else if (self.state == 'idle' && onCanvas) {
          event.preventDefault();
          self.fingers.push({ id: touch.identifier, start: self.page(touch), at: self.page(touch), delivered: null });
          self.state = 'held';
          self.timer = setTimeout(self.openMenu, self.longPress);
        } else if (self.state == 'held' || self.state == 'drag') {
          event.preventDefault();
          self.startPinch(touch);
        } else if (self.state != 'idle') {
          // A third finger, a finger beside a long press or after a pinch.
          event.preventDefault();
        }
      }
    },

    touchmove: function (event) {
      const self = quatviewTouch;
      let changed = false;
      for (const touch of event.changedTouches) {
        const finger = self.finger(touch);
        if (!finger) continue;
        event.preventDefault();
        finger.at = self.page(touch);
        changed = true;
      }
      if (!changed) return;
      const [first] = self.fingers;
      if (self.state == 'held' && self.outside(first)) {
        clearTimeout(self.timer);
        self.state = 'drag';
        self.press(first.start, false);
        self.move(first.at, false);
        first.delivered = first.at;
      } else if (self.state == 'drag') {
        self.move(first.at, false);
        first.delivered = first.at;
      } else if (self.state == 'pinch') {
        self.pinchTo(self.distance());
      }
    },

    touchend: function (event) {
      const self = quatviewTouch;
      for (const touch of event.changedTouches) {
        const finger = self.finger(touch);
        if (!finger) continue;
        event.preventDefault();
        // A cancelled touch ends where it last was.
        if (event.type == 'touchend') finger.at = self.page(touch);
        self.lift(finger);
      }
    },
    touchcancel: function (event) {
      quatviewTouch.touchend(event);
    },

    lift: function (finger) {
      const self = quatviewTouch;
      self.fingers = self.fingers.filter((other) => other != finger);
      if (self.state == 'held') {
        clearTimeout(self.timer);
        self.press(finger.start, false);
        self.release(finger.start, false);
      } else if (self.state == 'drag') {
        self.release(finger.at, false);
      } else if (self.state == 'pinch') {
        self.release(self.zoom.at, true);
        self.state = 'after-pinch';
      } else if (self.state == 'menu') {
        if (!self.outside(finger)) self.tapMenu(finger.start);
      }
      if (self.fingers.length == 0) self.state = 'idle';
    },

    // A second finger: a drag in progress ends where it was last delivered,
    // and the zoom starts where the first finger was last delivered.
    startPinch: function (touch) {
      const self = quatviewTouch;
      const [first] = self.fingers;
      clearTimeout(self.timer);
      if (self.state == 'drag') self.release(first.delivered, false);
      self.fingers.push({ id: touch.identifier, start: self.page(touch), at: self.page(touch), delivered: null });
      const at = first.delivered || first.start;
      self.press(at, true);
      self.zoom = { at, distance: self.distance(), carry: 0 };
      self.state = 'pinch';
    },

    // A change of the fingers' distance by D buffer pixels is a zoom motion of
    // D pixels upward, in whole pixels, the rest carried to the next.
    pinchTo: function (distance) {
      const zoom = quatviewTouch.zoom;
      const change = distance - zoom.distance + zoom.carry;
      const pixels = Math.round(change);
      zoom.distance = distance;
      zoom.carry = change - pixels;
      if (pixels == 0) return;
      const canvas = Module['canvas'];
      zoom.at = { x: zoom.at.x, y: zoom.at.y - pixels * canvas.getBoundingClientRect().height / canvas.height };
      quatviewTouch.move(zoom.at, true);
    },

    // The finger has stayed in its circle: the menus open where it touched,
    // as the right button opens them.
    openMenu: function () {
      const self = quatviewTouch;
      if (self.state != 'held') return;
      self.state = 'long-press';
      const id = quatviewInput.attached[2];
      if (id) quatviewInput.show(id, self.fingers[0].start.x, self.fingers[0].start.y, null);
    },

    // A tap on an entry with a submenu opens it, on any other entry chooses
    // it, and beside the menus closes them.
    tapMenu: function (at) {
      const event = quatviewTouch.mouse('mouseup', at, false);
      const entry = quatviewInput.entryAt(event);
      if (!entry) {
        quatviewInput.closeAll();
      } else if (entry.item.submenu != 0) {
        quatviewInput.hover(event);
      } else {
        GLUT.onMouseButtonUp(event);
      }
    },
  },
});
