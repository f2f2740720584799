local n = 200000
local t = {}
for i = 0, n - 1 do t[i + 1] = "line " .. i .. ": value " .. i * 3 .. " done" end
local s = table.concat(t, "\n")
assert(#s == 6051849)
