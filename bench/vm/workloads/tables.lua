local n = 1000000
local sum = 0
for r = 1, 50 do
  local t = {}
  for i = 1, n do t[i] = i + r end
  for i = 1, n do sum = sum + t[i] end
end
assert(sum == 25001300000000)
