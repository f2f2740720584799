local base = string.rep("x", 39990)
local t = {}
for i = 1, 5000 do t[i] = base .. (1000000000 + i) end
assert(#t[5000] == 40000 and t[1] ~= t[2])
