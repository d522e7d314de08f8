/*
 * Converts, compares and looks up dynamic values by the rules of a scripting runtime. Number
 * conversion is the hub: the integer conversions and loose equality between primitives go through
 * toNumber, while lists reach it through their text. Lookups that find nothing return one shared
 * null instead of failing, whereas the strict accessors throw. Records are plain vectors searched
 * from the front, which keeps insertion order and makes each lookup linear.
 */
#include "base/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/utils/IntConv.h"

namespace zu {

namespace {
// Lookups return references, so a miss needs an object that outlives the call.
const Value kNull;

[[noreturn]] void wrongType(const char* wanted) {
    throw std::runtime_error(std::string("Value is not a ") + wanted);
}

bool isJsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// String to number as the runtime converts it: surrounding white space is
// ignored, the empty string is 0, anything that is not a whole number is NaN.
double stringToNumber(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isJsSpace(s[b])) ++b;
    while (e > b && isJsSpace(s[e - 1])) --e;
    // Reached for text of nothing but white space too, so "  " is 0 as well.
    if (b == e) return 0.0;
    std::string t = s.substr(b, e - b);
    // The infinities are matched before the character check below, which refuses letters other
    // than e and E.
    if (t == "Infinity" || t == "+Infinity") return INFINITY;
    if (t == "-Infinity") return -INFINITY;
    // "0x1F" gives 31. A bare "0x" is too short for this branch and ends as NaN at the character
    // check.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(t.c_str() + 2, &end, 16);
        return *end == 0 ? static_cast<double>(v) : NAN;
    }
    // strtod would also take words such as "inf" and "nan", which are not numbers here, so other
    // characters are ruled out first.
    for (char c : t) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
              c == '+' || c == '-'))
            return NAN;
    }
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be used up: in "1e" strtod stops after the 1, so the result is NaN.
    return (end && *end == 0) ? v : NAN;
}
}  // namespace

// A null handle makes a Null value rather than an empty List, so the code that dereferences the
// handle after checking the type need not test it. The record and object constructors do the same.
Value::Value(ListPtr l) {
    if (l) v_ = std::move(l);
}
Value::Value(RecordPtr r) {
    if (r) v_ = std::move(r);
}
Value::Value(ObjectPtr o) {
    if (o) v_ = std::move(o);
}

bool Value::asBool() const {
    if (!isBool()) wrongType("bool");
    return std::get<bool>(v_);
}
double Value::asNumber() const {
    if (!isNumber()) wrongType("number");
    return std::get<double>(v_);
}
// The reference points into this Value and is good only until the Value is assigned to or
// destroyed.
const std::string& Value::asString() const {
    if (!isString()) wrongType("string");
    return std::get<std::string>(v_);
}
const ListPtr& Value::asList() const {
    if (!isList()) wrongType("list");
    return std::get<ListPtr>(v_);
}
const RecordPtr& Value::asRecord() const {
    if (!isRecord()) wrongType("record");
    return std::get<RecordPtr>(v_);
}
const ObjectPtr& Value::asObject() const {
    if (!isObject()) wrongType("object");
    return std::get<ObjectPtr>(v_);
}

bool Value::toBool() const {
    switch (type()) {
        case Type::Null:
            return false;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Number: {
            double d = std::get<double>(v_);
            // Negative zero equals 0.0 and so is false too.
            return !(d == 0.0 || std::isnan(d));
        }
        case Type::String:
            return !std::get<std::string>(v_).empty();
        // Lists, records and objects are true even when empty.
        default:
            return true;
    }
}

double Value::toNumber() const {
    switch (type()) {
        case Type::Null:
            return 0.0;
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Number:
            return std::get<double>(v_);
        case Type::String:
            return stringToNumber(std::get<std::string>(v_));
        case Type::List: {
            // The runtime converts a list through its text: [] is 0, [5] is 5.
            const auto& l = *std::get<ListPtr>(v_);
            if (l.empty()) return 0.0;
            if (l.size() == 1) return Value(l[0].toString()).toNumber();
            // The text of a longer list contains a comma, as in "1,2", which never parses as a
            // number.
            return NAN;
        }
        default:
            return NAN;
    }
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::Number:
            return numberToString(std::get<double>(v_));
        case Type::String:
            return std::get<std::string>(v_);
        // Nulls leave an empty place and nested lists run into the outer one: [1,[2,null],3] gives
        // "1,2,,3". The recursion ends only if no list contains itself.
        case Type::List: {
            std::string out;
            const auto& l = *std::get<ListPtr>(v_);
            for (size_t i = 0; i < l.size(); ++i) {
                if (i) out += ",";
                if (!l[i].isNull()) out += l[i].toString();
            }
            return out;
        }
        case Type::Record:
            return "[object Object]";
        case Type::Object:
            return "[object " + std::get<ObjectPtr>(v_)->className() + "]";
    }
    return "";
}

int32_t Value::toInt() const {
    return toInt32(toNumber());
}
uint32_t Value::toUint() const {
    return toUint32(toNumber());
}

