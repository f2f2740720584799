; A program that sorts a list of eight million numbers, from the largest down, with no compare
; function: no script line runs while it sorts.
items = {}
for i = 0, 7999999 do
  items[i] = 8000000 - i
end
print "start"
call Sort(items)
print "sorted"
