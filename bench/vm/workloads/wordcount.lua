local counts, words, n = {}, {}, 0
setmetatable(counts, {__index = function(_, w) words[n + 1] = w n = n + 1 return 0 end})
for line in io.lines("words.txt") do
  for w in line:gmatch("%S+") do counts[w] = counts[w] + 1 end
end
table.sort(words, function(a, b)
  local ca, cb = counts[a], counts[b]
  if ca ~= cb then return ca > cb end
  return a < b
end)
assert(n == 4980 and words[1] == "ba" and counts.ba == 2767 and words[n] == "zevonoke")
