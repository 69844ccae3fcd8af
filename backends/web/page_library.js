// The page's side of the web back end: the canvas, the keys and the touch controls, the gamepads, waking
// the sound (played by page_audio.js), the fullscreen and the page's overlays. The back end's C++ calls these
// functions by their names (backends/web/page.h); what the page itself adds (index.html, the service worker)
// finds the same state in window.karvunPage.
mergeInto(LibraryManager.library, {
  $KarvunPage__postset: 'KarvunPage.install();',
  $KarvunPage: {
    // KeyboardEvent.code to DirectInput scan code: the keys by their place, whatever the layout prints.
    codes: {
      Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8, Digit8: 9,
      Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, KeyQ: 16, KeyW: 17, KeyE: 18,
      KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25, BracketLeft: 26,
      BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34,
      KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42,
      Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51,
      Period: 52, Slash: 53, ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58,
      F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69,
      ScrollLock: 70, Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75, Numpad5: 76,
      Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
      IntlBackslash: 86, F11: 87, F12: 88, IntlRo: 115, KanaMode: 112, Convert: 121, NonConvert: 123,
      IntlYen: 125, NumpadEqual: 141, NumpadEnter: 156, ControlRight: 157, NumpadDivide: 181,
      PrintScreen: 183, AltRight: 184, Pause: 197, Home: 199, ArrowUp: 200, PageUp: 201, ArrowLeft: 203,
      ArrowRight: 205, End: 207, ArrowDown: 208, PageDown: 209, Insert: 210, Delete: 211, MetaLeft: 219,
      MetaRight: 220, ContextMenu: 221
    },
    // Made by install (a library object holds plain values only):
    // keys: the held keys, 0x80 when down, what the frame's snapshot reads; touchKeys: the same, held by the
    // touch controls; presents: the last presents' times in ms, a ring;
    // captureFrames: the frames whose pictures a test asked for, kept in captures by frame number.
    keys: null,
    touchKeys: null,
    events: [],  // [kind, code, alt, other, repeat] for the message pump; kinds in backends/web/page.h
    canvas: null,
    context: null,
    textures: [null],
    audio: null,  // the sound's AudioContext and what reaches its output (page_audio.js)
    analyser: null,
    padStart: [],
    presents: null,
    presentCount: 0,
    captures: null,
    captureFrames: null,
    view: {frame: -1, state: 0, column: 0, row: 0, score: 0},
    paused: false,
    ended: false,

    install: function () {
      var self = KarvunPage;
      self.keys = new Uint8Array(256);
      self.touchKeys = new Uint8Array(256);
      self.presents = new Float64Array(1200);
      self.captures = {};
      // A test names, before the page loads, the frames whose pictures it wants.
      self.captureFrames = new Set(window.karvunCaptureFrames || []);
      window.karvunPage = self;
      var ownKey = function (e) {
        // The browser's own shortcuts (reload, the developer tools, the tabs) stay the browser's.
        return !e.ctrlKey && !e.metaKey && e.code !== 'F5' && e.code !== 'F12';
      };
      window.addEventListener('keydown', function (e) {
        self.wakeAudio();
        var code = self.codes[e.code] || 0;
        if (code === 0) return;
        if (ownKey(e)) e.preventDefault();  // Space and the arrows would scroll the page
        self.keys[code] = 0x80;
        self.events.push([1, code, e.altKey ? 1 : 0, (e.ctrlKey || e.metaKey) ? 1 : 0, e.repeat ? 1 : 0]);
      }, true);
      window.addEventListener('keyup', function (e) {
        var code = self.codes[e.code] || 0;
        if (code === 0) return;
        if (ownKey(e)) e.preventDefault();
        self.keys[code] = 0;
      }, true);
      // A key let go while another window has the focus would stay down for ever.
      window.addEventListener('blur', function () {
        self.releaseAll();
        self.events.push([3, 0, 0, 0, 0]);
      });
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') {
          self.releaseAll();
          self.events.push([2, 0, 0, 0, 0]);
        }
      });
      window.addEventListener('pointerdown', function () { self.wakeAudio(); }, true);
      window.addEventListener('touchstart', function () { self.wakeAudio(); }, true);
    },

    releaseAll: function () {
      KarvunPage.keys.fill(0);
      KarvunPage.touchKeys.fill(0);
    },

    // A touch control holds its key while a finger is on it, and presses it as a key does.
    touchDown: function (code) {
      KarvunPage.wakeAudio();
      KarvunPage.touchKeys[code] = 0x80;
      KarvunPage.events.push([1, code, 0, 0, 0]);
    },
    touchUp: function (code) {
      KarvunPage.touchKeys[code] = 0;
    },

    // The AudioContext starts suspended until the player's first key or touch.
    wakeAudio: function () {
      var audio = KarvunPage.audio;
      if (audio !== null && audio.state === 'suspended' && !KarvunPage.paused) audio.resume();
    },

    // The canvas shown at the largest whole multiple of 640 x 480 that fits, or scaled down to fit, its
    // shape kept; the pixels stay crisp either way.
    fit: function () {
      var canvas = KarvunPage.canvas;
      if (canvas === null) return;
      var box = canvas.parentElement.getBoundingClientRect();
      var scale = Math.min(box.width / 640, box.height / 480);
      if (scale >= 1) scale = Math.floor(scale);
      canvas.style.width = Math.floor(640 * scale) + 'px';
      canvas.style.height = Math.floor(480 * scale) + 'px';
    },

    showOverlay: function (id, lines) {
      var box = document.getElementById(id);
      if (box === null) return;
      var text = box.querySelector('.text');
      if (text !== null && lines !== null) text.textContent = lines.join('\n');
      box.hidden = false;
    }
  },

  karvun_page_open__deps: ['$KarvunPage'],
  karvun_page_open: function () {
    var canvas = document.getElementById('screen');
    if (canvas === null) return 0;
    var context = canvas.getContext('2d', {alpha: false});
    if (context === null) return 0;
    context.imageSmoothingEnabled = false;
    KarvunPage.canvas = canvas;
    KarvunPage.context = context;
    KarvunPage.fit();
    window.addEventListener('resize', KarvunPage.fit);
    document.addEventListener('fullscreenchange', KarvunPage.fit);
    return 1;
  },

  karvun_page_close__deps: ['$KarvunPage'],
  karvun_page_close: function () {
    window.removeEventListener('resize', KarvunPage.fit);
  },

  karvun_page_next_event__deps: ['$KarvunPage'],
  karvun_page_next_event: function (data) {
    var event = KarvunPage.events.shift();
    if (event === undefined) return 0;
    for (var i = 1; i < 5; i++) HEAP32[(data >> 2) + i - 1] = event[i];
    return event[0];
  },

  karvun_page_has_events__deps: ['$KarvunPage'],
  karvun_page_has_events: function () {
    return KarvunPage.events.length > 0 ? 1 : 0;
  },

  karvun_page_read_keys__deps: ['$KarvunPage'],
  karvun_page_read_keys: function (state) {
    var keys = KarvunPage.keys;
    var touch = KarvunPage.touchKeys;
    for (var i = 0; i < 256; i++) HEAPU8[state + i] = keys[i] | touch[i];
  },

  karvun_page_has_focus: function () {
    return document.hasFocus() ? 1 : 0;
  },

  // The share line: the clipboard where the browser offers one, else the phone's share sheet.
  // After today's game, its link follows the line: the recording itself, in the page's address.
  karvun_page_copy_text__deps: ['$KarvunPage'],
  karvun_page_copy_text: function (text) {
    var line = UTF8ToString(text);
    var canCopy = navigator.clipboard && navigator.clipboard.writeText;
    if (!canCopy && !navigator.share) return 0;
    var shared = KarvunPage.lastDaily ? KarvunLink.linkOf(KarvunPage.lastDaily).then(function (link) {
      return line + '\n' + link;
    }) : Promise.resolve(line);
    shared.then(function (whole) {
      KarvunPage.copied = whole;
      if (canCopy) return navigator.clipboard.writeText(whole);
      return navigator.share({text: whole});
    }).catch(function () {});
    return 1;
  },

  // The recordings of today's games, in the page's storage under "daily/NAME", the last 30 days kept.
  karvun_page_keep_recording__deps: ['$KarvunPage', '$FS'],
  karvun_page_keep_recording: function (path) {
    var text;
    try {
      text = FS.readFile(UTF8ToString(path), {encoding: 'utf8'});
    } catch (e) {
      return;
    }
    KarvunPage.lastDaily = text;
    try {
      var name = UTF8ToString(path).replace(/^.*\//, '').replace(/\.keys$/, '');
      var key = 'daily/' + name + '.keys';
      for (var n = 2; localStorage.getItem(key) !== null; n++) key = 'daily/' + name + '-' + n + '.keys';
      localStorage.setItem(key, text);
      var oldest = new Date(name.slice(0, 10) + 'T00:00:00Z').getTime() - 29 * 86400000;
      for (var i = localStorage.length - 1; i >= 0; i--) {
        var stored = localStorage.key(i);
        var day = /^daily\/(\d{4}-\d{2}-\d{2})/.exec(stored || '');
        if (day && new Date(day[1] + 'T00:00:00Z').getTime() < oldest) localStorage.removeItem(stored);
      }
    } catch (e) {}
  },

  karvun_page_refuse_replay__deps: ['$KarvunPage'],
  karvun_page_refuse_replay: function (why) {
    KarvunPage.showOverlay('fatal', ['This recording cannot be shown: ' + UTF8ToString(why)]);
  },

  // Pure black, exactly, becomes transparent, as the colour key of the game's atlases.
  karvun_page_texture__deps: ['$KarvunPage'],
  karvun_page_texture: function (rgb, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    var out = image.data;
    for (var i = 0, n = width * height; i < n; i++) {
      var r = HEAPU8[rgb + 3 * i], g = HEAPU8[rgb + 3 * i + 1], b = HEAPU8[rgb + 3 * i + 2];
      out[4 * i] = r;
      out[4 * i + 1] = g;
      out[4 * i + 2] = b;
      out[4 * i + 3] = (r | g | b) === 0 ? 0 : 255;
    }
    context.putImageData(image, 0, 0);
    KarvunPage.textures.push(canvas);
    return KarvunPage.textures.length - 1;
  },

  karvun_page_release_texture__deps: ['$KarvunPage'],
  karvun_page_release_texture: function (id) {
    KarvunPage.textures[id] = null;
  },

  karvun_page_clear__deps: ['$KarvunPage'],
  karvun_page_clear: function (argb) {
    var context = KarvunPage.context;
    if (context === null) return;
    context.fillStyle = 'rgb(' + ((argb >>> 16) & 255) + ',' + ((argb >>> 8) & 255) + ',' + (argb & 255) + ')';
    context.fillRect(0, 0, 640, 480);
  },

  karvun_page_draw__deps: ['$KarvunPage'],
  karvun_page_draw: function (id, left, top, width, height, x, y) {
    var texture = KarvunPage.textures[id];
    if (texture === null || KarvunPage.context === null || width <= 0 || height <= 0) return;
    KarvunPage.context.drawImage(texture, left, top, width, height, x, y, width, height);
  },

  karvun_page_fill__deps: ['$KarvunPage'],
  karvun_page_fill: function (x, y, width, height, argb) {
    var context = KarvunPage.context;
    if (context === null) return;
    context.fillStyle = 'rgba(' + ((argb >>> 16) & 255) + ',' + ((argb >>> 8) & 255) + ',' + (argb & 255) +
                        ',' + (((argb >>> 24) & 255) / 255) + ')';
    context.fillRect(x, y, width, height);
  },

  // A frame is shown: its time kept, and its picture when a test asked for that frame.
  karvun_page_presented__deps: ['$KarvunPage'],
  karvun_page_presented: function (frame) {
    var page = KarvunPage;
    page.presents[page.presentCount % page.presents.length] = performance.now();
    page.presentCount++;
    if (page.captureFrames.has(frame) && page.context !== null)
      page.captures[frame] = page.context.getImageData(0, 0, 640, 480);
  },

  karvun_page_request_close__deps: ['$KarvunPage'],
  karvun_page_request_close: function () {
    KarvunPage.events.push([4, 0, 0, 0, 0]);
  },

  karvun_page_view__deps: ['$KarvunPage'],
  karvun_page_view: function (frame, state, column, row, score) {
    var view = KarvunPage.view;
    view.frame = frame;
    view.state = state;
    view.column = column;
    view.row = row;
    view.score = score;
  },

  karvun_page_paused__deps: ['$KarvunPage'],
  karvun_page_paused: function (paused) {
    KarvunPage.paused = paused !== 0;
  },

  karvun_page_toggle_fullscreen__deps: ['$KarvunPage'],
  karvun_page_toggle_fullscreen: function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (KarvunPage.canvas !== null && KarvunPage.canvas.parentElement.requestFullscreen) {
      KarvunPage.canvas.parentElement.requestFullscreen().catch(function () {});
    }
  },

  // The gamepads as the Gamepad API's standard mapping has them: per pad whether each button of buttons
  // (page::kStandardPadButtons: the face's left, right, down, up, south, east and Start, by their indexes
  // in the mapping) is pressed, then its stick (-32768 to 32767), as page::PadRecord; at most max pads into
  // out (none when out is null). A pad's Start stands for the Pause key: its press goes into the event queue
  // as one.
  karvun_page_read_pads__deps: ['$KarvunPage'],
  karvun_page_read_pads: function (out, max, buttons) {
    var faceButtons = 7;  // page::kPadButtonCount
    var startButton = 6;  // PadButton::Start
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var count = 0;
    for (var i = 0; i < pads.length; i++) {
      var pad = pads[i];
      if (!pad || !pad.connected) continue;
      var pressed = function (k) {
        var n = HEAPU32[(buttons >> 2) + k];
        return n < pad.buttons.length && pad.buttons[n].pressed ? 1 : 0;
      };
      var start = pressed(startButton);
      if (start && !KarvunPage.padStart[i]) KarvunPage.events.push([1, 197, 0, 0, 0]);
      KarvunPage.padStart[i] = start;
      if (out === 0 || count >= max) continue;
      var axis = function (n) {
        var v = n < pad.axes.length ? pad.axes[n] : 0;
        return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
      };
      var base = (out >> 2) + count * (faceButtons + 2);
      for (var k = 0; k < faceButtons; k++) HEAP32[base + k] = pressed(k);
      HEAP32[base + faceButtons] = axis(0);
      HEAP32[base + faceButtons + 1] = axis(1);
      count++;
    }
    return count;
  },

  // The fatal message over the canvas: the game's text, then the English lines the game wrote on stderr
  // before it (which step failed and why, where the files were looked for).
  karvun_page_message_box__deps: ['$KarvunPage'],
  karvun_page_message_box: function (text, caption) {
    var heading = UTF8ToString(caption) + ': ';
    var lines = [heading + UTF8ToString(text)];
    (window.karvunErrors || []).forEach(function (line) {
      // The game's own message is on stderr too, under the same heading.
      if (line.indexOf(heading) !== 0 && lines.indexOf(line) < 0) lines.push(line);
    });
    lines.push('The game has stopped. Reload the page to start it again.');
    KarvunPage.ended = true;
    KarvunPage.showOverlay('fatal', lines);
  },

  // A key script that plays instead of the keyboard, as the simulator's --keys (set by a test before the
  // page loads, in window.karvunKeyScript); its text is copied to out when out is not null. Returns its
  // length in bytes, -1 when there is none.
  karvun_page_key_script: function (out) {
    var text = window.karvunKeyScript;
    if (typeof text !== 'string') return -1;
    if (out !== 0) stringToUTF8(text, out, lengthBytesUTF8(text) + 1);
    return lengthBytesUTF8(text);
  },

  // Frames as fast as the page can draw them, for a test that compares pictures, not times.
  karvun_page_unpaced: function () {
    return window.karvunUnpaced === true ? 1 : 0;
  },

  // A replay loaded through the page (kept in sessionStorage across the reload that starts it), taken once.
  karvun_page_take_replay: function (out) {
    var text = null;
    try {
      text = sessionStorage.getItem('karvun-replay');
    } catch (e) {}
    if (text === null) return -1;
    if (out !== 0) {
      stringToUTF8(text, out, lengthBytesUTF8(text) + 1);
      sessionStorage.removeItem('karvun-replay');
    }
    return lengthBytesUTF8(text);
  },

  karvun_page_game_over__deps: ['$KarvunPage'],
  karvun_page_game_over: function () {
    KarvunPage.ended = true;
    KarvunPage.showOverlay('ended', null);
  }
});
