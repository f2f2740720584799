; the player's start-up and exit alone
.maxstack 2
.lineno 1
  RETURN r0 1
