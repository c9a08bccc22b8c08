// The page's side of the program: its canvas, and the status it ends with,
// or why it stopped.
var Module = {
  canvas: document.getElementById('window'),
  onExit: function (status) {
    document.getElementById('status').textContent = 'exit status ' + status;
  },
  onAbort: function (what) {
    document.getElementById('status').textContent = 'stopped: ' + what;
  },
};
