// A module calls its host through plain function pointers that carry no context.
#pragma once

namespace quillmark::qmkit::host {

/// The object of each class that answers the module which is running now.
template <class Service>
inline Service* serving = nullptr;

template <auto member>
struct xthunk_t;

template <class Service, class Result, class... Args, Result (Service::*member)(Args...)>
struct xthunk_t<member> {
    static Result call(Args... args) { return (serving<Service>->*member)(args...); }
};

/// A function pointer that calls `member` on the object that is serving.
template <auto member>
inline constexpr auto callback = &xthunk_t<member>::call;

}  // namespace quillmark::qmkit::host
