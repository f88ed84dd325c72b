#pragma once

#include "mobilecore/util/errormodel.h"

#include <optional>
#include <utility>

namespace kv {

/** Whether a view model is loading. */
enum class BaseState { idle, loading };

/** What a view model publishes about one piece of data: the data, the last error and whether it loads. */
template <class T> struct DataState {
    std::optional<T> data;
    std::optional<ErrorModel> error;
    BaseState state = BaseState::idle;

    DataState() = default;
    DataState(std::optional<T> data, std::optional<ErrorModel> error, BaseState state)
        : data(std::move(data)), error(std::move(error)), state(state)
    {
    }

    void resetToDefault()
    {
        data.reset();
        error.reset();
        state = BaseState::idle;
    }
};

} // namespace kv
