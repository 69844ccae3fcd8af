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
    holds: {},        // by key: the on-screen presses not let go yet (see touchDown)
    pulses: [],       // the presses of taps and swipes waiting for their turn
    dropping: 0,      // a swipe down holds Down: 1 until the disc falls, 2 while it falls, then let go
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
    replaying: false,  // a recording is shown: its scores are no player's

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
      var pressesControl = function (e) {
        var control = e.target && e.target.closest ? e.target.closest('button, label, input, a') : null;
        return control !== null && (e.code === 'Space' || e.code === 'Enter');
      };
      window.addEventListener('keydown', function (e) {
        self.wakeAudio();
        self.keyUsed = true;
        var code = self.codes[e.code] || 0;
        // Tab is the browser's: it moves the focus through the page's buttons; Space and Enter on one of
        // them press it, not the game's key.
        if (code === 0 || e.code === 'Tab' || pressesControl(e)) return;
        if (ownKey(e)) e.preventDefault();  // Space and the arrows would scroll the page
        self.keys[code] = 0x80;
        self.events.push([1, code, e.altKey ? 1 : 0, (e.ctrlKey || e.metaKey) ? 1 : 0, e.repeat ? 1 : 0]);
      }, true);
      window.addEventListener('keyup', function (e) {
        var code = self.codes[e.code] || 0;
        if (code === 0) return;
        self.keys[code] = 0;
        if (ownKey(e) && !pressesControl(e)) e.preventDefault();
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

    keyUsed: false,  // a key was pressed on this page (the mouse's buttons are for those who press none)

    releaseAll: function () {
      KarvunPage.keys.fill(0);
      KarvunPage.touchKeys.fill(0);
      KarvunPage.holds = {};
      KarvunPage.pulses = [];
      KarvunPage.stopDrop();
    },


    // An on-screen control holds its key while a finger or the mouse button is on it, and presses it as a
    // key does. The game sees the arrows only every sixth frame: a key let go sooner (a quick click or tap)
    // stays down until it has done what it does (the disc moved, the game started) or six frames went by.
    touchDown: function (code) {
      var self = KarvunPage;
      self.wakeAudio();
      self.touchKeys[code] = 0x80;
      self.holds[code] = {passes: 0, column: self.view.column, state: self.view.state, up: false};
      self.events.push([1, code, 0, 0, 0]);
    },
    touchUp: function (code) {
      var hold = KarvunPage.holds[code];
      if (hold === undefined) {
        KarvunPage.touchKeys[code] = 0;
        return;
      }
      hold.up = true;
      KarvunPage.settle(code);
    },
    settle: function (code) {
      var self = KarvunPage;
      var hold = self.holds[code];
      if (!hold.up || (hold.passes < 6 && self.view.column === hold.column && self.view.state === hold.state)) return;
      delete self.holds[code];
      self.touchKeys[code] = 0;
      if (hold.pulse) self.nextPulse();
    },

    // A press as a tap or a swipe makes it, one after another: each held as a quick click's is.
    pulse: function (code) {
      KarvunPage.pulses.push(code);
      KarvunPage.nextPulse();
    },
    nextPulse: function () {
      var self = KarvunPage;
      if (self.pulses.length === 0) return;
      for (var held in self.holds) {
        if (self.holds[held].pulse) return;
      }
      var code = self.pulses.shift();
      self.touchDown(code);
      self.holds[code].pulse = true;
      self.touchUp(code);
    },
    // The program's own functions can be called once its runtime is up (not while it loads).
    ready: function () {
      return runtimeInitialized && !KarvunPage.ended;
    },
    // The screen up over the game (0 none, 1 the pause, 2 the help, 3 the options, 4 the question before
    // the end).
    screen: function () {
      return KarvunPage.ready() ? Module._karvun_web_screen() : 0;
    },
    // A key for the screen that is up (the help, the options, the pause), as its key would be pressed.
    press: function (code) {
      KarvunPage.wakeAudio();
      KarvunPage.events.push([1, code, 0, 0, 0]);
    },
    // A swipe down drops the disc: Down held until it has landed.
    drop: function () {
      KarvunPage.touchKeys[208] = 0x80;
      KarvunPage.dropping = 1;
    },
    stopDrop: function () {
      if (KarvunPage.dropping === 0) return;
      KarvunPage.dropping = 0;
      KarvunPage.touchKeys[208] = 0;
    },

    // The AudioContext starts suspended until the player's first key or touch.
    wakeAudio: function () {
      var audio = KarvunPage.audio;
      if (audio !== null && audio.state === 'suspended' && !KarvunPage.paused) audio.resume().catch(function () {});
    },

    // The phone's layout: on a touch screen held upright, the same sprites of the same frame arranged for
    // a tall screen: the next discs, the score and the prompt (the 640 x 480 picture's top right, x from 310,
    // y to 110) above the board (its left, x to 310), the ranking and the mascot (the rest) left out, to be
    // seen in the original layout, which the page's Layout button keeps. Only where each sprite lands
    // changes: the game, its frames and its draws are the same. While the help, the options or the pause
    // are up, the original layout shows them.
    tall: false,
    tallWidth: 330,
    tallHeight: 570,
    tallWanted: function () {
      var self = KarvunPage;
      var original = false;
      try {
        original = localStorage.getItem('karvun-layout') === 'original';
      } catch (e) {}
      return document.body.classList.contains('touch') && window.innerHeight > window.innerWidth &&
             !self.paused && !original;
    },
    // At the start of each frame: the layout it is drawn in.
    chooseLayout: function () {
      var self = KarvunPage;
      var tall = self.tallWanted();
      if (tall === self.tall) return;
      self.tall = tall;
      self.canvas.width = tall ? self.tallWidth : 640;
      self.canvas.height = tall ? self.tallHeight : 480;
      self.context.imageSmoothingEnabled = false;  // a canvas's size set anew resets its context
      self.fit();
    },
    // Where a point of the 640 x 480 picture lands in the tall layout; null where it is left out.
    tallPoint: function (x, y) {
      if (x < 310) return [x + 10, y + 90];
      if (y < 110) return [x - 310, y];
      return null;
    },

    // The picture's size is the page's to choose (index.html: the largest scale that fits, or whole
    // multiples only where the player asked for them).
    wholeScaling: false,
    fit: function () {
      if (window.karvunLayout) window.karvunLayout();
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
    return 1;
  },

  karvun_page_close__deps: ['$KarvunPage'],
  karvun_page_close: function () {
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
    KarvunPage.showOverlay('fatal', [window.karvunText('recordingRefused', {why: UTF8ToString(why)})]);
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
    KarvunPage.chooseLayout();
    context.fillStyle = 'rgb(' + ((argb >>> 16) & 255) + ',' + ((argb >>> 8) & 255) + ',' + (argb & 255) + ')';
    context.fillRect(0, 0, KarvunPage.canvas.width, KarvunPage.canvas.height);
  },

  karvun_page_draw__deps: ['$KarvunPage'],
  karvun_page_draw: function (id, left, top, width, height, x, y) {
    var texture = KarvunPage.textures[id];
    if (texture === null || KarvunPage.context === null || width <= 0 || height <= 0) return;
    if (KarvunPage.tall) {
      var at = KarvunPage.tallPoint(x, y);
      if (at === null) return;
      x = at[0];
      y = at[1];
    }
    KarvunPage.context.drawImage(texture, left, top, width, height, x, y, width, height);
  },

  karvun_page_fill__deps: ['$KarvunPage'],
  karvun_page_fill: function (x, y, width, height, argb) {
    var context = KarvunPage.context;
    if (context === null) return;
    if (KarvunPage.tall) {
      var at = KarvunPage.tallPoint(x, y);
      if (at === null) return;
      x = at[0];
      y = at[1];
    }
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
      page.captures[frame] = page.context.getImageData(0, 0, page.canvas.width, page.canvas.height);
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
    for (var code in KarvunPage.holds) {
      KarvunPage.holds[code].passes++;
      KarvunPage.settle(code);
    }
    // A swipe's drop lasts until the disc it dropped has landed.
    if (KarvunPage.dropping === 1 && state === 1) KarvunPage.dropping = 2;
    if (KarvunPage.dropping === 2 && state !== 1) KarvunPage.stopDrop();
    if (window.karvunPointer) window.karvunPointer.shown();
  },

  karvun_page_paused__deps: ['$KarvunPage'],
  karvun_page_paused: function (paused) {
    KarvunPage.paused = paused !== 0;
    if (window.karvunPointer) window.karvunPointer.shown();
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
    lines.push(window.karvunTexts.stopped);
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
  karvun_page_take_replay__deps: ['$KarvunPage'],
  karvun_page_take_replay: function (out) {
    var text = null;
    try {
      text = sessionStorage.getItem('karvun-replay');
    } catch (e) {}
    if (text === null) return -1;
    KarvunPage.replaying = true;
    if (out !== 0) {
      stringToUTF8(text, out, lengthBytesUTF8(text) + 1);
      sessionStorage.removeItem('karvun-replay');
    }
    return lengthBytesUTF8(text);
  },

  // The game has ended: the overlay says whether its score is kept, never more than the storage did.
  karvun_page_game_over__deps: ['$KarvunPage', '$KarvunStorage'],
  karvun_page_game_over: function () {
    KarvunPage.ended = true;
    KarvunPage.showOverlay('ended', [KarvunStorage.saveFailed ? window.karvunTexts.endedUnsaved
                                                              : window.karvunTexts.ended]);
  },

  // The player's whole-number scaling, as the options set it.
  karvun_page_scaling__deps: ['$KarvunPage'],
  karvun_page_scaling: function (whole) {
    KarvunPage.wholeScaling = whole !== 0;
    KarvunPage.fit();
  }
});
