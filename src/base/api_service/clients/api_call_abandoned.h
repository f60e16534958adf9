#pragma once

// Unwinds the coroutines waiting on a call that must never complete (a 401 outside a
// sign-in). It is deliberately not a std::exception: a handler for std::exception (or
// QCoro's then()) lets it through, so no statement after the awaiting co_await runs,
// while every frame on the way is released. Do not catch it; a catch (...) around a
// service call must rethrow it.
struct ApiCallAbandoned {};
