; A program that joins a list of eight million numbers, each with six decimals to write.
items = {}
for i = 0, 7999999 do
  items[i] = i / 7
end
print "start"
joined = Concat(items, ",")
print "joined"
