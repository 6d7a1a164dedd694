// A program run by node sees node's environment, as a native program sees its own:
// without this, getenv would only know the runtime's few made-up variables.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof ENV !== 'undefined' && typeof process !== 'undefined') Object.assign(ENV, process.env);
});
