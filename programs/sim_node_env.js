// karvun-sim under node: the process's environment, as the native simulator sees it (the fault-injection
// variables among it), instead of the fixed one the runtime would make up.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
