// The way out of the page's allocator (allocator.cpp): a block it cannot
// meet stops the program, told to the page through its onAbort and to the
// console through the runtime's own report.
mergeInto(LibraryManager.library, {
  quatviewOutOfMemory: function (size) {
    abort('quatview is out of memory: a block of ' + size + ' bytes cannot be met');
  },
});
