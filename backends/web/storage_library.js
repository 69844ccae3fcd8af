// The page's storage beside other pages of the game open at once, and what it tells the player about it.
//
// localStorage has no atomic read-modify-write across pages, and a page is told nothing before a phone
// drops it. So:
// - A page runs its program only while it holds the storage lock (Web Locks): every save the game makes is
//   a whole read-modify-write under it. The page keeps the lock across the program's sleeps until another
//   page asks for it (on a BroadcastChannel); then it lets go between two passes.
// - A lock is not enough: each page reads a copy of localStorage that the browser brings up to date on its
//   own time, later than the lock may pass. The last holder that wrote leaves a mark in localStorage, after
//   its writes, and the same mark in IndexedDB, which every page reads alike; the next holder waits until
//   its copy shows the mark before its program runs.
// - What a page must keep when it is hidden or closed, where no lock can be waited for, goes into entries of
//   its own: its score not ranked yet ("unranked/<page>", and a copy in IndexedDB, which a killed browser
//   keeps). A page that holds the lock ranks the entries of pages that are gone (a page holds a lock of its
//   own name while it lives) and names those pages with the ranking's write. Where the browser has no Web
//   Locks, the entries are ranked as a page starts.
// - A save the storage refuses is said once on the page, with what to do; a storage that is turned off is
//   said once at the start.
mergeInto(LibraryManager.library, {
  $KarvunStorage__postset: 'KarvunStorage.install();',
  $KarvunStorage: {
    page: '',
    locks: null,
    release: null,  // lets go of the storage lock, while this page holds it
    heldSince: 0,
    requesting: false,  // asked for it
    catching: false,  // had it, bringing the storage up to date
    waiters: [],  // to call once it is had
    wanted: false,  // another page asked for it
    dirty: false,  // written under it since the last mark
    committing: false,  // marking what was written
    channel: null,
    orphans: [],    // [entry name, score] of pages that are gone, found under the lock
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
      if (self.locks !== null) {
        self.openDatabase();
        if (typeof BroadcastChannel === 'function') {
          self.channel = new BroadcastChannel('karvun-storage');
          self.channel.onmessage = function (e) { if (e.data === 'wanted') self.asked(); };
        }
        // Held as long as this page lives: other pages know by it that this page's entries are no orphans.
        self.locks.request('karvun-page/' + self.page, function () { return new Promise(function () {}); });
        addRunDependency('karvun-storage');
        self.acquire(function () { removeRunDependency('karvun-storage'); });
      } else {
        self.findOrphans(null, null);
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
    },

    // Takes the storage lock (at once where it is held already, or where there are no Web Locks), then calls
    // then. Every time it is had anew, this page's copy of the storage is brought up to the last holder's
    // writes, and the entries of pages that are gone are looked for, for the program to rank in its pass.
    acquire: function (then) {
      var self = KarvunStorage;
      if (self.locks === null || (self.release !== null && !self.catching)) {
        then();
        return;
      }
      self.waiters.push(then);
      if (self.requesting || self.catching) return;
      self.requesting = true;
      if (self.channel !== null) self.channel.postMessage('wanted');
      self.locks.request('karvun-storage', function () {
        return new Promise(function (release) {
          self.release = release;
          self.heldSince = Date.now();
          self.requesting = false;
          self.catching = true;
          self.catchUp().then(function () {
            if (!self.orphanCheckDue()) return null;
            return self.locks.query().then(function (state) {
              return self.durable('all').then(function (durable) {
                self.findOrphans(state.held.map(function (lock) { return lock.name; }), durable);
              });
            }, function () {});
          }).then(function () {
            self.catching = false;
            var waiters = self.waiters;
            self.waiters = [];
            waiters.forEach(function (waiter) { waiter(); });
          });
        });
      });
    },

    // After a pass of the program (or an update): what it wrote is marked, and the lock goes to a page that
    // asked for it.
    // One mark at a time: writes made while one is being marked are marked after it, before the lock goes.
    passDone: function () {
      var self = KarvunStorage;
      if (self.committing) return;
      if (self.dirty && self.release !== null) {
        self.dirty = false;
        self.committing = true;
        self.mark().then(function () {
          self.committing = false;
          self.passDone();
        });
      } else if (self.wanted) {
        self.letGo();
      }
    },

    letGo: function () {
      var self = KarvunStorage;
      if (self.release === null || self.catching || self.committing || self.dirty) return;
      // Frames drawn as fast as they come (a test's) keep it a frame's time before another page has it.
      if (window.karvunUnpaced === true && Date.now() - self.heldSince < 16) return;
      var release = self.release;
      self.release = null;
      self.wanted = false;
      release();
    },

    // Another page asks for the lock: this page lets go at once (its program is asleep whenever this runs).
    asked: function () {
      var self = KarvunStorage;
      self.wanted = true;
      if (self.release !== null && self.waiters.length === 0) self.letGo();
    },

    // The marks: IndexedDB's names the last write under the lock; this page's copy has it all when its
    // localStorage shows the same mark.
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
        if (db === null) return undefined;
        return new Promise(function (resolve) {
          try {
            var transaction = db.transaction('marks', value === undefined ? 'readonly' : 'readwrite');
            var store = transaction.objectStore('marks');
            var request = value === undefined ? store.get('last') : store.put(value, 'last');
            transaction.oncomplete = function () { resolve(value === undefined ? request.result : value); };
            transaction.onerror = transaction.onabort = function () { resolve(undefined); };
          } catch (e) {
            resolve(undefined);
          }
        });
      });
    },
    markCount: 0,
    mark: function () {
      var self = KarvunStorage;
      var value = self.page + '/' + (++self.markCount);
      try {
        localStorage.setItem(self.markKey, value);
      } catch (e) {
        return Promise.resolve();
      }
      return self.markInDatabase(value);
    },
    // Waits (2 s at most) until this page's copy of localStorage shows the last holder's mark.
    catchUp: function () {
      var self = KarvunStorage;
      return self.markInDatabase(undefined).then(function (last) {
        if (last === undefined) return null;
        var shown = function () {
          try {
            return localStorage.getItem(self.markKey) === last;
          } catch (e) {
            return true;
          }
        };
        if (shown()) return null;
        return new Promise(function (resolve) {
          var until = Date.now() + 2000;
          var poll = function () {
            if (shown() || Date.now() > until) {
              resolve();
            } else {
              setTimeout(poll, 1);
            }
          };
          poll();
        });
      });
    },

    // Looked for as the page starts, and every few seconds after.
    nextOrphanCheck: 0,
    orphanCheckDue: function () {
      var now = Date.now();
      if (now < KarvunStorage.nextOrphanCheck) return false;
      KarvunStorage.nextOrphanCheck = now + 5000;
      return true;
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
        return;
      }
      Object.keys(durable || {}).forEach(function (page) {
        if (!(page in scores)) scores[page] = durable[page];
      });
      var ranked = self.rankedPages();
      var found = [];
      Object.keys(scores).forEach(function (page) {
        if (page === self.page || (held !== null && held.indexOf('karvun-page/' + page) >= 0)) return;
        if (ranked.indexOf(page) >= 0) {
          self.forgetDurable(page);
          return;
        }
        var score = parseInt(scores[page], 10);
        found.push([page, score > 0 && score <= 0x7fffffff ? score : 0]);
      });
      self.orphans = found;
    },

    // This page's score not ranked yet, kept in its own entry: no other page writes it, so nothing is lost
    // when two pages are closed at once. A copy goes into IndexedDB, which keeps it even if the browser is
    // killed at once after; kept says which score is kept so.
    kept: 0,
    keptDurably: false,
    keepUnranked: function () {
      var self = KarvunStorage;
      var score = KarvunPage.view.score;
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

    // The ranking was written by this page's game, which ranked its score in it: the page's own entry goes.
    wroteRanking: function () {
      var self = KarvunStorage;
      try {
        localStorage.removeItem(self.unrankedPrefix + self.page);
      } catch (e) {}
      if (self.keptDurably) self.noteRanked(self.page);
      self.keptDurably = false;
      self.kept = 0;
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
      } catch (e) {}
      self.forgetDurable(page);
    },
    forgetDurable: function (page) {
      var self = KarvunStorage;
      self.durable('delete', page).then(function (done) {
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
      var what = key === self.rankingKey ? 'the ranking' : 'your settings';
      if (error && error.name === 'QuotaExceededError') {
        self.tell('full', 'The game could not save ' + what + ': this browser\'s storage for the site is full. ' +
                          'Remove other data of this site in the browser\'s settings, then play on.');
      } else {
        self.tell('refused', 'The game could not save ' + what + ': this browser refuses the site its ' +
                             'storage. Allow this site\'s data in the browser\'s settings, then reload.');
      }
    },

    // A notice over the page (not over the picture), once for each kind.
    tell: function (kind, text) {
      var self = KarvunStorage;
      if (self.said[kind]) return;
      self.said[kind] = true;
      if (kind === 'off-at-start') {
        text = 'This browser does not let the game keep anything here: the ranking and your settings are ' +
               'lost when the page closes. Allow this site\'s data in the browser\'s settings to keep them.';
      }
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
      return new Promise(function (resolve) {
        self.acquire(function () {
          localStorage.setItem(key, edit(localStorage.getItem(key)));
          self.dirty = true;
          self.passDone();
          resolve();
        });
      });
    }
  },

  // The program's only sleep: the storage lock goes to another page that asked for it, and is this
  // program's again before it wakes.
  karvun_page_sleep__deps: ['$KarvunStorage'],
  karvun_page_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      // The program sleeps once it has drawn its first picture (a frame, or the help over it).
      if (window.karvunLoading && !window.karvunLoading.done) window.karvunLoading.started();
      KarvunStorage.passDone();
      setTimeout(function () { KarvunStorage.acquire(wakeUp); }, ms);
    });
  },

  // The score of the i-th entry of a page that is gone, or -1 past the last; karvun_storage_ranked(i) once
  // it is ranked.
  karvun_storage_orphan__deps: ['$KarvunStorage'],
  karvun_storage_orphan: function (i) {
    var orphan = KarvunStorage.orphans[i];
    if (orphan === undefined) return -1;
    // Another page may have ranked it since it was found.
    return KarvunStorage.rankedPages().indexOf(orphan[0]) >= 0 ? 0 : orphan[1];
  },

  karvun_storage_ranked__deps: ['$KarvunStorage'],
  karvun_storage_ranked: function (count) {
    var orphans = KarvunStorage.orphans;
    for (var i = 0; i < count && i < orphans.length; i++) KarvunStorage.noteRanked(orphans[i][0]);
    KarvunStorage.orphans = [];
  }
});
