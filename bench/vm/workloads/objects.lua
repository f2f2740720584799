local Account = {}
Account.__index = Account
function Account:deposit(v) self.balance = self.balance + v self.count = self.count + 1 end
function Account:get() return self.balance end
local a = setmetatable({balance = 0, count = 0}, Account)
local s = 0
for i = 1, 3000000 do a:deposit(1) s = s + a:get() end
assert(s == 4500001500000 and a.count == 3000000)
