local names = {"click", "key", "move", "tick", "draw", "focus", "blur", "resize"}
local handlers = {}
for k = 1, 8 do handlers[names[k]] = {n = 0} end
local function counter() local c = 0 return function(v) c = c + v return c end end
for j = 0, 19 do local h = handlers[names[j % 8 + 1]] h.n = h.n + 1 h[h.n] = counter() end
for i = 0, 1999999 do
  local h = handlers[names[i % 8 + 1]]
  for k = 1, h.n do h[k](1) end
end
local s = 0
for k = 1, 8 do local h = handlers[names[k]] for j = 1, h.n do s = s + h[j](0) end end
assert(s == 5000000)
