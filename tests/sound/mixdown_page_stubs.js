// The page's functions that the web back end's sound file names, for the mixdown under node, which opens no
// sound device and shows no page: none of them is called there.
mergeInto(LibraryManager.library, {
  karvun_page_audio_open: function () { throw new Error('the mixdown opens no sound device'); },
  karvun_page_audio_close: function () {},
  karvun_page_volume: function () {},
  karvun_page_paused: function () {}
});
