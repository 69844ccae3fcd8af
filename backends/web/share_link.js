// Today's game shared as a link: the page's address with the recording in its fragment, "#keys=" and the
// recording deflated (the browser's CompressionStream, raw deflate) in base64url. Opening such a link shows
// that game instead of playing (in a replay the visitor's ranking and today's scores are not touched); a
// fragment that holds no recording is said, and nothing is played. Run before the program (--pre-js).
var KarvunLink = {
  prefix: '#keys=',
  // Bytes to base64url, without padding.
  toBase64Url: function (bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  },
  fromBase64Url: function (text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error(window.karvunTexts.linkNotBase64);
    var padded = text.replace(/-/g, '+').replace(/_/g, '/');
    while (padded.length % 4 !== 0) padded += '=';
    var raw = atob(padded);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  },
  through: function (bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer().then(function (b) {
      return new Uint8Array(b);
    });
  },
  // The link of a recording's text: a promise of the page's address with it in the fragment.
  linkOf: function (text) {
    return KarvunLink.through(new TextEncoder().encode(text), new CompressionStream('deflate-raw'))
        .then(function (packed) {
          return location.origin + location.pathname + KarvunLink.prefix + KarvunLink.toBase64Url(packed);
        });
  },
  // The recording a fragment holds: a promise of its text, refused with the reason.
  recordingOf: function (fragment) {
    return Promise.resolve().then(function () {
      var bytes = KarvunLink.fromBase64Url(fragment.slice(KarvunLink.prefix.length));
      if (bytes.length === 0) throw new Error(window.karvunTexts.linkEmpty);
      return KarvunLink.through(bytes, new DecompressionStream('deflate-raw')).catch(function () {
        throw new Error(window.karvunTexts.linkNotDeflated);
      });
    }).then(function (inflated) {
      var text;
      try {
        text = new TextDecoder('utf-8', {fatal: true}).decode(inflated);
      } catch (e) {
        throw new Error(window.karvunTexts.linkNotText);
      }
      if (!/^# karvun recording/.test(text)) throw new Error(window.karvunTexts.linkNotRecording);
      return text;
    });
  }
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var fragment = location.hash;
  if (fragment.indexOf(KarvunLink.prefix) !== 0) return;
  addRunDependency('karvun-link');
  // Taken once: a reload after the game shown plays as usual.
  history.replaceState(null, '', location.pathname + location.search);
  KarvunLink.recordingOf(fragment).then(function (text) {
    sessionStorage.setItem('karvun-replay', text);
    removeRunDependency('karvun-link');
  }, function (error) {
    window.karvunLinkError = window.karvunText('linkRefused', {why: error.message});
    var box = document.getElementById('fatal');
    if (box !== null) {
      box.querySelector('.text').textContent = window.karvunLinkError;
      box.hidden = false;
    }
  });
});
