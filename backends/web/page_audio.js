// The page's sound: the program's own mix (platform/mix_stream.h, the same as on Linux and Windows) played by
// an audio worklet, or by a script processor where the page has no worklets. The worklet asks for more as it
// plays; the page then takes the next frames from the program (karvun_audio_fill, 16-bit stereo) and posts
// them over. Either way a sample s plays as s / 32768, exactly. window.karvunAudio shows the path taken
// and lets a test run the same worklet on a context of its own.
mergeInto(LibraryManager.library, {
  $KarvunAudio__deps: ['$KarvunPage'],
  $KarvunAudio__postset: "if (typeof window !== 'undefined') window.karvunAudio = KarvunAudio;",
  $KarvunAudio: {
    rate: 44100,
    context: null,
    node: null,
    path: 'none',  // 'worklet', 'script', or 'none' before the first sound device
    volume: 1,
    taken: 0,  // frames taken from the program so far
    // Frames kept posted ahead of what the worklet has played: about 70 ms.
    lead: 3072,
    // The worklet's own code, run in the audio thread: it plays the posted blocks in order and reports the
    // frames it has played and received (each block's arrival too until it starts playing); with none left
    // it plays silence and waits.
    workletSource: [
      'class KarvunMix extends AudioWorkletProcessor {',
      '  constructor() {',
      '    super();',
      '    this.blocks = [];',
      '    this.at = 0;',
      '    this.played = 0;',
      '    this.received = 0;',
      '    this.reported = 0;',
      '    this.port.onmessage = (event) => {',
      '      this.blocks.push(event.data);',
      '      this.received += event.data.length / 2;',
      '      if (this.played === 0) this.report();',
      '    };',
      '  }',
      '  report() {',
      '    this.reported = this.played;',
      '    this.port.postMessage({played: this.played, received: this.received});',
      '  }',
      '  process(inputs, outputs) {',
      '    const left = outputs[0][0];',
      '    const right = outputs[0][1];',
      '    for (let i = 0; i < left.length; i++) {',
      '      const block = this.blocks[0];',
      '      if (block === undefined) { left[i] = 0; right[i] = 0; continue; }',
      '      left[i] = block[this.at] / 32768;',
      '      right[i] = block[this.at + 1] / 32768;',
      '      this.at += 2;',
      '      this.played++;',
      '      if (this.at >= block.length) { this.blocks.shift(); this.at = 0; }',
      '    }',
      '    if (this.played - this.reported >= 512) this.report();',
      '    return true;',
      '  }',
      '}',
      "registerProcessor('karvun-mix', KarvunMix);"
    ].join('\n'),
    workletUrl: null,

    // The next frames of the program's mix, as a copy of its 16-bit samples.
    take: function (frames) {
      var at = _karvun_audio_fill(frames) >> 1;
      KarvunAudio.taken += frames;
      return HEAP16.slice(at, at + 2 * frames);
    },

    // A worklet node on context playing what pull(frames) gives (Int16Array, stereo interleaved), kept lead
    // frames ahead; connected to destination. Resolves to the node, or rejects where worklets are missing.
    startWorklet: function (context, pull, lead, destination) {
      if (context.audioWorklet === undefined || typeof AudioWorkletNode === 'undefined') {
        return Promise.reject(new Error('no audio worklets'));
      }
      if (KarvunAudio.workletUrl === null) {
        KarvunAudio.workletUrl =
          URL.createObjectURL(new Blob([KarvunAudio.workletSource], {type: 'text/javascript'}));
      }
      return context.audioWorklet.addModule(KarvunAudio.workletUrl).then(function () {
        var node = new AudioWorkletNode(context, 'karvun-mix',
                                        {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
        var sent = 0;
        var topUp = function (played) {
          while (sent - played < lead) {
            var frames = Math.min(1024, lead - (sent - played));
            var block = pull(frames);
            node.port.postMessage(block, [block.buffer]);
            sent += frames;
          }
        };
        node.port.onmessage = function (event) { topUp(event.data.played); };
        topUp(0);
        node.connect(destination);
        return node;
      });
    },

    // Where worklets are missing: the main thread fills each buffer from the program as it is asked.
    startScript: function (context, destination) {
      var node = context.createScriptProcessor(1024, 0, 2);
      node.onaudioprocess = function (event) {
        var out = event.outputBuffer;
        var samples = KarvunAudio.take(out.length);
        var left = out.getChannelData(0);
        var right = out.getChannelData(1);
        for (var i = 0; i < out.length; i++) {
          left[i] = samples[2 * i] / 32768;
          right[i] = samples[2 * i + 1] / 32768;
        }
      };
      node.connect(destination);
      return node;
    }
  },

  // Opens the page's sound device; the rate of its frames, or 0 without Web Audio.
  karvun_page_audio_open__deps: ['$KarvunAudio', '$KarvunPage'],
  karvun_page_audio_open: function (rate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context === undefined) return 0;
    var audio;
    try {
      audio = new Context({sampleRate: rate});
    } catch (e) {
      try {
        audio = new Context();  // a browser that cannot choose the rate: the mix is made at the device's
      } catch (e2) {
        return 0;
      }
    }
    // What reaches the output, for the page's tests; it changes nothing.
    var analyser = audio.createAnalyser();
    analyser.fftSize = 2048;
    analyser.connect(audio.destination);
    KarvunAudio.context = audio;
    KarvunPage.audio = audio;
    KarvunPage.analyser = analyser;
    KarvunAudio.startWorklet(audio, KarvunAudio.take, KarvunAudio.lead, analyser).then(function (node) {
      if (KarvunAudio.context !== audio) return node.disconnect();
      KarvunAudio.node = node;
      KarvunAudio.path = 'worklet';
    }, function () {
      if (KarvunAudio.context !== audio) return;
      KarvunAudio.node = KarvunAudio.startScript(audio, analyser);
      KarvunAudio.path = 'script';
    });
    return audio.sampleRate;
  },

  karvun_page_audio_close__deps: ['$KarvunAudio', '$KarvunPage'],
  karvun_page_audio_close: function () {
    var audio = KarvunAudio.context;
    if (audio === null) return;
    if (KarvunAudio.node !== null) KarvunAudio.node.disconnect();
    KarvunAudio.node = null;
    KarvunAudio.context = null;
    KarvunPage.audio = null;
    audio.close().catch(function () {});
  },

  // The player's volume as the mix applies it, for the page's tests.
  karvun_page_volume__deps: ['$KarvunAudio'],
  karvun_page_volume: function (gain) {
    KarvunAudio.volume = gain;
  }
});
