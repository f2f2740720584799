; Nothing, in a display of 1920x1080: the memory an empty program takes at that size.
.declare display 1 width=1920 height=1080
.source "@empty_1080"
.maxstack 2
  RETURN r0 1
