#pragma once

#include <concepts>
#include <utility>
#include <variant>

#include "api_service/api_config/network_exceptions.h"

// The outcome of one service call: success with the data, or failure with its kind.
template <class T>
class ApiResult {
  public:
    static ApiResult success(T data) { return ApiResult(std::in_place_index<0>, std::move(data)); }
    static ApiResult failure(NetworkExceptions error) {
        return ApiResult(std::in_place_index<1>, std::move(error));
    }

    bool isSuccess() const { return value_.index() == 0; }
    bool isFailure() const { return value_.index() == 1; }
    // Each requires the matching variant.
    const T& data() const { return std::get<0>(value_); }
    T& data() { return std::get<0>(value_); }
    const NetworkExceptions& error() const { return std::get<1>(value_); }

    // Calls success(data) or failure(error) and answers what that call answers.
    template <class Success, class Failure>
    auto when(Success&& success, Failure&& failure) const {
        if (isSuccess()) {
            return std::forward<Success>(success)(data());
        }
        return std::forward<Failure>(failure)(error());
    }

    // Same variant with equal payloads; only for data types that have an equality.
    friend bool operator==(const ApiResult& a,
                           const ApiResult& b) requires std::equality_comparable<T> {
        return a.value_ == b.value_;
    }

  private:
    template <std::size_t I, class V>
    ApiResult(std::in_place_index_t<I> index, V&& value) : value_(index, std::forward<V>(value)) {}

    std::variant<T, NetworkExceptions> value_;
};
