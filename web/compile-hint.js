//# allFunctionsCalledOnLoad
// Chromium reads the line above as a hint to compile every function of
// fingerfall.js as the file arrives, off the main thread, instead of each one
// the first time it runs: nearly all of them run while the game starts (the
// runtime, its file system and the WebGL glue). Other browsers ignore it.
