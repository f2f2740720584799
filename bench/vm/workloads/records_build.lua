local tags = {"red", "green", "blue", "gold", "gray", "pink", "teal", "plum"}
local recs = {}
for i = 1, 100000 do recs[i] = {id = i, score = (i * 7919) % 100003, tag = tags[i % 8 + 1]} end
assert(recs[100000].score == 76246 and recs[100000].tag == "red")
