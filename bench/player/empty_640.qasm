; Nothing, in a display of 640x480: the memory an empty program takes at that size.
.declare display 1 width=640 height=480
.source "@empty_640"
.maxstack 2
  RETURN r0 1
