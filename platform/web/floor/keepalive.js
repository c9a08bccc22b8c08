// The floor's one mend, which any GLUT program on this toolkit needs and
// the viewer's glue makes too (mends.js): the main loop keeps the runtime
// alive. Without it the runtime, which ends when the program exits, ends
// after the first frame, and the toolkit shrinks the canvas to 1 by 1.
mergeInto(LibraryManager.library, {
  $floorToolkitMainLoop: LibraryManager.library.glutMainLoop,
  $floorToolkitMainLoop__deps: LibraryManager.library.glutMainLoop__deps || [],
  glutMainLoop__deps: ['$floorToolkitMainLoop', '$runtimeKeepalivePush'],
  glutMainLoop: function () {
    runtimeKeepalivePush();
    floorToolkitMainLoop();
  },
});
