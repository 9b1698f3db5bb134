#pragma once

#include <algorithm>
#include <list>

#include "host/ledger.h"

namespace quillmark::qmkit::host {

/// Objects that a module holds by an opaque pointer until it gives them back.
template <class Token, class Object>
class xtokens_c {
public:
    explicit xtokens_c(ledger_c& ledger) : ledger_(ledger) {}

    Token issue(Object object) { return reinterpret_cast<Token>(&objects_.emplace_back(std::move(object))); }

    Object* find(Token token) {
        const auto object = locate(token);
        return object != objects_.end() ? &*object : nullptr;
    }

    bool retire(Token token) {
        const auto object = locate(token);
        if (object == objects_.end()) return false;
        objects_.erase(object);
        return true;
    }

    bool empty() const { return objects_.empty(); }

private:
    auto locate(Token token) {
        const auto object =
            std::ranges::find_if(objects_, [token](Object& each) { return reinterpret_cast<Token>(&each) == token; });
        ledger_.expect(object != objects_.end(), "a null or unknown descriptor was used");
        return object;
    }

    ledger_c& ledger_;
    std::list<Object> objects_;
};

}  // namespace quillmark::qmkit::host
