// The page's storage beside other pages of the game open at once, and what it tells the player about it.
//
// localStorage has no atomic read-modify-write across pages, and a page is told nothing before a phone
// drops it. So:
// - Each read-modify-write of the ranking is made under the storage lock (Web Locks), taken for it alone:
//   the program sleeps until it has the lock, reads, writes and lets go. Pages play at once; only their
//   saves take turns.
// - A lock is not enough: each page reads a copy of localStorage that the browser brings up to date on its
//   own time, later than the lock may pass. A holder that wrote leaves a mark (a number that only grows) in
//   localStorage after its writes, and the same number in IndexedDB, which every page reads alike; the next
//   holder reads on only once its copy shows that number or a later one.
// - What a page must keep when it is hidden or closed, where no lock can be waited for, goes into an entry
//   of its own that no other page writes: its score not ranked yet ("unranked/<page>", and a copy in
//   IndexedDB, which a killed browser keeps). The next page of the game ranks the entries of pages that are
//   gone (a page holds a lock of its own name while it lives) as it starts, under the lock, and names those
//   pages with the ranking's write so that none is ranked twice. Where the browser has no Web Locks this is
//   the merge: every page's score reaches the ranking through its own entry, however pages end.
// - A page showing a recording keeps nothing of the visitor's: it takes no lock, marks nothing and ranks
//   no other page's score.
// - A save the storage refuses is said once on the page, with what to do; a storage that is turned off is
//   said once at the start.
mergeInto(LibraryManager.library, {
  $KarvunStorage__postset: 'KarvunStorage.install();',
  $KarvunStorage: {
    page: '',
    locks: null,
    release: null,  // lets go of the storage lock, while this page holds it
    holding: 0,     // the holds of the lock taken and not let go yet (a ranking of several scores nests them)
    taking: null,   // the promise of the lock while it is being taken
    wrote: false,   // written under the lock since it was taken
    pending: [],    // IndexedDB's work to finish before the lock goes
    seen: 0,        // the last holder's mark, as IndexedDB had it when the lock was taken
    staleWaits: 0,  // the times this page's copy did not show the last mark within the hang guard
    orphans: [],    // [entry name, score] of pages that are gone, found under the lock
    startRanked: false,  // the scores of pages gone before this one started are ranked (or there were none)
    score: 0,       // the score this page's game has not ranked yet (0 for a recording shown)
    said: {},       // the notices given, by kind, once each
    saveFailed: false,
    rankingKey: 'Karvun.dat',
    unrankedPrefix: 'unranked/',

    install: function () {
      var self = KarvunStorage;
      window.karvunStorage = self;
      self.page = Date.now().toString(36) + '-' + Math.floor(Math.random() * 0x7fffffff).toString(36);
      self.locks = navigator.locks && typeof navigator.locks.request === 'function' ? navigator.locks : null;
      try {
        localStorage.setItem('karvun-probe', '1');
        localStorage.removeItem('karvun-probe');
      } catch (e) {
        if (e && e.name === 'SecurityError') self.tell('off-at-start');
      }
      self.openDatabase();
      // Held as long as this page lives: other pages know by it that this page's entries are no orphans.
      if (self.locks !== null) {
        self.locks.request('karvun-page/' + self.page, function () { return new Promise(function () {}); });
      }
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState !== 'hidden') return;
        self.keepUnranked();
        if (!KarvunPage.ended && Module._karvun_web_page_hidden) Module._karvun_web_page_hidden();
      });
      window.addEventListener('pagehide', function () {
        self.keepUnranked();
        if (!KarvunPage.ended && Module._karvun_web_page_gone) {
          KarvunPage.ended = true;
          Module._karvun_web_page_gone();
        }
      });
      // Another page's writes arriving in this page's copy: a holder waiting for them reads on.
      window.addEventListener('storage', function () { self.wake(); });
    },

    // Takes the storage lock (at once where this page holds it already, or where there are no Web Locks);
    // the promise is kept once this page's copy of the storage shows the last holder's writes.
    hold: function () {
      var self = KarvunStorage;
      self.holding++;
      if (self.taking !== null) return self.taking;
      if (self.locks === null || self.release !== null) return Promise.resolve();
      self.taking = new Promise(function (held) {
        self.locks.request('karvun-storage', function () {
          return new Promise(function (release) {
            self.release = release;
            self.wrote = false;
            self.catchUp().then(function () {
              self.taking = null;
              held();
            });
          });
        });
      });
      return self.taking;
    },

    // Lets go of one hold; the last one marks what was written under the lock, then the lock goes.
    letGo: function () {
      var self = KarvunStorage;
      if (self.holding > 0) self.holding--;
      if (self.holding > 0 || self.release === null) return;
      var release = self.release;
      var done = function () {
        // Taken again meanwhile (a save right after a save): kept for that one.
        if (self.holding > 0) return;
        self.release = null;
        release();
      };
      // IndexedDB's copies of pages ranked meanwhile go before the lock does.
      var pending = self.pending;
      self.pending = [];
      Promise.all(pending).then(function () {
        if (!self.wrote) return null;
        self.wrote = false;
        return self.mark();
      }).then(done);
    },

    // The marks: IndexedDB's is the last holder's that wrote; this page's copy has its writes when its
    // localStorage shows that number or a later one.
    markKey: 'karvun-storage-mark',
    database: null,
    openDatabase: function () {
      var self = KarvunStorage;
      self.database = new Promise(function (resolve) {
        try {
          var request = indexedDB.open('karvun-storage', 1);
          request.onupgradeneeded = function () {
            request.result.createObjectStore('marks');
            request.result.createObjectStore('unranked');
          };
          request.onsuccess = function () { resolve(request.result); };
          request.onerror = function () { resolve(null); };
        } catch (e) {
          resolve(null);
        }
      });
    },
    markInDatabase: function (value) {
      return KarvunStorage.database.then(function (db) {
        if (db === null) return 0;
        return new Promise(function (resolve) {
          try {
            var transaction = db.transaction('marks', value === undefined ? 'readonly' : 'readwrite');
            var store = transaction.objectStore('marks');
            var request = value === undefined ? store.get('last') : store.put(value, 'last');
            transaction.oncomplete = function () {
              resolve(value === undefined ? (Number(request.result) || 0) : value);
            };
            transaction.onerror = transaction.onabort = function () { resolve(0); };
          } catch (e) {
            resolve(0);
          }
        });
      });
    },
    shownMark: function () {
      try {
        return Number(localStorage.getItem(KarvunStorage.markKey)) || 0;
      } catch (e) {
        return Infinity;  // nothing to wait for in a storage that cannot be read
      }
    },
    mark: function () {
      var self = KarvunStorage;
      var value = Math.max(self.seen, self.shownMark() === Infinity ? 0 : self.shownMark()) + 1;
      try {
        localStorage.setItem(self.markKey, String(value));
      } catch (e) {
        return Promise.resolve();
      }
      return self.markInDatabase(value);
    },
    // Waits until this page's copy of localStorage shows the last holder's mark. The storage events of
    // other pages' writes wake it; a guard of 10 s (counted in staleWaits) keeps a page whose copy never
    // shows it (a holder killed between its two marks) from waiting for ever.
    waiting: null,
    wake: function () {
      if (KarvunStorage.waiting !== null) KarvunStorage.waiting();
    },
    catchUp: function () {
      var self = KarvunStorage;
      return self.markInDatabase(undefined).then(function (last) {
        self.seen = last;
        if (self.shownMark() >= last) return null;
        return new Promise(function (resolve) {
          var guard = Date.now() + 10000;
          var check = function () {
            if (self.shownMark() >= last) {
              self.waiting = null;
              resolve();
            } else if (Date.now() > guard) {
              self.waiting = null;
              self.staleWaits++;
              resolve();
            } else {
              setTimeout(check, 20);
            }
          };
          self.waiting = check;
          check();
        });
      });
    },

    // The unranked entries of pages that hold no lock of their name (held: the names of the locks held; null
    // where the browser has none, when every other page's entry counts as gone): localStorage's, and
    // IndexedDB's (durable: page to score), less those of pages ranked already.
    findOrphans: function (held, durable) {
      var self = KarvunStorage;
      var scores = {};
      try {
        for (var i = 0; i < localStorage.length; i++) {
          var key = localStorage.key(i);
          if (key !== null && key.indexOf(self.unrankedPrefix) === 0)
            scores[key.slice(self.unrankedPrefix.length)] = localStorage.getItem(key);
        }
      } catch (e) {
        self.orphans = [];
        return Promise.resolve();
      }
      Object.keys(durable || {}).forEach(function (page) {
        if (!(page in scores)) scores[page] = durable[page];
      });
      var ranked = self.rankedPages();
      var found = [];
      var forgotten = [];
      Object.keys(scores).forEach(function (page) {
        if (page === self.page || (held !== null && held.indexOf('karvun-page/' + page) >= 0)) return;
        if (ranked.indexOf(page) >= 0) {
          forgotten.push(self.forgetDurable(page));
          return;
        }
        var score = parseInt(scores[page], 10);
        found.push([page, score > 0 && score <= 0x7fffffff ? score : 0]);
      });
      self.orphans = found;
      return Promise.all(forgotten);
    },
    // Under the lock: the orphans as findOrphans leaves them.
    lookForOrphans: function () {
      var self = KarvunStorage;
      var held = self.locks === null ? Promise.resolve(null) : self.locks.query().then(function (state) {
        return state.held.map(function (lock) { return lock.name; });
      }, function () { return []; });
      return held.then(function (names) {
        return self.durable('all').then(function (durable) { return self.findOrphans(names, durable); });
      });
    },

    // This page's score not ranked yet, kept in its own entry: no other page writes it, so nothing is lost
    // when two pages are closed at once. A copy goes into IndexedDB, which keeps it even if the browser is
    // killed at once after; kept says which score is kept so.
    kept: 0,
    keptDurably: false,
    keepUnranked: function () {
      var self = KarvunStorage;
      var score = self.score;
      if (KarvunPage.ended || KarvunPage.replaying || !(score > 0)) return;
      try {
        localStorage.setItem(self.unrankedPrefix + self.page, String(score));
      } catch (e) {
        self.failedWrite('Karvun.dat', e);
      }
      self.keptDurably = true;
      self.durable('put', self.page, score).then(function (done) {
        if (done) self.kept = score;
      });
    },

    // This page's game wrote the ranking with its score in it, under the lock: the page's own entry goes,
    // named with the ranking's write.
    wroteRanking: function () {
      var self = KarvunStorage;
      if (!self.keptDurably) return;
      self.keptDurably = false;
      self.kept = 0;
      self.noteRanked(self.page);
    },
    // This page's game ranked its score, and a save that changed nothing wrote no ranking: the page's own
    // entry goes (it holds a score the ranking's three are all above, which could never change it).
    ownRanked: function () {
      var self = KarvunStorage;
      if (!self.keptDurably) return;
      self.keptDurably = false;
      self.kept = 0;
      try {
        localStorage.removeItem(self.unrankedPrefix + self.page);
      } catch (e) {}
      self.durable('delete', self.page);
    },

    // The pages whose scores are in the ranking, named in localStorage with the ranking's own write until
    // their copies in IndexedDB are gone too, so that no copy is ranked twice.
    rankedKey: 'karvun-ranked-pages',
    rankedPages: function () {
      try {
        var list = JSON.parse(localStorage.getItem(KarvunStorage.rankedKey) || '[]');
        return Array.isArray(list) ? list : [];
      } catch (e) {
        return [];
      }
    },
    noteRanked: function (page) {
      var self = KarvunStorage;
      try {
        localStorage.removeItem(self.unrankedPrefix + page);
        var ranked = self.rankedPages();
        if (ranked.indexOf(page) < 0) ranked.push(page);
        localStorage.setItem(self.rankedKey, JSON.stringify(ranked));
        self.wrote = true;
      } catch (e) {}
      var forgotten = self.forgetDurable(page);
      self.pending.push(forgotten);
      return forgotten;
    },
    forgetDurable: function (page) {
      var self = KarvunStorage;
      return self.durable('delete', page).then(function (done) {
        if (!done) return;
        try {
          var ranked = self.rankedPages().filter(function (other) { return other !== page; });
          if (ranked.length > 0) {
            localStorage.setItem(self.rankedKey, JSON.stringify(ranked));
          } else {
            localStorage.removeItem(self.rankedKey);
          }
        } catch (e) {}
      });
    },
    // IndexedDB's copy of the unranked entries: op 'put' (page, score) or 'delete' (page), true once done;
    // 'all', the entries as page to score.
    durable: function (op, page, score) {
      var self = KarvunStorage;
      var none = op === 'all' ? {} : false;
      if (self.database === null) return Promise.resolve(none);
      return self.database.then(function (db) {
        if (db === null) return none;
        return new Promise(function (resolve) {
          try {
            var transaction = db.transaction('unranked', op === 'all' ? 'readonly' : 'readwrite');
            var store = transaction.objectStore('unranked');
            var all = {};
            if (op === 'put') {
              store.put(score, page);
            } else if (op === 'delete') {
              store.delete(page);
            } else {
              store.openCursor().onsuccess = function (e) {
                var cursor = e.target.result;
                if (!cursor) return;
                all[cursor.key] = cursor.value;
                cursor.continue();
              };
            }
            transaction.oncomplete = function () { resolve(op === 'all' ? all : true); };
            transaction.onerror = transaction.onabort = function () { resolve(none); };
          } catch (e) {
            resolve(none);
          }
        });
      });
    },

    failedWrite: function (key, error) {
      var self = KarvunStorage;
      if (key === self.rankingKey) self.saveFailed = true;
      var texts = window.karvunTexts;
      var what = key === self.rankingKey ? texts.theRanking : texts.yourSettings;
      self.tell(error && error.name === 'QuotaExceededError' ? 'full' : 'refused', what);
    },

    // A notice over the page (not over the picture), once for each kind.
    tell: function (kind, what) {
      var self = KarvunStorage;
      if (self.said[kind]) return;
      self.said[kind] = true;
      var text = kind === 'off-at-start' ? window.karvunTexts.storageOff
                                         : window.karvunText(kind === 'full' ? 'storageFull' : 'storageRefused',
                                                             {what: what});
      var show = function () {
        var box = document.getElementById('storage-notice');
        if (box === null) return;
        box.querySelector('.text').textContent = text;
        box.hidden = false;
        KarvunPage.fit();
      };
      if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', show);
      } else {
        show();
      }
    },

    // A read-modify-write of one entry as the game's saves make it, under the same lock: edit gets the
    // stored text (null when there is none) and returns the new one. For a test of the lock itself.
    update: function (key, edit) {
      var self = KarvunStorage;
      return self.hold().then(function () {
        localStorage.setItem(key, edit(localStorage.getItem(key)));
        self.wrote = true;
        self.letGo();
      });
    }
  },

  // The program's sleep: the page's events and painting run meanwhile.
  karvun_page_sleep__deps: ['$KarvunStorage'],
  karvun_page_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      // The program sleeps once it has drawn its first picture (a frame, or the help over it).
      if (window.karvunLoading && !window.karvunLoading.done) window.karvunLoading.started();
      setTimeout(wakeUp, ms);
    });
  },

  // Takes the storage lock for a read-modify-write of the ranking: the program sleeps until it has it.
  // Called from the page's own events (the program asleep), it cannot wait and returns at once.
  karvun_storage_lock__deps: ['$KarvunStorage'],
  karvun_storage_lock: function () {
    var self = KarvunStorage;
    if (Asyncify.state === Asyncify.State.Normal) {
      if (Asyncify.currData) return;  // the program is asleep: a page's event calls it
      // Held already, or no locks in this browser: nothing to wait for.
      if (self.taking === null && (self.locks === null || self.release !== null)) {
        self.holding++;
        return;
      }
    }
    return Asyncify.handleSleep(function (wakeUp) {
      self.hold().then(function () { wakeUp(); });
    });
  },
  karvun_storage_unlock__deps: ['$KarvunStorage'],
  karvun_storage_unlock: function () {
    if (Asyncify.currData) return;
    KarvunStorage.letGo();
  },

  // Under the lock (karvun_storage_lock first): looks for the entries of pages that are gone. Their scores
  // are then karvun_storage_orphan(i), -1 past the last; karvun_storage_ranked(count) once ranked.
  karvun_storage_find_orphans__deps: ['$KarvunStorage'],
  karvun_storage_find_orphans: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      KarvunStorage.lookForOrphans().then(function () { wakeUp(); });
    });
  },
  karvun_storage_orphan__deps: ['$KarvunStorage'],
  karvun_storage_orphan: function (i) {
    var orphan = KarvunStorage.orphans[i];
    return orphan === undefined ? -1 : orphan[1];
  },
  karvun_storage_ranked__deps: ['$KarvunStorage'],
  karvun_storage_ranked: function (count) {
    var orphans = KarvunStorage.orphans;
    var forgotten = [];
    for (var i = 0; i < count && i < orphans.length; i++) forgotten.push(KarvunStorage.noteRanked(orphans[i][0]));
    KarvunStorage.orphans = [];
    // Still under the lock until IndexedDB's copies are gone too.
    return Asyncify.handleSleep(function (wakeUp) {
      Promise.all(forgotten).then(function () {
        KarvunStorage.startRanked = true;
        wakeUp();
      });
    });
  },

  // The score this page's game would rank if it ended now (0 for a recording shown), after each pass.
  karvun_storage_score__deps: ['$KarvunStorage'],
  karvun_storage_score: function (score) {
    KarvunStorage.score = score;
  },
  // This page's game ranked its score (its new game started, or the program ended).
  karvun_storage_own_ranked__deps: ['$KarvunStorage'],
  karvun_storage_own_ranked: function () {
    KarvunStorage.ownRanked();
  }
});
