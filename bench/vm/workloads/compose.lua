local function adder(n) return function(x) return x + n end end
local function compose(f, g) return function(x) return f(g(x)) end end
local s = 0
for i = 1, 1000000 do
  local h = compose(adder(i), adder(1))
  s = s + h(0) + h(i)
end
assert(s == 1500003500000)
