local s = ""
for round = 0, 14 do
  for part = 0, 19 do s = string.rep("x", (part + 1) * 100000) end
end
assert(#s == 2000000)
