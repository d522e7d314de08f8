/*
 * Pins the cut of doubles to 32-bit integers, the loose equality and number text of values, and
 * JSON read into values and written back. Lists and records are shared by pointer, which is why
 * two lists with the same contents are not equal and why a list can hold itself. The JSON tests
 * get their faults as message texts through parseFault().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/core/Value.h"
#include "base/core/ValueJson.h"
#include "base/utils/IntConv.h"

using namespace zu;

TEST(IntConv, TruncatesAndWrapsWithoutSaturating) {
    struct Case {
        double in;
        int32_t i32;
        uint32_t u32;
    } cases[] = {
        {0, 0, 0},
        {1.9, 1, 1},
        {-1.9, -1, 4294967295u},
        {2147483648.0, -2147483648, 2147483648u},
        {4294967296.0, 0, 0},
        {22651876206.0, 1177039726, 1177039726u},  // 7550625402 * 3
        {-4294967297.0, -1, 4294967295u},
        {1e20, 1661992960, 1661992960u},
        {9.3e18, -81657856, 4213309440u},
        {NAN, 0, 0},
        {INFINITY, 0, 0},
        {-INFINITY, 0, 0},
    };
    // Each finite value is cut toward zero and then reduced modulo 4294967296: 22651876206 - 5 *
    // 4294967296 = 1177039726. 9.3e18 and 1e20 are both outside the range of int64_t, so a plain
    // cast by way of that type would be undefined for them.
    for (const auto& c : cases) {
        EXPECT_EQ(toInt32(c.in), c.i32) << c.in;
        EXPECT_EQ(toUint32(c.in), c.u32) << c.in;
    }
}

TEST(Value, ListsAndRecordsCompareByIdentity) {
    auto a = list({1, 2});
    auto b = list({1, 2});
    EXPECT_TRUE(Value(a) == Value(a));
    EXPECT_FALSE(Value(a) == Value(b));
    auto r = rec({{"x", 1}});
    EXPECT_TRUE(looseEquals(Value(r), Value(r)));
    EXPECT_FALSE(looseEquals(Value(r), Value(rec({{"x", 1}}))));
}

TEST(Value, LooseEqualityConvertsPrimitives) {
    // A string is turned into a number when it meets one, so "2" and 2.5 compare as 2 and 2.5. NaN
    // differs from itself.
    struct Case {
        Value a, b;
        bool eq;
    } cases[] = {
        {Value(), Value(), true},        {Value(1), Value("1"), true},
        {Value(true), Value(1), true},   {Value(false), Value(""), true},
        {Value(0), Value(), false},      {Value("a"), Value("a"), true},
        {Value(NAN), Value(NAN), false}, {Value("2"), Value(2.5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looseEquals(c.a, c.b), c.eq) << c.a.toString() << " " << c.b.toString();
}

TEST(Value, NumbersPrintInShortestForm) {
    // Plain digits run from 0.000001 up to 1e20; 1e-7 and 1e21 are the first powers of ten with an
    // exponent on either side.
    struct Case {
        double d;
        const char* text;
    } cases[] = {{1, "1"},
                 {0.5, "0.5"},
                 {-3, "-3"},
                 {7550625402.0, "7550625402"},
                 {0.9650676096626872, "0.9650676096626872"},
                 {1e21, "1e+21"},
                 {1e20, "100000000000000000000"},
                 {1e-7, "1e-7"},
                 {0.000001, "0.000001"},
                 {NAN, "NaN"}};
    for (const auto& c : cases) EXPECT_EQ(numberToString(c.d), c.text);
}

TEST(ValueJson, RoundTripsNumbersAsDoublesInShortestText) {
    Value v = parseJson(R"({"a":1,"b":[0.1,true,null,"s"],"c":9848142524,"d":1.0000000004656613})");
    EXPECT_EQ(v["a"].asNumber(), 1.0);
    EXPECT_EQ(v["c"].asNumber(), 9848142524.0);
    // The same text must come back: keys in their order, 1 without a decimal point, and
    // 9848142524, too big for 32 bits, in full.
    EXPECT_EQ(stringifyJson(v),
              R"({"a":1,"b":[0.1,true,null,"s"],"c":9848142524,"d":1.0000000004656613})");
    EXPECT_THROW(parseJson("{\"a\":"), std::runtime_error);
}

namespace {
std::string nested(size_t depth, const std::string& inner = "0") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}
// Gives the message of the parse error, or an empty text if the input was accepted. Other
// exception types pass through and fail the test.
std::string parseFault(const std::string& text) {
    try {
        parseJson(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(ValueJson, NestingIsBoundedWhenReadingAndWriting) {
    // The deepest that may be read comes back whole and is written again.
    Value deepest = parseJson(nested(JSON_MAX_DEPTH));
    EXPECT_EQ(stringifyJson(deepest), nested(JSON_MAX_DEPTH));
    EXPECT_EQ(parseFault(nested(JSON_MAX_DEPTH + 1)), "JSON nested deeper than 256 levels");
    // Far deeper than the stack could take, in lists and records alike.
    std::string records;
    // The brackets are never closed, so the depth has to be refused while reading, before the
    // missing ends are noticed.
    for (int i = 0; i < 100000; ++i) records += "{\"a\":";
    EXPECT_EQ(parseFault(records), "JSON nested deeper than 256 levels");
    EXPECT_EQ(parseFault(nested(1000000)), "JSON nested deeper than 256 levels");
    // Brackets inside strings are text, not nesting.
    EXPECT_EQ(parseJson(nested(10, "\"" + std::string(100000, '[') + "\"")).size(), 1u);

    // A value built deeper, or holding itself, is refused by the writer.
    Value built = Value(list());
    // The innermost list is level 1, so 256 more wraps make 257, one over the limit.
    for (size_t i = 0; i < JSON_MAX_DEPTH; ++i) built = Value(list({built}));
    EXPECT_THROW(stringifyJson(built), std::runtime_error);
    ListPtr loop = list();
    loop->push_back(Value(loop));
    EXPECT_THROW(stringifyJson(Value(loop)), std::runtime_error);
    // The list holds a pointer to itself and would not be freed; emptying it breaks the ring.
    loop->clear();
}

TEST(ValueJson, ParseErrorsGiveThePlaceButNotTheText) {
    // An unterminated string: the parser has read the whole rest of the file.
    const std::string secret(100000, 'k');
    std::string fault = parseFault("{\"key\": \"" + secret);
    EXPECT_EQ(fault.find("kkkk"), std::string::npos);
    EXPECT_LT(fault.size(), 200u);
    // The opening is 9 characters and the text 100000, so the input ends at column 100010, one
    // past the last character.
    EXPECT_NE(fault.find("line 1, column 100010"), std::string::npos) << fault;
    EXPECT_EQ(parseFault("[1, 2"),
              "parse error at line 1, column 6: syntax error while parsing array - unexpected "
              "end of input; expected ']'");
    EXPECT_EQ(parseFault("{} x"),
              "parse error at line 1, column 4: syntax error while parsing "
              "value - invalid literal");
    EXPECT_EQ(parseFault(""),
              "parse error at line 1, column 1: syntax error while parsing "
              "value - unexpected end of input; expected '[', '{', or a literal");
}

TEST(ValueJson, AKeyNamedTwiceInOneObjectIsRefused) {
    EXPECT_EQ(parseFault(R"({"tables":{"player":{}},"tables":{}})"),
              "the key \"tables\" appears twice in one object");
    // Duplicates are looked for in inner objects too, not just the outermost.
    EXPECT_EQ(parseFault(R"({"a":{"b":1,"b":2}})"), "the key \"b\" appears twice in one object");
    // The same key in different objects is fine, and so is order.
    Value v = parseJson(R"({"b":{"a":1},"a":{"a":2},"c":[{"a":3},{"a":4}]})");
    EXPECT_EQ(v["c"][1]["a"].asNumber(), 4.0);
    EXPECT_EQ(v.asRecord()->keys(), (std::vector<std::string>{"b", "a", "c"}));
}
