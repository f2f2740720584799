// Operators across types: conversions, arithmetic, equality, order, concatenation, indexed
// reads and writes through events, and the absence cache.
#include <cmath>
#include <cstring>

#include "engine/errcodes.h"
#include "tests/engine/meta/meta_fixture.h"

namespace {

using namespace qm;

// A value described in a case table; tables are made fresh for each case.
struct V {
  // Each kind reads its own field. n is used for Num, and for Bool as 1.0 or 0.0. s is used for
  // Str. s stays "" for every other kind, so failure messages can stream it for any case.
  enum Kind { Nil, Num, Str, Tab, Bool } kind;
  double n = 0;
  const char* s = "";
};
V vnil() {
  return {V::Nil};
}
V vnum(double n) {
  return {V::Num, n};
}
V vstr(const char* s) {
  return {V::Str, 0, s};
}
V vtab() {
  return {V::Tab};
}
V vbool(bool b) {
  return {V::Bool, b ? 1.0 : 0.0};
}

// Lets case tables describe operands as plain V values and turns each one into a live engine value
// with the fixture's nil, num, str, table and boolean makers.
class ValueTest : public MetaTest {
 protected:
  // Every Tab case builds a new table, so two vtab() operands are always distinct objects. The
  // return after the switch only gives the function a value on every path.
  qmValue make(const V& v) {
    switch (v.kind) {
      case V::Nil:
        return nil();
      case V::Num:
        return num(v.n);
      case V::Str:
        return str(v.s);
      case V::Tab:
        return table();
      case V::Bool:
        return boolean(v.n != 0);
    }
    return nil();
  }
};

// ---- conversions ------------------------------------------------------------------------------

TEST_F(ValueTest, ToNumber) {
  // out is compared only when ok says vm_tonumber returned a pointer. These cases convert nil to
  // 0, and accept strings with surrounding spaces and with a $ or 0x prefix, so "$FF" gives 255.
  // Empty strings, trailing letters, tables and booleans all fail.
  struct Case {
    V in;
    bool ok;
    double out;
  } cases[] = {
      {vnil(), true, 0},         {vnum(2.5), true, 2.5},   {vstr("12"), true, 12},
      {vstr(" 7 "), true, 7},    {vstr("$FF"), true, 255}, {vstr("0x10"), true, 16},
      {vstr("1e3"), true, 1000}, {vstr("x"), false, 0},    {vstr(""), false, 0},
      {vstr("12a"), false, 0},   {vtab(), false, 0},       {vbool(true), false, 0},
  };
  for (const Case& c : cases) {
    qmValue v = make(c.in), tmp;
    // tmp is scratch storage the conversion may fill and point r at, so the result is read only
    // through r, never from v.
    const qmValue* r = vm_tonumber(&v, &tmp);
    ASSERT_EQ(r != nullptr, c.ok) << c.in.s;
    if (r) {
      EXPECT_EQ(r->v.n, c.out) << c.in.s;
    }
  }
}

TEST_F(ValueTest, ToStringConvertsInPlace) {
  struct Case {
    V in;
    const char* out;
  } cases[] = {
      {vnil(), ""},
      {vnum(0.1), "0.1"},
      {vnum(1e15), "1e+15"},
      {vnum(1e14), "1e+14"},
      {vnum(-0.0), "-0"},
      {vnum(12), "12"},
      {vnum(1.0 / 3), "0.33333333333333"},
      {vnum(123456789012345678.0), "1.2345678901235e+17"},
      {vstr("same"), "same"},
  };
  // vm_tostring rewrites the stack cell itself, so each value is pushed first and the same cell is
  // then checked for a string. Numbers keep 14 significant digits, so 1/3 prints as
  // 0.33333333333333. 1e14 already uses exponent form, and nil becomes the empty string.
  for (const Case& c : cases) {
    qmValue* cell = push(make(c.in));
    ASSERT_TRUE(vm_tostring(L, cell));
    ASSERT_TRUE(ttisstring(cell));
    EXPECT_EQ(text(*cell), c.out);
  }
  // A table is not converted: the call answers false and the cell still holds the table.
  qmValue* t = push(table());
  EXPECT_FALSE(vm_tostring(L, t));
  EXPECT_TRUE(ttistable(t));
}

// ---- arithmetic -------------------------------------------------------------------------------

TEST_F(ValueTest, ArithmeticAcrossTypes) {
  // event selects the operation by its QM_EV_ code. Traced cases: "$10" + 1 is 16 + 1 = 17. "7.9"
  // DIVINT "2.9" gives 3, so both operands are truncated to 7 and 2 first. -7 MOD 2 is -1, keeping
  // the dividend's sign. "-1" OR nil is all 32 bits set. DIVINT by "0.4" raises a zero division
  // because the divisor truncates to 0.
  struct Case {
    V a, b;
    int32_t event;
    double result;  // when error is 0
    int32_t error;
  } cases[] = {
      {vnil(), vnum(1), QM_EV_ADD, 1, 0},
      {vnum(1), vnil(), QM_EV_SUB, 1, 0},
      {vnil(), vnil(), QM_EV_MUL, 0, 0},
      {vstr("2"), vstr("3"), QM_EV_MUL, 6, 0},
      {vstr("$10"), vnum(1), QM_EV_ADD, 17, 0},
      {vstr("10"), vstr("4"), QM_EV_DIV, 2.5, 0},
      {vstr("7.9"), vstr("2.9"), QM_EV_DIVINT, 3, 0},
      {vnum(-7), vstr("2"), QM_EV_MOD, -1, 0},
      {vstr("-1"), vnil(), QM_EV_OR, 4294967295.0, 0},
      {vstr("1"), vstr("31"), QM_EV_LSH, 2147483648.0, 0},
      {vnum(5e9), vstr("1"), QM_EV_AND, 1, 0},
      {vstr("2"), vnum(10), QM_EV_POW, 1024, 0},
      {vstr("x"), vnum(1), QM_EV_ADD, 0, ERR_WRONGOP},
      {vnum(1), vstr(""), QM_EV_ADD, 0, ERR_WRONGOP},
      {vtab(), vnum(1), QM_EV_ADD, 0, ERR_WRONGOP},
      {vbool(true), vnum(1), QM_EV_SUB, 0, ERR_WRONGOP},
      {vnum(1), vnil(), QM_EV_DIV, 0, ERR_ZERODIVISION},
      {vnum(1), vstr("0.4"), QM_EV_DIVINT, 0, ERR_ZERODIVISION},
      {vnum(5), vnil(), QM_EV_MOD, 0, ERR_ZERODIVISION},
  };
  for (const Case& c : cases) {
    qmValue a = make(c.a), b = make(c.b);
    qmValue* ra = push(nil());
    // raises yields the error code the call raised, or 0 when it returned normally. ra is a pushed
    // stack cell, so the result lands in a live slot.
    int32_t err = raises([&] { vm_arith(L, ra, &a, &b, c.event); });
    EXPECT_EQ(err, c.error) << "event " << c.event << " " << c.a.s << " " << c.b.s;
    // The value is checked only when both expected and actual report no error, so a wrong error
    // code is not followed by a second, misleading failure.
    if (err == 0 && c.error == 0) {
      ASSERT_TRUE(ttisnumber(ra));
      EXPECT_EQ(ra->v.n, c.result) << "event " << c.event << " " << c.a.s << " " << c.b.s;
    }
  }
}

// __add is a recording function and __pow a plain number. Without __sub, both POW and SUB must
// raise ERR_WRONGOP.
TEST_F(ValueTest, ArithmeticEventsGetBothOperandsInOrder) {
  qmValue t = table();
  qmValue mt = with_meta(t);
  set(mt, "__add", cfunc(EventLog::record));
  set(mt, "__pow", num(3));  // present but not a function

  // The left operand's event first, else the right one's; arguments stay (left, right).
  for (bool table_left : {true, false}) {
    // The recording handler answers 42 here. That answer appearing in ra shows the event's result
    // becomes the operation's result.
    EventLog::reset(num(42));
    qmValue one = num(1);
    qmValue* ra = push(nil());
    // The table sits on the left in one pass and on the right in the next. Either way the handler
    // must receive the operands in source order.
    ASSERT_EQ(
        raises([&] { vm_arith(L, ra, table_left ? &t : &one, table_left ? &one : &t, QM_EV_ADD); }),
        0);
    ASSERT_EQ(EventLog::calls, 1);
    ASSERT_EQ(EventLog::args.size(), 2u);
    const qmValue& left = EventLog::args[0];
    const qmValue& right = EventLog::args[1];
    // Raw comparison is used so checking the arguments cannot itself trigger an __eq event.
    EXPECT_TRUE(vm_raw_equal_obj(&left, table_left ? &t : &one));
    EXPECT_TRUE(vm_raw_equal_obj(&right, table_left ? &one : &t));
    EXPECT_EQ(ra->v.n, 42);
  }
  qmValue one = num(1);
  qmValue* ra = push(nil());
  EXPECT_EQ(raises([&] { vm_arith(L, ra, &t, &one, QM_EV_POW); }), ERR_WRONGOP);
  EXPECT_EQ(raises([&] { vm_arith(L, ra, &t, &one, QM_EV_SUB); }), ERR_WRONGOP);
}

// nil counts as 0 for the unary operators. UNM on nil yields negative zero, and NOT on nil yields
// 4294967295, all 32 bits set.
TEST_F(ValueTest, UnaryOperators) {
  qmValue* ra = push(nil());
  qmValue n = nil();
  vm_arith_unary(L, ra, &n, QM_EV_UNM);
  EXPECT_EQ(ra->v.n, 0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is tested separately.
  EXPECT_TRUE(std::signbit(ra->v.n));
  qmValue s = str("3");
  vm_arith_unary(L, ra, &s, QM_EV_UNM);
  EXPECT_EQ(ra->v.n, -3);
  vm_arith_unary(L, ra, &n, QM_EV_NOT);
  EXPECT_EQ(ra->v.n, 4294967295.0);

  qmValue t = table();
  qmValue mt = with_meta(t);
  // A table without __unm raises ERR_WRONGOP. Once __unm is set, the handler gets the table plus a
  // nil second argument, and its answer 9 becomes the result.
  EXPECT_EQ(raises([&] { vm_arith_unary(L, ra, &t, QM_EV_UNM); }), ERR_WRONGOP);
  set(mt, "__unm", cfunc(EventLog::record));
  EventLog::reset(num(9));
  vm_arith_unary(L, ra, &t, QM_EV_UNM);
  EXPECT_EQ(ra->v.n, 9);
  ASSERT_EQ(EventLog::args.size(), 2u);
  EXPECT_TRUE(ttistable(&EventLog::args[0]));
  EXPECT_TRUE(ttisnil(&EventLog::args[1]));
}

// ---- equality and order -----------------------------------------------------------------------

TEST_F(ValueTest, EqualityAcrossTypes) {
  // equal is checked only when error is 0. Here nil equals 0 and "" but not NaN, false or a table.
  // A number against any string raises ERR_NUMSTRCMP, even 1 against "1". A table, or a boolean,
  // against a different type raises ERR_WRONGOP, while nil against a table is simply unequal.
  struct Case {
    V a, b;
    int32_t equal;
    int32_t error;
  } cases[] = {
      {vnil(), vnil(), 1, 0},
      {vnil(), vnum(0), 1, 0},
      {vnil(), vstr(""), 1, 0},
      {vnil(), vnum(1), 0, 0},
      {vnil(), vstr("a"), 0, 0},
      {vnil(), vtab(), 0, 0},
      {vnum(0), vnil(), 1, 0},
      {vstr(""), vnil(), 1, 0},
      {vnum(NAN), vnil(), 0, 0},
      {vbool(false), vnil(), 0, 0},
      {vnum(-0.0), vnum(0), 1, 0},
      {vnum(NAN), vnum(NAN), 0, 0},
      {vstr("abc"), vstr("abc"), 1, 0},
      {vstr("abc"), vstr("ABC"), 0, 0},
      {vbool(true), vbool(true), 1, 0},
      {vtab(), vtab(), 0, 0},
      {vnum(0), vstr(""), 0, ERR_NUMSTRCMP},
      {vnum(1), vstr("1"), 0, ERR_NUMSTRCMP},
      {vstr("1"), vnum(1), 0, ERR_NUMSTRCMP},
      {vtab(), vnum(1), 0, ERR_WRONGOP},
      {vbool(true), vnum(1), 0, ERR_WRONGOP},
      {vstr("a"), vtab(), 0, ERR_WRONGOP},
  };
  for (const Case& c : cases) {
    qmValue a = make(c.a), b = make(c.b);
    int32_t r = -1;
    EXPECT_EQ(raises([&] { r = vm_values_equal(L, &a, &b); }), c.error) << c.a.s << "|" << c.b.s;
    if (c.error == 0) {
      EXPECT_EQ(r, c.equal) << c.a.s << "|" << c.b.s << " kinds " << c.a.kind << c.b.kind;
    }
  }
  qmValue t = table();
  // Two fresh tables compare unequal in the cases above; the same table compared with itself is
  // equal.
  EXPECT_EQ(vm_values_equal(L, &t, &t), 1);
}

TEST_F(ValueTest, EqualityEventRules) {
  qmValue a = table(), b = table(), c = table();
  qmValue mt = with_meta(a);
  // b's metatable is set to the very table a uses. c gets its own metatable, other, so both the
  // shared-table and different-table rules can be checked.
  hvalue(&b)->metatable = hvalue(&mt);
  qmValue other = with_meta(c);
  qmValue eq = cfunc(EventLog::record);
  set(mt, "__eq", eq);

  // result rule: only nil and the number 0 are false; a boolean false counts as true
  struct Case {
    qmValue result;
    int32_t equal;
  } results[] = {{num(1), 1}, {num(0), 0}, {nil(), 0}, {boolean(false), 1}, {num(NAN), 1}};
  // The handler's answer decides the result. Only nil and the number 0 make it unequal, so NaN and
  // boolean false count as equal. The handler always receives (a, b).
  for (const Case& r : results) {
    EventLog::reset(r.result);
    EXPECT_EQ(vm_values_equal(L, &a, &b), r.equal);
    ASSERT_EQ(EventLog::args.size(), 2u);
    EXPECT_EQ(EventLog::args[0].v.gc, a.v.gc);
    EXPECT_EQ(EventLog::args[1].v.gc, b.v.gc);
  }

  // another metatable must carry the very same __eq; otherwise not equal, and no call
  EventLog::reset(num(1));
  // other has no __eq yet, so a and c are unequal without any call.
  EXPECT_EQ(vm_values_equal(L, &a, &c), 0);
  set(other, "__eq", cfunc(EventLog::record));  // another closure of the same function
  // A second closure of the same function is a different value, so the events do not match. The
  // result is unequal and the handler is never called.
  EXPECT_EQ(vm_values_equal(L, &a, &c), 0);
  EXPECT_EQ(EventLog::calls, 0);
  set(other, "__eq", eq);
  // With the identical __eq value in both metatables, the handler runs once and its answer 1 makes
  // them equal.
  EXPECT_EQ(vm_values_equal(L, &a, &c), 1);
  EXPECT_EQ(EventLog::calls, 1);
  // the left operand's metatable must have it
  set(mt, "__eq", nil());
  // With __eq removed from a's metatable, the presence of __eq in c's does not help.
  EXPECT_EQ(vm_values_equal(L, &a, &c), 0);
}

// nil counts as 0 against numbers, so nil < 1 and -1 < nil, and nil < NaN-free values follow from
// that. A string and nil are never less in either order. mode 1 orders strings by bytes, so "B" is
// less than "a". mode 0 makes "B" not less than "a", and makes "ABC" and "abc" not less than each
// other in either order, as a comparison ignoring letter case would. A number against a string
// raises ERR_NUMSTRCMP; tables and booleans raise ERR_WRONGOP.
TEST_F(ValueTest, OrderAcrossTypes) {
  struct Case {
    V l, r;
    int32_t mode;
    int32_t less;
    int32_t error;
  } cases[] = {
      {vnil(), vnum(1), 1, 1, 0},
      {vnil(), vnum(-1), 1, 0, 0},
      {vnum(-1), vnil(), 1, 1, 0},
      {vnum(1), vnil(), 1, 0, 0},
      {vnil(), vnil(), 1, 0, 0},
      {vnil(), vstr("a"), 1, 0, 0},
      {vstr("a"), vnil(), 1, 0, 0},
      {vstr("a"), vstr("b"), 1, 1, 0},
      {vstr("abc"), vstr("ab"), 1, 0, 0},
      {vstr("ab"), vstr("abc"), 1, 1, 0},
      {vstr("ab"), vstr("ab"), 1, 0, 0},
      {vstr("B"), vstr("a"), 1, 1, 0},
      {vstr("B"), vstr("a"), 0, 0, 0},
      {vstr("ABC"), vstr("abc"), 0, 0, 0},
      {vstr("abc"), vstr("ABC"), 0, 0, 0},
      {vstr("abc"), vstr("ABD"), 0, 1, 0},
      {vstr("\xe9"), vstr("\xc9"), 0, 0, 0},
      {vstr("\xc9"), vstr("\xe9"), 1, 1, 0},
      {vnum(1), vnum(2), 1, 1, 0},
      {vnum(NAN), vnum(1), 1, 0, 0},
      {vnil(), vtab(), 1, 0, ERR_WRONGOP},
      {vtab(), vnil(), 1, 0, ERR_WRONGOP},
      {vbool(true), vnil(), 1, 0, ERR_WRONGOP},
      {vnum(1), vstr("2"), 1, 0, ERR_NUMSTRCMP},
      {vstr("1"), vnum(2), 1, 0, ERR_NUMSTRCMP},
      {vtab(), vtab(), 1, 0, ERR_WRONGOP},
      {vtab(), vnum(1), 1, 0, ERR_WRONGOP},
      {vbool(false), vbool(true), 1, 0, ERR_WRONGOP},
  };
  for (const Case& c : cases) {
    qmValue l = make(c.l), r = make(c.r);
    int32_t res = -1;
    EXPECT_EQ(raises([&] { res = vm_value_less(L, &l, &r, c.mode); }), c.error)
        << c.l.s << " < " << c.r.s << " kinds " << c.l.kind << c.r.kind;
    if (c.error == 0) {
      EXPECT_EQ(res, c.less) << c.l.s << " < " << c.r.s << " mode " << c.mode;
    }
  }
}

// The strings come from std::string with explicit lengths. The comparison must therefore follow
// the stored length past zero bytes, and a proper prefix sorts first. Both modes must agree here.
TEST_F(ValueTest, StringOrderRunsAcrossEmbeddedZeros) {
  struct Case {
    std::string l, r;
    int32_t less;
  } cases[] = {
      {std::string("a\0b", 3), std::string("a\0c", 3), 1},
      {std::string("a\0c", 3), std::string("a\0b", 3), 0},
      {std::string("a", 1), std::string("a\0", 2), 1},
      {std::string("a\0", 2), std::string("a", 1), 0},
      {std::string("a\0", 2), std::string("a\0", 2), 0},
  };
  for (const Case& c : cases) {
    qmValue l = str(c.l), r = str(c.r);
    EXPECT_EQ(vm_value_less(L, &l, &r, 1), c.less) << c.l.size() << " " << c.r.size();
    EXPECT_EQ(vm_value_less(L, &l, &r, 0), c.less);
  }
}

// nil counts as 0 here too, so nil <= 0 and 0 <= nil both hold, while nil and "a" are not <= each
// other in either order.
TEST_F(ValueTest, LessOrEqualAcrossTypes) {
  struct Case {
    V l, r;
    int32_t le;
    int32_t error;
  } cases[] = {
      {vnil(), vnum(0), 1, 0},
      {vnil(), vnil(), 1, 0},
      {vnil(), vnum(-1), 0, 0},
      {vnum(0), vnil(), 1, 0},
      {vnum(1), vnil(), 0, 0},
      {vnil(), vstr("a"), 0, 0},
      {vstr("a"), vnil(), 0, 0},
      {vstr("ab"), vstr("ab"), 1, 0},
      {vstr("b"), vstr("ab"), 0, 0},
      {vnum(2), vnum(2), 1, 0},
      {vnum(1), vstr("1"), 0, ERR_NUMSTRCMP},
      {vtab(), vnum(1), 0, ERR_WRONGOP},
      {vnil(), vtab(), 0, ERR_WRONGOP},
      {vtab(), vtab(), 0, ERR_WRONGOP},
  };
  for (const Case& c : cases) {
    qmValue l = make(c.l), r = make(c.r);
    int32_t res = -1;
    EXPECT_EQ(raises([&] { res = vm_value_less_equal(L, &l, &r); }), c.error)
        << c.l.s << " <= " << c.r.s;
    if (c.error == 0) {
      EXPECT_EQ(res, c.le) << c.l.s << " <= " << c.r.s;
    }
  }
}

TEST_F(ValueTest, OrderEvents) {
  qmValue a = table(), b = table();
  qmValue mt = with_meta(a);
  // b shares a's metatable table, so both operands carry the same __lt and the event is allowed.
  hvalue(&b)->metatable = hvalue(&mt);
  set(mt, "__lt", cfunc(EventLog::record));

  EventLog::reset(num(1));
  // The handler answers 1 and receives (a, b) in source order.
  EXPECT_EQ(vm_value_less(L, &a, &b, 1), 1);
  ASSERT_EQ(EventLog::args.size(), 2u);
  EXPECT_EQ(EventLog::args[0].v.gc, a.v.gc);
  EXPECT_EQ(EventLog::args[1].v.gc, b.v.gc);

  // without __le, a <= b is not (b < a)
  EventLog::reset(num(0));
  // With no __le, a <= b is computed as not (b < a). The handler therefore gets (b, a), and its
  // answer 0 turns into 1.
  EXPECT_EQ(vm_value_less_equal(L, &a, &b), 1);
  ASSERT_EQ(EventLog::args.size(), 2u);
  EXPECT_EQ(EventLog::args[0].v.gc, b.v.gc);
  EXPECT_EQ(EventLog::args[1].v.gc, a.v.gc);

  // __le when both share it
  set(mt, "__le", cfunc(EventLog::record));
  EventLog::reset(nil());
  // Once __le is present it is called directly with a first, and its nil answer means false.
  EXPECT_EQ(vm_value_less_equal(L, &a, &b), 0);
  EXPECT_EQ(EventLog::args[0].v.gc, a.v.gc);

  // a different __lt on the right operand
  qmValue c = table();
  qmValue other = with_meta(c);
  set(other, "__lt", cfunc(EventLog::record));
  // c's metatable holds a different closure for __lt, so the operands' events do not match and the
  // comparison raises ERR_WRONGOP.
  EXPECT_EQ(raises([&] { vm_value_less(L, &a, &c, 1); }), ERR_WRONGOP);
}

// ---- concatenation ----------------------------------------------------------------------------

class ConcatTest : public ValueTest {
 protected:
  // Concatenates the values as registers 0..n-1 of the base frame; returns the error code.
  int32_t concat(std::vector<qmValue> values) {
    // Dropping back to the frame base makes each call's operands registers 0..n-1 again and
    // discards values left by earlier calls.
    L->top = L->base;
    for (const qmValue& v : values) push(v);
    int32_t n = static_cast<int32_t>(values.size());
    return raises([&] { vm_concat_values(L, n, n - 1); });
  }
  // Registers are read back after the call, because the concatenation rewrites them in place.
  qmValue* reg(int i) { return L->base + i; }
};

// nil joins as the empty text and numbers as their printed text, so 1e15 appears as "1e+15" and
// 100, "", 7 give "1007".
TEST_F(ConcatTest, TextsOfEveryConvertibleType) {
  struct Case {
    std::vector<V> in;
    const char* out;
  } cases[] = {
      {{vstr("a"), vnil()}, "a"},
      {{vnil(), vstr("a")}, "a"},
      {{vnum(1), vnum(2)}, "12"},
      {{vnum(0.1), vstr("")}, "0.1"},
      {{vnum(1e15), vstr("")}, "1e+15"},
      {{vnil(), vnil()}, ""},
      {{vstr("x"), vnum(1.5), vnil(), vstr("y"), vnum(-3)}, "x1.5y-3"},
      {{vstr(""), vstr(""), vstr("")}, ""},
      {{vnum(100), vstr(""), vnum(7)}, "1007"},
  };
  for (const Case& c : cases) {
    std::vector<qmValue> values;
    for (const V& v : c.in) values.push_back(make(v));
    ASSERT_EQ(concat(values), 0) << c.out;
    ASSERT_TRUE(ttisstring(reg(0)));
    EXPECT_EQ(text(*reg(0)), c.out);
  }
  // A run of more numbers than the texts kept while it is measured.
  std::vector<qmValue> run;
  std::string expected;
  // Every third value is "|" and the rest are negative numbers: i = 0..4 gives "|", -1, -2, "|",
  // -4, so the expected text begins "|-1-2|-4".
  for (int i = 0; i < 40; i++) {
    run.push_back(i % 3 ? num(-i) : str("|"));
    expected += i % 3 ? std::to_string(-i) : "|";
  }
  ASSERT_EQ(concat(run), 0);
  EXPECT_EQ(text(*reg(0)), expected);
}

TEST_F(ConcatTest, LongResultIsInternedOnce) {
  std::string big(5000, 'q');
  // Two 5000-character strings around the number 1 give a 10001-character result. Building the
  // same text again with str must return the same object.
  ASSERT_EQ(concat({str(big), num(1), str(big)}), 0);
  EXPECT_EQ(text(*reg(0)), big + "1" + big);
  qmValue again = str(big + "1" + big);
  EXPECT_EQ(again.v.gc, reg(0)->v.gc);
}

// The result is written once, and every number and nil joined keeps its text in its register, as
// a program that reads those registers afterwards sees them; beyond the texts kept while the run is
// measured too.
TEST_F(ConcatTest, NumbersAndNilsKeepTheirTextInTheirRegisters) {
  // Register 0 holds the joined text. Each number and the nil keep their converted texts in their
  // own registers, and the strings stay as they were.
  ASSERT_EQ(concat({str("n="), num(987654321), str(";"), num(0.25), nil()}), 0);
  const char* const want[] = {"n=987654321;0.25", "987654321", ";", "0.25", ""};
  for (int i = 0; i < 5; i++) {
    ASSERT_TRUE(ttisstring(reg(i))) << i;
    EXPECT_EQ(text(*reg(i)), want[i]);
  }
  std::vector<qmValue> run;
  for (int i = 0; i < 40; i++) run.push_back(i % 3 ? num(-i) : nil());
  ASSERT_EQ(concat(run), 0);
  // Register 0 holds the result, so only registers 1..39 are checked for their texts: negative
  // numbers and "" for each nil.
  for (int i = 1; i < 40; i++) {
    ASSERT_TRUE(ttisstring(reg(i))) << i;
    EXPECT_EQ(text(*reg(i)), i % 3 ? std::to_string(-i) : "") << i;
  }
}

TEST_F(ConcatTest, WrongTypesAndTheEvent) {
  qmValue t = table();
  // A table or a boolean next to a string raises ERR_CONCAT when no __concat exists.
  EXPECT_EQ(concat({t, str("s")}), ERR_CONCAT);
  EXPECT_EQ(concat({str("s"), t}), ERR_CONCAT);
  EXPECT_EQ(concat({boolean(true), str("s")}), ERR_CONCAT);
  // conversions made before the error stay
  EXPECT_EQ(concat({num(5), nil(), t}), ERR_CONCAT);
  EXPECT_EQ(text(*reg(1)), "");  // the lower operand of the failing pair was converted first
  EXPECT_TRUE(ttisnumber(reg(0)));
  // Here t is the lower operand of the top pair and fails, so the nil above it is left
  // unconverted.
  EXPECT_EQ(concat({num(5), t, nil()}), ERR_CONCAT);
  EXPECT_TRUE(ttisnil(reg(2)));  // a failing lower operand stops before the upper one

  qmValue mt = with_meta(t);
  set(mt, "__concat", cfunc(EventLog::record));
  EventLog::reset(str("T"));
  // With __concat set, the handler gets (t, "b") and answers "T". The remaining "a" then joins
  // with that answer to give "aT".
  ASSERT_EQ(concat({str("a"), t, str("b")}), 0);
  // the pair (t, "b") goes to the event first; "a" .. its result follows
  ASSERT_EQ(EventLog::calls, 1);
  EXPECT_TRUE(ttistable(&EventLog::args[0]));
  EXPECT_EQ(text(EventLog::args[1]), "b");
  EXPECT_EQ(text(*reg(0)), "aT");
}

// ---- indexed reads and writes -----------------------------------------------------------------

TEST_F(ValueTest, SelfReferentialIndexStopsAtTheChainLimit) {
  // t is both its own __index and its own __newindex, so a missing key keeps redirecting to t
  // until the chain limit raises ERR_INTERNAL1. The error text is "#1" for reads and "#2" for
  // writes.
  qmValue t = table();
  qmValue mt = with_meta(t);
  set(mt, "__index", t);
  set(mt, "__newindex", t);
  qmValue key = str("missing"), res, one = num(1);
  EXPECT_EQ(raises([&] { vm_gettable(L, &t, &key, &res); }), ERR_INTERNAL1);
  EXPECT_EQ(error_text, "#1");
  // the slot for a new key is made (nil) before __newindex is asked, so every pass finds it nil
  // and is sent back to the same table
  EXPECT_EQ(raises([&] { vm_settable(L, &t, &key, &one); }), ERR_INTERNAL1);
  EXPECT_EQ(error_text, "#2");
}

// For each length, the chain holds length + 1 tables. Length 100 means 100 __index redirections,
// which still finds k = 7; length 101 exceeds the limit and raises ERR_INTERNAL1.
TEST_F(ValueTest, IndexChainOfOneHundredRedirectionsIsAllowed) {
  // chain[0] -> chain[1] -> ... each through __index; the key sits at the end.
  for (int length : {100, 101}) {
    std::vector<qmValue> chain;
    for (int i = 0; i <= length; i++) chain.push_back(table());
    for (int i = 0; i < length; i++) {
      qmValue mt = with_meta(chain[i]);
      set(mt, "__index", chain[i + 1]);
    }
    set(chain[length], "k", num(7));
    qmValue key = str("k"), res;
    bool found = false;
    int32_t err = raises([&] { found = vm_gettable(L, &chain[0], &key, &res); });
    if (length == 100) {
      ASSERT_EQ(err, 0);
      EXPECT_TRUE(found);
      EXPECT_EQ(res.v.n, 7);
    } else {
      EXPECT_EQ(err, ERR_INTERNAL1);
    }
  }
}

// vm_gettable answers whether a value was found. A plain miss gives false and nil. A table __index
// is searched, here giving 3. A function __index always counts as found, even when it returns nil,
// and receives (t, key).
TEST_F(ValueTest, IndexEvents) {
  qmValue t = table(), fallback = table();
  qmValue key = str("k"), res;
  // no metatable event: not found, nil
  EXPECT_FALSE(vm_gettable(L, &t, &key, &res));
  EXPECT_TRUE(ttisnil(&res));

  qmValue mt = with_meta(t);
  set(mt, "__index", fallback);
  set(fallback, "k", num(3));
  EXPECT_TRUE(vm_gettable(L, &t, &key, &res));
  EXPECT_EQ(res.v.n, 3);

  set(mt, "__index", cfunc(EventLog::record));
  EventLog::reset(nil());
  EXPECT_TRUE(vm_gettable(L, &t, &key, &res));  // a function's nil answer still counts
  EXPECT_TRUE(ttisnil(&res));
  ASSERT_EQ(EventLog::args.size(), 2u);
  EXPECT_EQ(EventLog::args[0].v.gc, t.v.gc);
  EXPECT_EQ(text(EventLog::args[1]), "k");

  // values without events cannot be indexed
  qmValue n = num(1);
  // A number has no events, so both reading and writing through it raise ERR_TABLEDECLA.
  EXPECT_EQ(raises([&] { vm_gettable(L, &n, &key, &res); }), ERR_TABLEDECLA);
  EXPECT_EQ(error_text, "??{}");
  EXPECT_EQ(raises([&] { vm_settable(L, &n, &key, &n); }), ERR_TABLEDECLA);
}

TEST_F(ValueTest, NewIndexEvents) {
  qmValue t = table(), target = table();
  qmValue mt = with_meta(t);
  qmValue key = str("k"), v = num(5);
  set(mt, "__newindex", target);
  // A table __newindex receives the store, so t itself stays without the key.
  vm_settable(L, &t, &key, &v);
  EXPECT_TRUE(ttisnil(vm_table_get(hvalue(&t), &key)));
  EXPECT_EQ(vm_table_get(hvalue(&target), &key)->v.n, 5);

  set(mt, "__newindex", cfunc(EventLog::record));
  EventLog::reset(nil());
  qmValue key2 = str("j");
  // A function __newindex receives (t, key, value), and nothing is stored in t.
  vm_settable(L, &t, &key2, &v);
  ASSERT_EQ(EventLog::args.size(), 3u);
  EXPECT_EQ(EventLog::args[0].v.gc, t.v.gc);
  EXPECT_EQ(text(EventLog::args[1]), "j");
  EXPECT_EQ(EventLog::args[2].v.n, 5);
  EXPECT_TRUE(ttisnil(vm_table_get(hvalue(&t), &key2)));

  // an existing field is written in place, the event is not asked
  set(t, "have", num(1));
  qmValue have = str("have");
  EventLog::reset(nil());
  // A key already present in t is overwritten directly, and the handler is never called.
  vm_settable(L, &t, &have, &v);
  EXPECT_EQ(EventLog::calls, 0);
  EXPECT_EQ(vm_table_get(hvalue(&t), &have)->v.n, 5);
}

TEST_F(ValueTest, AbsenceCacheRemembersMissingEventsUntilTheMetatableChanges) {
  qmValue t = table();
  qmValue mt = with_meta(t);
  qmTable* m = hvalue(&mt);
  // Clearing flags first means every bit checked later was set by the lookups below.
  m->flags = 0;
  qmValue key = str("k"), res;
  // A lookup that finds no __index sets that event's bit, so later lookups on this metatable can
  // skip the search.
  EXPECT_FALSE(vm_gettable(L, &t, &key, &res));
  EXPECT_TRUE(m->flags & (1u << QM_EV_INDEX));
  // vm_fast_event answers nullptr for the missing __eq and marks its bit the same way.
  EXPECT_EQ(vm_fast_event(L, m, QM_EV_EQ), nullptr);
  EXPECT_TRUE(m->flags & (1u << QM_EV_EQ));
  // a raw store into the metatable clears the cache, so the new event is seen
  qmValue fallback = table();
  set(fallback, "k", num(8));
  set(mt, "__index", fallback);
  // The store of __index into the metatable resets every bit to 0, so the next read finds the
  // fallback's 8.
  EXPECT_EQ(m->flags, 0);
  EXPECT_TRUE(vm_gettable(L, &t, &key, &res));
  EXPECT_EQ(res.v.n, 8);
  // events above 7 have no cache bit and are looked up every time
  EXPECT_EQ(vm_fast_event(L, m, QM_EV_POW), nullptr);
  set(mt, "__pow", num(1));
  // QM_EV_POW has no cache bit, so a value stored later in __pow is found even though the earlier
  // lookup missed.
  ASSERT_NE(vm_fast_event(L, m, QM_EV_POW), nullptr);
}

TEST_F(ValueTest, EventsOnlyForTablesAndUserData) {
  qmValue values[] = {num(1), str("s"), boolean(true), nil()};
  // Numbers, strings, booleans and nil give a nil event even for __index.
  for (const qmValue& v : values) EXPECT_TRUE(ttisnil(vm_event_of_value(L, &v, QM_EV_INDEX)));
  const char* names[] = {"__index", "__newindex", "__gc",  "__mode",   "__eq",  "__add",
                         "__sub",   "__mul",      "__div", "__divint", "__mod", "__lsh",
                         "__rsh",   "__or",       "__and", "__xor",    "__pow", "__unm",
                         "__not",   "__lt",       "__le",  "__concat", "__call"};
  // The names must appear in event-number order, and each name string must carry the QM_GC_FIXED
  // mark bit.
  for (int i = 0; i < QM_NUM_EVENTS; i++) {
    EXPECT_STREQ(L->g->tmname[i]->data(), names[i]);
    EXPECT_TRUE(L->g->tmname[i]->marked & QM_GC_FIXED);
  }
}

}  // namespace
