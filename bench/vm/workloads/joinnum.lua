local n = 200000
local t = {}
for i = 0, n - 1 do t[i + 1] = "line " .. i .. ": value " .. i * 3 .. " done" end
local s = table.concat(t, "\n")
local out = ""
for i = 1, 20000 do out = out .. i end
assert(#s == 6051849 and #out == 88894)
