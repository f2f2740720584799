; label: stdlib.system
; Concat joins the strings and numbers of a list with a separator, over all of it or from a first
; index to a last, and an item of any other type fails with 1197. Joining 20,000 lines makes the
; result and nothing else: the bytes in use grow by its size alone (about 200 KB), where a join
; through partial strings left several times that to the collector.
call ExitOnError(false)
list = {"a", 1.5, 0 - 2, "", 1e15}
print Concat(list, ", ")
print Concat(list, "", 1, 2)
print Concat(list, "-", 3)
print "empty", Concat({}, "-"), StrLen(Concat({}, "-")), Concat({"x"}, "-")
x = Concat({"a", {}}, ",")
print "table item", GetLastError()
lines = {}
for i = 0, 19999 do
lines[i] = "line " .. i
end
call CollectGarbage()
call CollectGarbage(1000000)
before = GCInfo()
s = Concat(lines, "\n")
after = GCInfo()
print StrLen(s), MidStr(s, 0, 13), RightStr(s, 10)
if after - before < 300 then
print "grew by the result alone"
else
print "grew by", after - before, "KB"
end