// A miss yields null, which can be indexed again, so chained lookups need no checks between steps.
// A found reference points into the record and may dangle once a key is added or erased.
const Value& Value::operator[](std::string_view key) const {
    if (!isRecord()) return kNull;
    return std::get<RecordPtr>(v_)->get(key);
}

const Value& Value::operator[](size_t index) const {
    if (!isList()) return kNull;
    const auto& l = *std::get<ListPtr>(v_);
    return index < l.size() ? l[index] : kNull;
}

size_t Value::size() const {
    if (isList()) return std::get<ListPtr>(v_)->size();
    if (isRecord()) return std::get<RecordPtr>(v_)->size();
    return 0;
}

bool Value::strictEquals(const Value& other) const {
    // With the types known to be equal, each std::get on other below cannot throw.
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return std::get<bool>(v_) == std::get<bool>(other.v_);
        case Type::Number:
            // NaN is unequal to itself, so a Value holding it does not equal its own copy.
            return std::get<double>(v_) == std::get<double>(other.v_);
        case Type::String:
            return std::get<std::string>(v_) == std::get<std::string>(other.v_);
        case Type::List:
            return std::get<ListPtr>(v_) == std::get<ListPtr>(other.v_);
        case Type::Record:
            return std::get<RecordPtr>(v_) == std::get<RecordPtr>(other.v_);
        case Type::Object:
            return std::get<ObjectPtr>(v_) == std::get<ObjectPtr>(other.v_);
    }
    return false;
}

bool looseEquals(const Value& a, const Value& b) {
    using T = Value::Type;
    if (a.type() == b.type()) return a.strictEquals(b);
    // Null equals only null. Without this line a list could match it through its text, or fall
    // through to the later cases.
    if (a.isNull() || b.isNull()) return false;
    auto primitive = [](const Value& v) { return v.isBool() || v.isNumber() || v.isString(); };
    // Mixed primitives meet as numbers: true equals "1", and "" equals false because both are 0.
    if (primitive(a) && primitive(b)) return a.toNumber() == b.toNumber();
    // A list or record against a primitive compares through its text.
    if (!primitive(a) && primitive(b)) {
        if (a.type() == T::Object) return false;
        // The text is a string, so the second call compares two primitives: [5] against 5 becomes
        // "5" against 5 and is true.
        return looseEquals(Value(a.toString()), b);
    }
    // Swapped, so that the branch above handles both orders.
    if (primitive(a) && !primitive(b)) return looseEquals(b, a);
    return false;
}

Record::Record(std::initializer_list<Entry> entries) {
    // set, not append, so a repeated key keeps its first place and takes the last value.
    for (const auto& e : entries) set(e.first, e.second);
}

// Tells a key stored with null from a missing one, which get cannot.
bool Record::has(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.first == key) return true;
    return false;
}

const Value& Record::get(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.first == key) return e.second;
    return kNull;
}

// The pointer allows changing the value in place; adding or erasing a key may invalidate it.
Value* Record::find(std::string_view key) {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void Record::set(std::string_view key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    // Key and value are already copies when the vector grows, so both may come from this same
    // record.
    entries_.emplace_back(std::string(key), std::move(value));
}

// A duplicate added here would be hidden from get, which stops at the first match, yet still be
// counted by size and listed by keys.
void Record::append(std::string key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
}

bool Record::erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// These are copies, so the record may be changed while a caller walks them.
std::vector<std::string> Record::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

RecordPtr rec(std::initializer_list<Record::Entry> entries) {
    return std::make_shared<Record>(entries);
}

ListPtr list(std::initializer_list<Value> values) {
    return std::make_shared<List>(values);
}

std::string numberToString(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which prints without a sign.
    if (d == 0) return "0";
    // Shortest round-trip digits and exponent, then laid out as the runtime does.
    char buf[64];
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. to_chars
    // writes no terminator, hence the string is built up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    size_t epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    int exp = std::stoi(sci.substr(epos + 1));
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    int k = static_cast<int>(digits.size());
    // 1234.5 arrives as 1.2345e+03, giving digits "12345", k = 5 and n = 4.
    int n = exp + 1;  // position of the decimal point
    std::string out;
    // Whole numbers are padded with zeros: 1500 has digits "15" and n = 4, so two are added. 1e20
    // has n = 21 and is still written out; 1e21 is not.
    if (k <= n && n <= 21) {
        out = digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // For 0.00012, n is -3, so three zeros go before "12". The smallest power of ten written
        // this way is 0.000001; 1e-7 takes the exponent form.
        out = "0." + std::string(-n, '0') + digits;
    } else {
        // The exponent counts from after the first digit, one less than n.
        int e = n - 1;
        std::string es = (e >= 0 ? "+" : "-") + std::to_string(std::abs(e));
        if (k == 1)
            out = digits + "e" + es;
        else
            out = digits.substr(0, 1) + "." + digits.substr(1) + "e" + es;
    }
    return negative ? "-" + out : out;
}

}  // namespace zu
