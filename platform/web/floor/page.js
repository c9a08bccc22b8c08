// The bare page's side of the floor: its canvas, nothing more.
var Module = { canvas: document.getElementById('window') };
