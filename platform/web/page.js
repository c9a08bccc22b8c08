// The page's side of the program: its canvas, the text below it once the
// program has started, and the status it ends with, with a way to start it
// again, or why it stopped.
var Module = {
  canvas: document.getElementById('window'),
  postRun: function () {
    document.getElementById('below').hidden = false;
  },
  onExit: function (status) {
    Module.say('exit status ' + status);
    document.getElementById('again').hidden = false;
  },
  onAbort: function (what) {
    Module.say('stopped: ' + what);
  },
  say: function (text) {
    document.getElementById('below').hidden = false;
    document.getElementById('status').textContent = text;
  },
};
