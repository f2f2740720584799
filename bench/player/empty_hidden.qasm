; Nothing, with display 1 hidden: start-up and exit without opening a window.
.declare display 1 flags=0x800
.source "@empty_hidden"
.maxstack 2
  RETURN r0 1
