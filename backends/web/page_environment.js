// The program's environment in a page: what window.karvunEnvironment holds (a test's switches, such as
// KARVUN_FIRST_HELP=off), as the game sees its environment on Linux.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, window.karvunEnvironment || {});
});
