#include "base/core/ValueJson.h"

#include <cmath>
#include <stdexcept>

namespace zu {

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
        case Json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            auto l = std::make_shared<List>();
            l->reserve(j.size());
            for (const auto& e : j) l->push_back(fromJson(e));
            return Value(l);
        }
        case Json::value_t::object: {
            auto r = std::make_shared<Record>();
            for (auto it = j.begin(); it != j.end(); ++it) r->set(it.key(), fromJson(it.value()));
            return Value(r);
        }
        default: return Value();
    }
}

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.asBool();
        case Value::Type::Number: {
            double d = v.asNumber();
            if (!std::isfinite(d)) return nullptr;  // as the runtime's stringify does
            if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0)
                return static_cast<int64_t>(d);
            return d;
        }
        case Value::Type::String: return v.asString();
        case Value::Type::List: {
            Json a = Json::array();
            for (const auto& e : *v.asList()) a.push_back(toJson(e));
            return a;
        }
        case Value::Type::Record: {
            Json o = Json::object();
            for (const auto& [k, e] : *v.asRecord()) o[k] = toJson(e);
            return o;
        }
        case Value::Type::Object: return nullptr;
    }
    return nullptr;
}

Value parseJson(const std::string& text) {
    try {
        return fromJson(Json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    }
}

std::string stringifyJson(const Value& v, int indent) {
    return toJson(v).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zu
