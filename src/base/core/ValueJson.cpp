/*
 * Converts between JSON and Value in both directions, and reads JSON text without building a Json
 * tree first. parseJson feeds the library's parser events to a ValueBuilder, which fills the
 * containers as they open and close. fromJson and toJson walk an existing tree by recursion,
 * passing the depth along. Both ways refuse the same nesting, so a Value that was read can also be
 * written as far as depth goes.
 */
#include "base/core/ValueJson.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace zu {

namespace {

std::string depthFault() {
    return "JSON nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels";
}

[[noreturn]] void tooDeep() {
    throw std::runtime_error(depthFault());
}

// depth counts the containers around j, so the outermost one is at 0. Only containers are checked:
// the 256th nested array sits at depth 255 and passes, a 257th throws, while a plain value at
// depth 256 is still accepted.
Value fromJsonAt(const Json& j, size_t depth) {
    switch (j.type()) {
        case Json::value_t::null:
            return Value();
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            // Integers beyond 2^53 in size lose precision here: 9007199254740993 becomes
            // 9007199254740992.
            return Value(static_cast<double>(j.get<int64_t>()));
        case Json::value_t::number_unsigned:
            return Value(static_cast<double>(j.get<uint64_t>()));
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            if (depth >= JSON_MAX_DEPTH) tooDeep();
            auto l = std::make_shared<List>();
            l->reserve(j.size());
            for (const auto& e : j) l->push_back(fromJsonAt(e, depth + 1));
            return Value(l);
        }
        case Json::value_t::object: {
            if (depth >= JSON_MAX_DEPTH) tooDeep();
            auto r = std::make_shared<Record>();
            for (auto it = j.begin(); it != j.end(); ++it)
                r->set(it.key(), fromJsonAt(it.value(), depth + 1));
            return Value(r);
        }
        // Binary and discarded values have no counterpart in Value and become null.
        default:
            return Value();
    }
}

Json toJsonAt(const Value& v, size_t depth) {
    switch (v.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.asBool();
        case Value::Type::Number: {
            double d = v.asNumber();
            if (!std::isfinite(d)) return nullptr;  // as the runtime's stringify does
            // 9007199254740992 is 2^53, up to which a double holds every whole number exactly, and
            // the bound also keeps the cast within int64_t. So 3.0 is written as 3, while 2.5 and
            // 1e300 stay doubles.
            if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0)
                return static_cast<int64_t>(d);
            return d;
        }
        case Value::Type::String:
            return v.asString();
        case Value::Type::List: {
            // Also ends a list or record that holds itself.
            if (depth >= JSON_MAX_DEPTH) tooDeep();
            Json a = Json::array();
            for (const auto& e : *v.asList()) a.push_back(toJsonAt(e, depth + 1));
            return a;
        }
        case Value::Type::Record: {
            if (depth >= JSON_MAX_DEPTH) tooDeep();
            Json o = Json::object();
            for (const auto& [k, e] : *v.asRecord()) o[k] = toJsonAt(e, depth + 1);
            return o;
        }
        case Value::Type::Object:
            return nullptr;
    }
    return nullptr;
}

// Builds the Value straight from the parser's events, with a stack of its
// own instead of recursion, refusing too deep a nesting and repeated keys as
// it goes.
class ValueBuilder : public nlohmann::json_sax<Json> {
  public:
    // Moves the result out, so call it once, and only after a successful parse.
    Value take() { return std::move(root_); }
    const std::string& fault() const { return fault_; }

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t n) override { return put(Value(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) override {
        return put(Value(static_cast<double>(n)));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(Value(d)); }
    // The parser hands over its string buffer by mutable reference, so the text can be moved
    // instead of copied.
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override { return put(Value()); }

    bool start_object(std::size_t) override { return open(Value(std::make_shared<Record>())); }
    bool key(string_t& k) override {
        Open& top = open_.back();
        // The set takes its own copy of the key, so this must come before k is moved from below.
        // Returning false from an event makes the parser stop, and sax_parse then returns false.
        if (!top.keys.insert(k).second) {
            fault_ = "the key \"" + shortened(k) + "\" appears twice in one object";
            return false;
        }
        top.key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(std::make_shared<List>())); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The parser's text ends with what it last read, which for an
        // unterminated string is the rest of the file: only the place and
        // the kind of the fault are kept.
        std::string what = e.what();
        // When the marker is absent, find gives npos and substr keeps the whole text.
        what = what.substr(0, what.find("; last read"));
        if (auto bracket = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        fault_ = what;
        return false;
    }

  private:
    // One container still being filled. key holds the name announced by key() until put() uses it
    // for the value that follows; keys holds the names seen so far in this object. Both stay empty
    // for a list.
    struct Open {
        Value container;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    static std::string shortened(const std::string& s) {
        return s.size() <= 40 ? s : s.substr(0, 40) + "...";
    }

    // Every finished scalar and every newly opened container comes through here. With nothing open
    // the value is the root; otherwise it goes into the innermost open container.
    bool put(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Open& top = open_.back();
        if (top.container.isList()) {
            top.container.asList()->push_back(std::move(v));
        } else {
            // The key is new to this record: key() has checked.
            top.container.asRecord()->append(std::move(top.key), std::move(v));
        }
        return true;
    }
    bool open(Value container) {
        // open_.size() is the number of containers around the new one, so the limit falls at the
        // same level as in fromJsonAt.
        if (open_.size() >= JSON_MAX_DEPTH) {
            fault_ = depthFault();
            return false;
        }
        // The container is attached to its parent while still empty. The copy on the stack and the
        // one in the parent share the same list or record, so elements added later show up in
        // both. This must precede push_back, or the container would be put into itself.
        if (!put(container)) return false;
        open_.push_back({std::move(container), {}, {}});
        return true;
    }
    bool close() {
        // The container was attached when it opened, so closing it only leaves its level.
        open_.pop_back();
        return true;
    }

    Value root_;
    std::vector<Open> open_;
    std::string fault_;
};

}  // namespace

Value fromJson(const Json& j) {
    return fromJsonAt(j, 0);
}

Json toJson(const Value& v) {
    return toJsonAt(v, 0);
}

Value parseJson(const std::string& text) {
    ValueBuilder builder;
    if (!Json::sax_parse(text, &builder)) {
        throw std::runtime_error(builder.fault().empty() ? "invalid JSON" : builder.fault());
    }
    return builder.take();
}

std::string stringifyJson(const Value& v, int indent) {
    // A negative indent gives compact output on one line. Non-ASCII text is written as it is, and
    // invalid UTF-8 gets the replacement character instead of making dump throw.
    return toJson(v).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zu
