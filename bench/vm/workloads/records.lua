local tags = {"red", "green", "blue", "gold", "gray", "pink", "teal", "plum"}
local recs = {}
for i = 1, 100000 do recs[i] = {id = i, score = (i * 7919) % 100003, tag = tags[i % 8 + 1]} end
table.sort(recs, function(a, b) return a.score < b.score end)
local s = 0
for i = 1, 100000 do local r = recs[i] s = s + r.score * (i - 1) + r.id end
assert(s == 333340552001313)
